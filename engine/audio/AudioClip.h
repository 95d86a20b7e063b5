#pragma once
// A decoded sound: mono float samples in [-1, 1] at their own rate. Clips are loaded once and
// stay put while anything plays them, so the mixer holds plain pointers.
#include <vector>

namespace hex {

struct AudioClip {
    int sampleRate = 0;
    std::vector<float> samples;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace hex
