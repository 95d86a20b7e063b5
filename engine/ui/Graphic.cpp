/*
 * Works out a graphic's final alpha, and marks the object's parts dirty in RectTransform when the
 * graphic awakes or is destroyed. A missing RectTransform is only warned about, so callers of
 * rectTransform() must expect null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace hex {

// A colour alpha of 0.5 under one group of 0.5 gives 0.25.
float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::AlphaAt(transform());
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
    if (!rectTransform()) {
        Log::Warning("{} on \"{}\" has no RectTransform: it is neither laid out nor hit", TypeName(),
                     gameObject().name());
    }
    RectTransform::MarkPartsDirty(gameObject());
}

void Graphic::OnDestroy() {
    RectTransform::MarkPartsDirty(gameObject());
}

void Graphic::Fields(FieldVisitor& v) {
    v("color", color_);
    v("raycastTarget", raycastTarget_);
}

}  // namespace hex
