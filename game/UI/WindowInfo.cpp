/*
 * Exposes a window's settings to a field visitor and repairs values that are out of range. Fields
 * passes each member on unchecked, so OnFieldsRead has to run once the values are in place.
 */
#include "game/UI/WindowInfo.h"

#include <cmath>

#include "engine/core/Log.h"

namespace hexgame {
namespace {

constexpr float kDefaultAnimTime = 0.3f;

// Relies on enumerators running from 0 to last without a gap. For windowType, whose last is 3, a
// raw 7 or -1 is logged and becomes Normal.
template <class Enum>
void RepairEnum(Enum& value, Enum last, std::string_view field, std::string_view source) {
    const int raw = static_cast<int>(value);
    if (raw >= 0 && raw <= static_cast<int>(last)) return;
    hex::Log::Error("{}: WindowInfo.{} = {} is no value of its kind; 0 is used", source, field, raw);
    value = static_cast<Enum>(0);
}

}  // namespace

void WindowInfo::Fields(hex::FieldVisitor& v) {
    v("windowType", windowType);
    v("openAnimType", openAnimType);
    v("closeAnimType", closeAnimType);
    v("animTime", animTime);
    v("closeOnEmpty", closeOnEmpty);
    v("mask", mask);
    v("defaultPos", defaultPos);
    v("openPos", openPos);
    v("group", group);
}

void WindowInfo::OnFieldsRead(std::string_view source) {
    RepairEnum(windowType, WindowType::System, "windowType", source);
    RepairEnum(openAnimType, OpenAnimType::Custom, "openAnimType", source);
    RepairEnum(closeAnimType, OpenAnimType::Custom, "closeAnimType", source);
    // NaN compares false with everything, so the sign test alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(animTime) || animTime < 0.0f) {
        hex::Log::Error("{}: WindowInfo.animTime = {} is no duration; {} is used", source, animTime,
                        kDefaultAnimTime);
        animTime = kDefaultAnimTime;
    }
}

}  // namespace hexgame
