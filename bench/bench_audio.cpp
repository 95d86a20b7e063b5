// The mixer at the output's rate: 16 effects at assorted pitches plus the music loop (resampled
// from its own rate), in the device's 256-frame blocks, with new effects started as old ones
// end. Budgets: <= 1 % of one core for the mix at 48 kHz; no heap allocation per mixed block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "support/CountingAllocator.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;

hex::AudioClip Tone(int rate, float seconds, float hz) {
    hex::AudioClip clip{rate, {}};
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    for (int i = 0; i < frames; ++i)
        clip.samples.push_back(0.2f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate)));
    return clip;
}

void BM_Mix16VoicesAndMusic(benchmark::State& state) {
    hex::Mixer mixer(kRate);
    const hex::AudioClip effect = Tone(22050, 0.4f, 440.0f);
    const hex::AudioClip music = Tone(22050, 8.0f, 220.0f);
    mixer.PlayMusic(&music, 0.89f, 0.5f);
    std::vector<float> block(kBlock);
    const auto refill = [&] {
        for (int i = mixer.playingVoices(); i < hex::Mixer::kMaxVoices; ++i)
            mixer.Play(effect, 0.5f, 0.8f + 0.05f * static_cast<float>(i));
    };
    refill();
    mixer.Render(block);

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        refill();
        mixer.Render(block);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = hexbench::AllocationCount() - before;
    const double blocks = static_cast<double>(state.iterations());
    const double blockSeconds = static_cast<double>(kBlock) / kRate;
    // The time spent per second of sound, in percent of one core.
    state.counters["core_percent"] =
        benchmark::Counter(blocks * blockSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_block"] = benchmark::Counter(static_cast<double>(allocations) / blocks);
}
BENCHMARK(BM_Mix16VoicesAndMusic);

}  // namespace

BENCHMARK_MAIN();
