/*
 * Sums effect voices and up to two music tracks into a block, one block per Render call. Play and
 * PlayMusic only fill in slots, and the gain setters only move targets; the sound changes when
 * Render next advances the ramps and walks the slots. A slot is free when its clip is null, and
 * the mixing functions clear that pointer themselves when a sound ends. Nothing here locks, so all
 * calls belong on one thread.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hex {

// At 48 kHz the full-scale ramp takes 4800 samples, so a block of 256 moves a level by at most
// about 0.053.
Mixer::Mixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {
    const float perSample = 1.0f / (kGroupRampSeconds * static_cast<float>(sampleRate_));
    for (Ramp* ramp : {&effects_, &music_, &master_})
        ramp->perSample = perSample;
}

float Mixer::Ramp::Advance(std::size_t frames) {
    const float reach = perSample * static_cast<float>(frames);
    // The min and max stop exactly on the target, with no overshoot; Render relies on this when it
    // compares the master level with 1.
    value = value < target ? std::min(target, value + reach) : std::max(target, value - reach);
    return value;
}

// Clip samples to advance per output sample. A 24000 Hz clip at pitch 2 on a 48000 Hz output gives
// 0.5 x 2 = 1. A pitch that is not finite counts as 1.
double Mixer::StepFor(const AudioClip& clip, float pitch) const {
    const float safePitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    return static_cast<double>(clip.sampleRate) / sampleRate_ * safePitch;
}

int Mixer::playingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.clip != nullptr && v.fadeLeft < 0;
    }));
}

// The voice stays in its slot and fades there, over 240 samples at 48 kHz. fadeTotal keeps the
// full length, so MixVoice can work out the level when the fade spans several blocks.
void Mixer::Drop(Voice& voice) {
    voice.fadeTotal = std::max(1, static_cast<int>(kStealFadeSeconds * static_cast<float>(sampleRate_)));
    voice.fadeLeft = voice.fadeTotal;
}

// A free slot; at the cap the oldest playing voice starts fading out to make room, and when
// every spare slot fades already the oldest of those is cut.
Mixer::Voice* Mixer::FreeVoice() {
    if (playingVoices() >= kMaxVoices) {
        Voice* oldest = nullptr;
        for (Voice& v : voices_) {
            if (v.clip != nullptr && v.fadeLeft < 0 && (oldest == nullptr || v.serial < oldest->serial)) oldest = &v;
        }
        if (oldest != nullptr) Drop(*oldest);
    }
    // With all 20 slots taken, the step above leaves at most 15 playing normally, so at least five
    // are fading and one can be cut. Serials grow with each start, so the lowest is the oldest.
    Voice* cut = nullptr;
    for (Voice& v : voices_) {
        if (v.clip == nullptr) return &v;
        if (v.fadeLeft >= 0 && (cut == nullptr || v.serial < cut->serial)) cut = &v;
    }
    return cut;
}

void Mixer::Play(const AudioClip& clip, float gain, float pitch) {
    if (clip.samples.empty() || clip.sampleRate <= 0 || !std::isfinite(gain) || gain <= 0.0f) return;
    Voice* voice = FreeVoice();
    if (voice == nullptr) return;
    *voice = Voice{&clip, 0.0, StepFor(clip, pitch), std::min(gain, 4.0f), nextSerial_++, -1, 1};
}

// Slot 0 holds the wanted track, and a change moves it to slot 1 to fade out while the new one
// rises from zero. Pitch is compared as passed in, before StepFor limits it.
void Mixer::PlayMusic(const AudioClip* clip, float pitch, float fadeSeconds) {
    Track& current = tracks_[0];
    if (clip != nullptr && (clip->samples.empty() || clip->sampleRate <= 0)) clip = nullptr;
    if (clip == current.clip && (clip == nullptr || pitch == current.pitch) && current.target > 0.0f) return;
    // Returning here leaves a fade-out already running in slot 1 undisturbed, where the copy below
    // would replace it with an empty track.
    if (clip == nullptr && current.clip == nullptr) return;
    const float fadeSamples = std::max(1.0f, fadeSeconds * static_cast<float>(sampleRate_));
    tracks_[1] = current;
    // The old track falls from its present level at the full-scale rate: one only half faded in,
    // with a fade of 2 s, is silent after 1 s.
    tracks_[1].target = 0.0f;
    tracks_[1].levelPerSample = 1.0f / fadeSamples;
    current = Track{};
    if (clip == nullptr) return;
    current = Track{clip, pitch, 0.0, StepFor(*clip, pitch), 0.0f, 1.0f, 1.0f / fadeSamples};
}

// Only the targets change here; Render moves the levels. A value that is not finite silences its
// group.
void Mixer::SetGroupGains(float effects, float music) {
    effects_.target = std::isfinite(effects) ? std::clamp(effects, 0.0f, 1.0f) : 0.0f;
    music_.target = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : 0.0f;
}

void Mixer::SetMasterGain(float gain) {
    master_.target = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

// Adds the voice to the block, with the group level running linearly from groupStart to groupEnd.
// The position is fractional and lies between two samples: at 2.25, between 0.4 and 0.8, the
// output is 0.5 before gain.
void Mixer::MixVoice(Voice& voice, std::span<float> block, float groupStart, float groupEnd) {
    const std::vector<float>& samples = voice.clip->samples;
    const std::size_t count = samples.size();
    const float frames = static_cast<float>(block.size());
    float gain = voice.gain * groupStart;
    const float gainStep = voice.gain * (groupEnd - groupStart) / frames;
    const bool fading = voice.fadeLeft >= 0;
    float fade = fading ? static_cast<float>(voice.fadeLeft) / static_cast<float>(voice.fadeTotal) : 1.0f;
    const float fadeStep = fading ? 1.0f / static_cast<float>(voice.fadeTotal) : 0.0f;
    for (float& out : block) {
        const std::size_t index = static_cast<std::size_t>(voice.position);
        if (index >= count || fade <= 0.0f) {
            voice.clip = nullptr;
            return;
        }
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = samples[index];
        // Past the last sample the clip counts as silence, so it runs down to zero instead of
        // reading beyond the end.
        const float b = index + 1 < count ? samples[index + 1] : 0.0f;
        out += (a + (b - a) * frac) * gain * fade;
        voice.position += voice.step;
        gain += gainStep;
        fade -= fadeStep;
    }
    if (fading) {
        voice.fadeLeft -= static_cast<int>(block.size());
        // The slot must be freed here, because a negative fadeLeft would mark the voice as playing
        // normally. With blocks of 64 a fade of 240 runs 176, 112, 48, -16.
        if (voice.fadeLeft <= 0) voice.clip = nullptr;
    }
}

void Mixer::MixTrack(Track& track, std::span<float> block, float groupStart, float groupEnd) {
    const std::vector<float>& samples = track.clip->samples;
    const double count = static_cast<double>(samples.size());
    const float frames = static_cast<float>(block.size());
    const float levelStart = track.level;
    const float reach = track.levelPerSample * frames;
    track.level = track.level < track.target ? std::min(track.target, track.level + reach)
                                             : std::max(track.target, track.level - reach);
    float gain = levelStart * groupStart;
    // Fade and group level are multiplied at the block's two ends and joined by one straight line,
    // so the next block starts at the level where this one stopped.
    const float gainStep = (track.level * groupEnd - gain) / frames;
    for (float& out : block) {
        const std::size_t index = static_cast<std::size_t>(track.position);
        const float frac = static_cast<float>(track.position - static_cast<double>(index));
        const float a = samples[index];
        // The loop's end runs into its start.
        const float b = index + 1 < samples.size() ? samples[index + 1] : samples[0];
        out += (a + (b - a) * frac) * gain;
        track.position += track.step;
        // Subtracting the length instead of resetting to zero keeps the fraction, so the loop
        // holds its timing: 1000.1 in a clip of 1000 samples continues at 0.1.
        if (track.position >= count) track.position -= count;
        gain += gainStep;
    }
    // The target is tested as well, since a level of zero can also belong to a track about to fade
    // in.
    if (track.level <= 0.0f && track.target <= 0.0f) track.clip = nullptr;
}

void Mixer::Render(std::span<float> block) {
    std::fill(block.begin(), block.end(), 0.0f);
    // Must precede the mixing, which divides by the block size.
    if (block.empty()) return;
    // Each ramp advances once per block, before any sound is mixed, so all voices share the same
    // two end levels. The ramps also move while nothing plays.
    const float effectsStart = effects_.value;
    const float effectsEnd = effects_.Advance(block.size());
    const float musicStart = music_.value;
    const float musicEnd = music_.Advance(block.size());
    const float masterStart = master_.value;
    const float masterEnd = master_.Advance(block.size());
    for (Voice& voice : voices_) {
        if (voice.clip != nullptr) MixVoice(voice, block, effectsStart, effectsEnd);
    }
    for (Track& track : tracks_) {
        if (track.clip != nullptr) MixTrack(track, block, musicStart, musicEnd);
    }
    // Both ends are tested because a ramp leaving full level still starts at 1. At a master level
    // of zero the sounds above have still advanced, so they go on silently rather than pause.
    if (masterStart == 1.0f && masterEnd == 1.0f) return;
    float master = masterStart;
    const float masterStep = (masterEnd - masterStart) / static_cast<float>(block.size());
    for (float& out : block) {
        out *= master;
        master += masterStep;
    }
}

}  // namespace hex
