#pragma once
// What the game asks of the audio, and the one place it finds it. The game includes only this
// header: the mixer and the OpenAL device (AudioEngine) are a library of their own that the
// executables install here, so the game and its tests link no audio. Nothing installed: silence.
#include <string_view>

namespace hex {

class AudioOut {
  public:
    static constexpr int kNoClip = -1;

    virtual ~AudioOut() = default;

    // A clip by resource path with its extension; kNoClip (after one error line) when it cannot
    // be read or decoded. Loading the same path again gives the same id.
    virtual int LoadClip(std::string_view resourcePath) = 0;
    // A short effect; pitch 1 is the clip's own speed.
    virtual void PlayEffect(int clip, float gain, float pitch) = 0;
    // The looping music track; another clip or pitch cross-fades over fadeSeconds, the same one
    // playing already changes nothing. kNoClip fades the music out.
    virtual void PlayMusic(int clip, float pitch, float fadeSeconds) = 0;
    // Levels of the two groups, 0 to 1, reached smoothly (no click).
    virtual void SetGroupGains(float effects, float music) = 0;

    static AudioOut* Installed() { return installed_; }
    static void Install(AudioOut* out) { installed_ = out; }

  private:
    static inline AudioOut* installed_ = nullptr;
};

}  // namespace hex
