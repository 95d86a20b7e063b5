#pragma once
// The player's settings: music, sounds, vibration and the frame rate, each kept in the device
// store under its key and read back at start-up. A change is stored at once; whoever applies a
// setting (the sound player every frame, the window's pacer) reads it from here, so it takes
// effect at once too. A stored value outside its choices reads as the default, with a warning.
#include <cstdint>
#include <string_view>

#include "game/Framework/Singleton.h"

namespace hexgame {

class SettingsMgr : public Singleton<SettingsMgr> {
  public:
    static constexpr std::string_view OpenMusicKey = "OpenMusic";
    static constexpr std::string_view OpenSoundKey = "OpenSound";
    static constexpr std::string_view OpenVirateKey = "OpenVirate";
    static constexpr std::string_view FrameRateKey = "FrameRate";
    static constexpr std::int32_t kDefaultFrameRate = 60;

    void Init();
    void Clear() {}

    bool OpenMusic() const { return openMusic_; }
    bool OpenSound() const { return openSound_; }
    bool OpenVirate() const { return openVirate_; }
    // 30 or 60.
    std::int32_t FrameRate() const { return frameRate_; }

    void SetOpenMusic(bool on);
    void SetOpenSound(bool on);
    void SetOpenVirate(bool on);
    // Anything but 30 or 60 is refused (logged) and changes nothing.
    void SetFrameRate(std::int32_t framesPerSecond);

    static bool IsFrameRate(std::int32_t value) { return value == 30 || value == 60; }

  private:
    static bool ReadSwitch(std::string_view key);

    bool openMusic_ = true;
    bool openSound_ = true;
    bool openVirate_ = true;
    std::int32_t frameRate_ = kDefaultFrameRate;
};

}  // namespace hexgame
