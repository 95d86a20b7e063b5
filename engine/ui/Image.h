#pragma once
// A sprite (or a plain colour when there is none) filling its rect, optionally cut by a fill
// amount: bars fill horizontally or vertically from an edge, timers sweep round (radial 360).
// Data only: the renderer reads it. The "sprite" field of a template is a resource path, loaded
// when the template is read.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

namespace hex {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

// Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial 360: Bottom,
// Right, Top, Left (the point of the circle the sweep starts from).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image final : public Graphic {
    HEX_COMPONENT(Image)

  public:
    Image() : Graphic(Color::white, true) {}
    Image(const Image&) = default;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Null clears the sprite (the image draws its colour).
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Sprites::Load(path) set on the image; false (logged by the loader) when there is none,
    // and the image is then left without a sprite.
    bool LoadSprite(std::string_view path);
    // The resource path of the sprite, or "" without one.
    const std::string& spritePath() const { return spritePath_; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = static_cast<int>(origin); }
    void SetFillOrigin(FillOrigin360 origin) { fillOrigin_ = static_cast<int>(origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the rect to the sprite's pixels (one reference unit per pixel); nothing without a sprite.
    void SetNativeSize();
    // The part of rect the sprite is drawn in: rect itself, or with preserveAspect the largest
    // centred rect of the sprite's aspect.
    UiRect ContentRect(const UiRect& rect) const;

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    std::shared_ptr<const Sprite> sprite_;
    std::string spritePath_;
    FillMethod fillMethod_ = FillMethod::None;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace hex
