/*
 * Checks the mixer by listening to its output: each test feeds it clips built in memory, renders
 * samples and compares them with values worked out by hand. Constant clips make the mix a plain
 * sum, so a level tells which sounds are playing, and LargestStep tells a fade from a cut. The
 * clips stay alive in the test while the mixer plays them. Successive Render calls continue the
 * same playback, so the order of level changes and renders matters.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;

hex::AudioClip Constant(float value, int frames, int rate = kRate) {
    return hex::AudioClip{rate, std::vector<float>(static_cast<std::size_t>(frames), value)};
}

// Renders in blocks, as an audio device would ask for them, so voices and fades must carry on
// across calls. The last block may be shorter: 2000 frames are seven blocks of 256 and one of 208.
std::vector<float> Render(hex::Mixer& mixer, int frames, int block = 256) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int at = 0; at < frames; at += block) {
        const int n = std::min(block, frames - at);
        mixer.Render(std::span<float>(out).subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(n)));
    }
    return out;
}

// Sees only steps inside the given samples, not one between two renders; fewer than two samples
// give 0.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(MixerTest, AnEffectPlaysItsSamplesWithItsGainThenStops) {
    hex::Mixer mixer(kRate);
    hex::AudioClip ramp{kRate, {}};
    for (int i = 0; i < 1000; ++i)
        ramp.samples.push_back(static_cast<float>(i) / 1000.0f);
    mixer.Play(ramp, 0.5f, 1.0f);
    const std::vector<float> out = Render(mixer, 2000);
    // At equal rates and pitch 1 each frame is one clip sample, so the effect ends at frame 1000,
    // inside the fourth block.
    for (int i : {0, 1, 499, 999}) EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], 0.5f * ramp.samples[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(out[1000], 0.0f);
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(MixerTest, PitchAndTheClipsOwnRateSetHowLongItLasts) {
    struct Case {
        int clipRate;
        float pitch;
        int expectedFrames;
    };
    // Length is clip frames times output rate over clip rate, divided by pitch: 2400 samples at
    // 24000 Hz last 4800 frames, or 2400 at pitch 2.
    for (const Case c : {Case{kRate, 1.0f, 4800}, Case{kRate, 2.0f, 2400}, Case{kRate, 0.5f, 9600},
                         Case{kRate / 2, 1.0f, 4800}, Case{kRate / 2, 2.0f, 2400}}) {
        hex::Mixer mixer(kRate);
        // A tenth of a second at the clip's own rate.
        const hex::AudioClip clip = Constant(0.25f, c.clipRate / 10, c.clipRate);
        mixer.Play(clip, 1.0f, c.pitch);
        const std::vector<float> out = Render(mixer, 20000);
        // Searching from the back finds the last sound; its distance from rend() is the length
        // heard, 0 if all is silent.
        const auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return s != 0.0f; });
        const int heard = static_cast<int>(out.rend() - last);
        EXPECT_NEAR(heard, c.expectedFrames, 2) << c.clipRate << " Hz at pitch " << c.pitch;
    }
}

TEST(MixerTest, AtTheCapTheOldestEffectFadesOutForTheNewOne) {
    hex::Mixer mixer(kRate);
    const hex::AudioClip loud = Constant(0.5f, kRate);
    const hex::AudioClip soft = Constant(0.01f, kRate);
    mixer.Play(loud, 1.0f, 1.0f);
    for (int i = 1; i < hex::Mixer::kMaxVoices; ++i)
        mixer.Play(soft, 1.0f, 1.0f);
    // One loud voice plus fifteen soft ones at 0.01 each; the sums here and below rely on
    // kMaxVoices being 16.
    EXPECT_NEAR(Render(mixer, 256).back(), 0.5f + 0.15f, 1e-4f);

    mixer.Play(soft, 1.0f, 1.0f);
    EXPECT_EQ(mixer.playingVoices(), hex::Mixer::kMaxVoices);
    const std::vector<float> out = Render(mixer, 1024);
    EXPECT_NEAR(out.back(), 0.16f, 1e-4f);
    // Faded, not cut: the loud voice leaves over several samples.
    EXPECT_LT(LargestStep(out), 0.01f);
}

TEST(MixerTest, MusicLoopsWithoutAJumpAndCrossFadesToTheNextTrack) {
    hex::Mixer mixer(kRate);
    hex::AudioClip sine{kRate, {}};
    // 4800 samples hold exactly 44 cycles of 440 Hz, so the end meets the start and any jump comes
    // from the looping.
    for (int i = 0; i < 4800; ++i)
        sine.samples.push_back(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / kRate));
    mixer.PlayMusic(&sine, 1.0f, 0.01f);
    const std::vector<float> looped = Render(mixer, 3 * 4800);
    // The steepest step of the sine itself, about 0.029.
    const float sineStep = 0.5f * 2.0f * std::numbers::pi_v<float> * 440.0f / kRate;
    EXPECT_LT(LargestStep(looped), sineStep * 1.01f);
    // Near full height in the third pass: the loop has not run out.
    EXPECT_GT(*std::max_element(looped.begin() + 9600, looped.end()), 0.49f);

    const hex::AudioClip a = Constant(0.5f, kRate);
    const hex::AudioClip b = Constant(0.25f, kRate);
    mixer.PlayMusic(&a, 1.0f, 0.0f);
    Render(mixer, 4800);
    mixer.PlayMusic(&a, 1.0f, 0.5f);  // the same track: nothing changes
    // The fade takes 4800 frames, so frame 2400 is halfway: 0.25 + 0.125 = 0.375.
    mixer.PlayMusic(&b, 1.0f, 0.1f);
    const std::vector<float> fade = Render(mixer, 9600);
    EXPECT_NEAR(fade.front(), 0.5f, 0.01f);
    EXPECT_NEAR(fade.back(), 0.25f, 1e-4f);
    EXPECT_NEAR(fade[2400], 0.375f, 0.01f);
    EXPECT_LT(LargestStep(fade), 0.001f);
    EXPECT_EQ(mixer.music(), &b);
}

TEST(MixerTest, GroupAndMasterLevelsMoveSmoothlyAndSilenceTheirPart) {
    hex::Mixer mixer(kRate);
    // Two seconds outlast the 60256 frames rendered below, so the effect falls silent by its gain,
    // not by ending.
    const hex::AudioClip effect = Constant(0.25f, 2 * kRate);
    const hex::AudioClip music = Constant(0.5f, kRate);
    mixer.Play(effect, 1.0f, 1.0f);
    mixer.PlayMusic(&music, 1.0f, 0.0f);
    Render(mixer, 256);

    mixer.SetGroupGains(1.0f, 0.0f);
    std::vector<float> out = Render(mixer, kRate / 2);
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f);
    // Falling from 0.75 to 0.25 in steps under 0.001 takes more than 500 samples.
    EXPECT_LT(LargestStep(out), 0.001f);

    mixer.SetGroupGains(0.0f, 1.0f);
    out = Render(mixer, kRate / 2);
    EXPECT_NEAR(out.back(), 0.5f, 1e-4f);

    mixer.SetMasterGain(0.0f);
    out = Render(mixer, kRate / 4);
    // The level must really arrive at zero, not just come near it.
    EXPECT_FLOAT_EQ(out.back(), 0.0f);
    EXPECT_LT(LargestStep(out), 0.001f);
}

TEST(MixerTest, NonsenseLevelsAndPitchesAreTakenSafely) {
    hex::Mixer mixer(kRate);
    const hex::AudioClip clip = Constant(0.25f, 480);
    mixer.Play(clip, std::nanf(""), 1.0f);
    mixer.Play(clip, -1.0f, 1.0f);
    // A NaN or negative gain starts no voice.
    EXPECT_EQ(mixer.playingVoices(), 0);
    mixer.Play(clip, 1.0f, std::nanf(""));
    mixer.Play(clip, 1.0f, 1e9f);
    mixer.Play(hex::AudioClip{}, 1.0f, 1.0f);
    // The odd pitches still get a voice each; the empty clip gets none.
    EXPECT_EQ(mixer.playingVoices(), 2);
    mixer.SetGroupGains(std::nanf(""), 7.0f);
    for (float s : Render(mixer, 4800)) EXPECT_TRUE(std::isfinite(s));
}

}  // namespace
