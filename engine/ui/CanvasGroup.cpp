/*
 * Combines group settings over a subtree by walking from a node up through its parents on each
 * query, so changes to a group take effect at the next call. A disabled group counts as absent.
 * Creating or destroying a group marks the object's parts dirty in RectTransform.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace hex {
namespace {

const CanvasGroup* EnabledGroupOf(const Transform& node) {
    const CanvasGroup* group = node.gameObject().GetComponent<CanvasGroup>();
    return group && group->enabled() ? group : nullptr;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.0f : Clamp01(alpha);
}

// Groups of 0.5 on the node and 0.5 on its parent give 0.25; with no enabled group the result is
// 1.
float CanvasGroup::AlphaAt(const Transform& node) {
    float alpha = 1.0f;
    for (const Transform* t = &node; t; t = t->parent()) {
        if (const CanvasGroup* group = EnabledGroupOf(*t)) alpha *= group->alpha_;
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Transform& node) {
    for (const Transform* t = &node; t; t = t->parent()) {
        const CanvasGroup* group = EnabledGroupOf(*t);
        if (group && !group->interactable_) return false;
    }
    return true;
}

void CanvasGroup::Awake() {
    RectTransform::MarkPartsDirty(gameObject());
}

void CanvasGroup::OnDestroy() {
    RectTransform::MarkPartsDirty(gameObject());
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha_);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
}

void CanvasGroup::OnFieldsRead(std::string_view source) {
    // NaN needs its own test because it fails both comparisons. It becomes 1 here, leaving the
    // subtree visible, while SetAlpha turns it into 0.
    if (std::isnan(alpha_) || alpha_ < 0.0f || alpha_ > 1.0f) {
        const float repaired = std::isnan(alpha_) ? 1.0f : Clamp01(alpha_);
        Log::Error("{}: CanvasGroup.alpha {} is outside [0, 1]; using {}", source, alpha_, repaired);
        alpha_ = repaired;
    }
}

}  // namespace hex
