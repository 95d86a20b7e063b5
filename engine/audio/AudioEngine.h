#pragma once
// The game's audio as the executables install it (AudioOut::Install): the clips by resource
// path, the mixer and the OpenAL device. Without a device (none there, or --mute) it logs once
// and stays silent: clips still load and calls are taken, nothing is mixed.
//
// Suspend is the platform's: a hidden tab or a minimised window silences everything, over the
// mixer's short ramp.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/Mixer.h"

namespace hex {

class AudioEngine final : public AudioOut {
  public:
    // The desktop's queue: 6 blocks of 256 frames, 32 ms at 48 kHz, enough for a 60 Hz frame with
    // room for jitter. The browser's timers are coarser and take longer blocks.
    AudioEngine(int blockFrames = 256, int blocks = 6);

    // Opens the output device; false (logged once) when there is none.
    bool Open();
    bool isOpen() const { return device_.isOpen(); }
    // Once a frame: refills what the device played.
    void Pump() { device_.Pump(mixer_); }
    void SetSuspended(bool suspended) { mixer_.SetMasterGain(suspended ? 0.0f : 1.0f); }

    int LoadClip(std::string_view resourcePath) override;
    void PlayEffect(int clip, float gain, float pitch) override;
    void PlayMusic(int clip, float pitch, float fadeSeconds) override;
    void SetGroupGains(float effects, float music) override { mixer_.SetGroupGains(effects, music); }

    const AudioDevice& device() const { return device_; }

  private:
    const AudioClip* Clip(int id) const;

    Mixer mixer_{AudioDevice::kSampleRate};
    AudioDevice device_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::string> names_;
    std::chrono::steady_clock::time_point opened_;
    std::unordered_map<std::string, int> ids_;
};

}  // namespace hex
