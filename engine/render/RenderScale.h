#pragma once
// Chooses the share of the target's width and height the 3D scene is drawn at (Renderer's scene
// scale); the UI is always drawn at the target's own pixels. The cap is the most the scene is
// worth: in a browser two device pixels per CSS pixel, finer detail nobody sees in a moving
// scene. The device store's "RenderScale" fixes a share of the cap (0.5 to 1) or leaves it "auto":
// then the scale steps down a level when frames run long and back up when they run short again.
// Hysteresis: a step down is judged over half a second, a step up over two seconds of frames
// inside a tighter limit, and a level that ran long right after a step up is tried again only
// after twice the wait, so the scale does not flicker between two levels. A step down that does
// not shorten the frames (they run long for another reason than the scene's pixels) is taken
// back, and no lower level is tried for a while: a blurred scene would buy nothing.
#include <string_view>

namespace hex {

class KeyValueStore;

class RenderScale {
  public:
    static constexpr std::string_view kSetting = "RenderScale";
    static constexpr float kLowestShare = 0.5f;
    // The automatic levels, shares of the cap.
    static constexpr float kLevels[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr int kLevelCount = static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]));
    // Frames longer on average than this share of the aim run long; shorter than the second
    // share, short.
    static constexpr float kLongShare = 1.25f;
    static constexpr float kShortShare = 1.1f;
    static constexpr float kJudgeSeconds = 0.5f;
    static constexpr float kFirstRaiseSeconds = 2.0f;
    static constexpr float kLongestRaiseSeconds = 32.0f;
    // A step down must shorten the mean frame by this share to be kept.
    static constexpr float kLeastGain = 0.1f;
    static constexpr float kFloorSeconds = 30.0f;

    struct Setting {
        bool automatic = true;
        float share = 1.0f;  // of the cap, when not automatic
    };
    // The device store's setting: "auto" (or nothing stored), or a share of the cap from 0.5 to
    // 1 as a number or as text. Anything else is logged and "auto" is used.
    static Setting Read(const KeyValueStore& store);
    static Setting Parse(std::string_view text);

    explicit RenderScale(float frameSeconds = 1.0f / 60.0f) : aimSeconds_(frameSeconds) {}

    // The most the scene is drawn at, as a share of the target (0 to 1].
    void SetCap(float share);
    void Use(const Setting& setting);
    // One frame lasted this long, from the start of the one before.
    void FrameTook(float seconds);

    // The share of the target the scene is drawn at now.
    float scale() const { return cap_ * share(); }
    float share() const { return setting_.automatic ? kLevels[level_] : setting_.share; }
    bool automatic() const { return setting_.automatic; }

  private:
    void ChangeLevel(int level);
    void RunLong(float mean);

    float aimSeconds_;
    float cap_ = 1.0f;
    Setting setting_;
    int level_ = 0;
    // The frames since the last change (or judgement) and their summed seconds.
    int frames_ = 0;
    float seconds_ = 0.0f;
    float shortSeconds_ = 0.0f;  // how long frames have been short on end
    float raiseWait_ = kFirstRaiseSeconds;
    bool justRaised_ = false;
    bool justLowered_ = false;
    float longMean_ = 0.0f;  // the mean frame that made the last step down
    int floor_ = kLevelCount - 1;  // the lowest level that may be tried now
    float floorSeconds_ = 0.0f;
};

}  // namespace hex
