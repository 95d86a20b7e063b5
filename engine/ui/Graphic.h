#pragma once
// Something drawn on a canvas (an image or a text): a colour and whether it catches the pointer.
// A graphic is hit by its rect, whatever its colour: a fully transparent image with raycastTarget
// set still blocks what lies under it (a backdrop that swallows taps).
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class RectTransform;

class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Replaces the alpha channel only.
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The colour's alpha times the alphas of the canvas groups at and above this object.
    float EffectiveAlpha() const;
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

  protected:
    Graphic(const Color& color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) {}
    Graphic(const Graphic&) = default;

  private:
    Color color_;
    bool raycastTarget_;
};

}  // namespace hex
