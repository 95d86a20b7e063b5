/*
 * Holds an image's sprite and fill settings and fits the sprite into a rect. The sprite and its
 * path are kept in step by SetSprite, while fields carry only the path, so OnFieldsRead loads the
 * sprite afterwards. The same step repairs fill values that are out of range.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace hex {
namespace {

// The number of valid origins, counted from 0. Without a fill method only origin 0 is accepted.
int FillOriginCount(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
            return 2;
        case FillMethod::Radial360:
            return 4;
        case FillMethod::None:
            break;
    }
    return 1;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Assigned in place: switching between known sprites reuses the text's storage.
    if (sprite_) {
        spritePath_ = sprite_->path;
    } else {
        spritePath_.clear();
    }
}

// A failed load also drops the sprite and path held before, since the null result goes through
// SetSprite.
bool Image::LoadSprite(std::string_view path) {
    SetSprite(Sprites::Load(path));
    return sprite_ != nullptr;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) {
        rt->SetSizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
    }
}

UiRect Image::ContentRect(const UiRect& rect) const {
    // The size tests keep both divisions below from dividing by zero; the rect is then used whole.
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || rect.height == 0.0f) {
        return rect;
    }
    const float spriteAspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    const float rectAspect = rect.width / rect.height;
    glm::vec2 size = rect.size();
    // A 200 by 100 sprite in a 100 by 100 rect has aspect 2 against 1, so it keeps width 100 and
    // gets height 50, centred with 25 free above and below.
    if (spriteAspect > rectAspect) {
        size.y = rect.width / spriteAspect;
    } else {
        size.x = rect.height * spriteAspect;
    }
    const glm::vec2 min = rect.center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", spritePath_);
    v("fillMethod", fillMethod_);
    v("fillOrigin", fillOrigin_);
    v("fillClockwise", fillClockwise_);
    v("fillAmount", fillAmount_);
    v("preserveAspect", preserveAspect_);
}

void Image::OnFieldsRead(std::string_view source) {
    // Checked as a number because the field may hold a value that no enumerator has.
    const int method = static_cast<int>(fillMethod_);
    if (method < 0 || method > static_cast<int>(FillMethod::Radial360)) {
        Log::Error(
            "{}: Image.fillMethod {} is not one of 0 none, 1 horizontal, 2 vertical, 3 radial360; using none",
            source, method);
        fillMethod_ = FillMethod::None;
    }
    // Must follow the method check, because the range depends on the repaired method: an unknown
    // method with origin 3 becomes none, and then origin 0.
    if (fillOrigin_ < 0 || fillOrigin_ >= FillOriginCount(fillMethod_)) {
        Log::Error("{}: Image.fillOrigin {} does not exist for fill method {}; using 0", source, fillOrigin_,
                   static_cast<int>(fillMethod_));
        fillOrigin_ = 0;
    }
    // An unusable NaN becomes a full image here, whereas SetFillAmount turns it into 0.
    if (std::isnan(fillAmount_) || fillAmount_ < 0.0f || fillAmount_ > 1.0f) {
        const float repaired = std::isnan(fillAmount_) ? 1.0f : Clamp01(fillAmount_);
        Log::Error("{}: Image.fillAmount {} is outside [0, 1]; using {}", source, fillAmount_, repaired);
        fillAmount_ = repaired;
    }
    // The path decides: an empty one drops the sprite, and an unchanged one keeps the sprite
    // already loaded.
    if (spritePath_.empty()) {
        sprite_ = nullptr;
    } else if (!sprite_ || sprite_->path != spritePath_) {
        const std::string path = spritePath_;
        sprite_ = Sprites::Load(path);
        // spritePath_ keeps the failed path, so the next read of the fields tries to load it
        // again.
        if (!sprite_) Log::Error("{}: Image has no sprite \"{}\"; it draws its colour", source, path);
    }
}

}  // namespace hex
