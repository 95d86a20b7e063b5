#pragma once
// The software mixer: short effects on a fixed set of voices and one looping music track with a
// cross-fade, rendered into a mono float block. Everything lives in fixed arrays, so rendering
// and starting sounds allocate nothing. Clips must outlive the sounds that play them.
//
// Levels never jump: the effects and music groups and the master level move at most full scale
// in kGroupRampSeconds, a voice dropped for a new one (the oldest, when all kMaxVoices play)
// fades out over kStealFadeSeconds on a spare slot, and the music's ends fade over the given time.
// Resampling is linear: a clip at another rate or pitch advances by its rate ratio times pitch.
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace hex {

class Mixer {
  public:
    static constexpr int kMaxVoices = 16;
    static constexpr int kSpareSlots = 4;
    static constexpr float kStealFadeSeconds = 0.005f;
    static constexpr float kGroupRampSeconds = 0.1f;
    static constexpr float kMinPitch = 0.125f;
    static constexpr float kMaxPitch = 8.0f;

    explicit Mixer(int sampleRate);

    // Starts an effect; drops the oldest one when kMaxVoices play.
    void Play(const AudioClip& clip, float gain, float pitch);
    // The looping track; see AudioOut::PlayMusic. Null fades the music out.
    void PlayMusic(const AudioClip* clip, float pitch, float fadeSeconds);
    void SetGroupGains(float effects, float music);
    void SetMasterGain(float gain);

    // Adds nothing to the block: it is overwritten with the mix.
    void Render(std::span<float> block);

    int sampleRate() const { return sampleRate_; }
    // Effects playing (not counting those fading out after being dropped).
    int playingVoices() const;
    const AudioClip* music() const { return tracks_[0].clip; }

  private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;
        double step = 0.0;
        float gain = 0.0f;
        std::uint32_t serial = 0;
        // Samples left of the fade-out of a dropped voice; negative while it plays normally.
        int fadeLeft = -1;
        int fadeTotal = 1;
    };
    struct Track {
        const AudioClip* clip = nullptr;
        float pitch = 1.0f;
        double position = 0.0;
        double step = 0.0;
        float level = 0.0f;
        float target = 0.0f;
        float levelPerSample = 0.0f;
    };
    // A level moving toward its target at a fixed rate, ramped linearly over each block.
    struct Ramp {
        float value = 1.0f;
        float target = 1.0f;
        float perSample = 0.0f;
        // The level at the block's end; value becomes it.
        float Advance(std::size_t frames);
    };

    double StepFor(const AudioClip& clip, float pitch) const;
    Voice* FreeVoice();
    void Drop(Voice& voice);
    void MixVoice(Voice& voice, std::span<float> block, float groupStart, float groupEnd);
    void MixTrack(Track& track, std::span<float> block, float groupStart, float groupEnd);

    int sampleRate_;
    std::array<Voice, kMaxVoices + kSpareSlots> voices_{};
    // [0] the track playing, [1] the one fading out under it.
    std::array<Track, 2> tracks_{};
    Ramp effects_;
    Ramp music_;
    Ramp master_;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace hex
