#pragma once
// Settings for a whole subtree: an alpha that multiplies down the tree (window fades), whether
// its buttons react, and whether it catches the pointer at all. A subtree whose alpha comes to 0
// is not hit, nor one with blocksRaycasts off.
#include <string_view>

#include "engine/core/Component.h"

namespace hex {

class Transform;

class CanvasGroup final : public Component {
    HEX_COMPONENT(CanvasGroup)

  public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Product of the alphas of the enabled groups at and above node.
    static float AlphaAt(const Transform& node);
    // False when an enabled group at or above node is not interactable.
    static bool InteractableAt(const Transform& node);

    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace hex
