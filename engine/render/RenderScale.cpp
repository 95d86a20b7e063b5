/*
 * Turns the stored setting and the measured frame times into the share of the target the scene is
 * drawn at. Read and Parse make a Setting, Use installs it and starts over at the sharpest level,
 * and FrameTook then averages frames over windows of half a second or more and steps level_ by the
 * result. A fixed setting ignores frame times. ChangeLevel empties the window, so a new level is
 * judged by its own frames alone.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace hex {
namespace {

bool Usable(float share) {
    return std::isfinite(share) && share >= RenderScale::kLowestShare && share <= 1.0f;
}

RenderScale::Setting Fixed(float share) {
    return {false, share};
}

RenderScale::Setting Refused(std::string_view what) {
    Log::Warning("the stored {} {} is not \"auto\" nor a share from {} to 1; \"auto\" is used",
                 RenderScale::kSetting, what, RenderScale::kLowestShare);
    return {};
}

}  // namespace

RenderScale::Setting RenderScale::Parse(std::string_view text) {
    if (text.empty() || text == "auto") return {};
    const std::string copy(text);
    char* end = nullptr;
    const float share = std::strtof(copy.c_str(), &end);
    // Text after the number, as in 0.7x, leaves end short of the copy's end and is refused. The
    // copy gives strtof the terminating zero a string_view need not have.
    if (end != copy.c_str() + copy.size() || !Usable(share)) return Refused("\"" + copy + "\"");
    return Fixed(share);
}

RenderScale::Setting RenderScale::Read(const KeyValueStore& store) {
    const auto kind = store.KindOf(kSetting);
    if (!kind) return {};
    if (*kind == KeyValueStore::ValueKind::Text) return Parse(store.GetString(kSetting));
    const float share = *kind == KeyValueStore::ValueKind::Float ? store.GetFloat(kSetting)
                                                                 : static_cast<float>(store.GetInt(kSetting));
    if (!Usable(share)) return Refused(std::to_string(share));
    return Fixed(share);
}

void RenderScale::SetCap(float share) {
    cap_ = std::isfinite(share) ? std::clamp(share, 0.05f, 1.0f) : 1.0f;
}

void RenderScale::Use(const Setting& setting) {
    setting_ = setting;
    if (!Usable(setting_.share)) setting_.share = 1.0f;
    ChangeLevel(0);
    raiseWait_ = kFirstRaiseSeconds;
    justLowered_ = false;
    floor_ = kLevelCount - 1;
}

void RenderScale::ChangeLevel(int level) {
    justRaised_ = level < level_;
    level_ = std::clamp(level, 0, kLevelCount - 1);
    frames_ = 0;
    seconds_ = 0.0f;
    shortSeconds_ = 0.0f;
}

void RenderScale::FrameTook(float seconds) {
    if (!setting_.automatic || !std::isfinite(seconds) || seconds <= 0.0f) return;
    ++frames_;
    seconds_ += seconds;
    if (seconds_ < kJudgeSeconds) return;
    const float judged = seconds_;
    const float mean = seconds_ / static_cast<float>(frames_);
    frames_ = 0;
    seconds_ = 0.0f;
    floorSeconds_ += judged;
    if (floorSeconds_ >= kFloorSeconds) floor_ = kLevelCount - 1;
    if (mean > aimSeconds_ * kLongShare) {
        RunLong(mean);
        return;
    }
    justRaised_ = false;
    justLowered_ = false;
    // Only short windows in a row add up; a middling one starts the count over. At an aim of 1/60
    // s, a mean under about 18.3 ms is short and one over 20.8 ms is long.
    shortSeconds_ = mean < aimSeconds_ * kShortShare ? shortSeconds_ + judged : 0.0f;
    if (shortSeconds_ >= raiseWait_ && level_ > 0) ChangeLevel(level_ - 1);
}

void RenderScale::RunLong(float mean) {
    // If the last step down took the mean from 30 ms only to 28 ms, above the 27 ms a gain of a
    // tenth asks for, it is undone and floor_ bars lower levels for 30 judged seconds.
    if (justLowered_ && mean > longMean_ * (1.0f - kLeastGain)) {
        ChangeLevel(level_ - 1);
        justRaised_ = justLowered_ = false;
        floor_ = level_;
        floorSeconds_ = 0.0f;
        return;
    }
    // A level that ran long right after a step up waits longer before it is tried again.
    if (justRaised_) raiseWait_ = std::min(raiseWait_ * 2.0f, kLongestRaiseSeconds);
    justRaised_ = justLowered_ = false;
    if (level_ + 1 > floor_) return;
    longMean_ = mean;
    ChangeLevel(level_ + 1);
    justLowered_ = true;
}

}  // namespace hex
