/*
 * Keeps squared distances in two grids, one seeded with each pixel's distance to the covered area
 * and one with its distance to the uncovered area. Transform spreads each grid over its columns
 * and then its rows, and Build subtracts the two roots to get a signed distance that it stores as
 * a byte. The scratch vectors are members, so one instance run over many bitmaps reuses their
 * memory.
 */
#include "engine/render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace hex {
namespace {

// Squared distances stay finite so the sweep's differences never give NaN.
constexpr float kFar = 1e20f;

}  // namespace

void DistanceField::Build(const std::uint8_t* coverage, int width, int height, float edgeValue,
                          float valuePerPixel, std::vector<std::uint8_t>& out) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    outer_.assign(count, 0.0f);
    inner_.assign(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float a = static_cast<float>(coverage[i]) / 255.0f;
        if (a >= 1.0f) {
            outer_[i] = 0.0f;
            inner_[i] = kFar;
        } else if (a <= 0.0f) {
            outer_[i] = kFar;
            inner_[i] = 0.0f;
        } else {
            // The outline crosses this pixel: half coverage is on it, more is inside.
            const float d = 0.5f - a;
            // At a = 0.25, d is 0.25 and outer_ gets 0.0625, a quarter pixel outside; at a = 0.75
            // inner_ gets it instead.
            outer_[i] = d > 0.0f ? d * d : 0.0f;
            inner_[i] = d < 0.0f ? d * d : 0.0f;
        }
    }
    Transform(outer_, width, height);
    Transform(inner_, width, height);
    out.resize(count);
    const float scale = valuePerPixel * 255.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float distance = std::sqrt(outer_[i]) - std::sqrt(inner_[i]);  // > 0 outside
        // With edgeValue 128 and a scale of 32, one pixel outside gives 96, while four pixels
        // inside give 256, which the clamp holds at 255.
        const float value = std::round(edgeValue - distance * scale);
        out[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
}

void DistanceField::Transform(std::vector<float>& grid, int width, int height) {
    const int longest = std::max(width, height);
    f_.resize(static_cast<std::size_t>(longest));
    v_.resize(static_cast<std::size_t>(longest));
    // Parabola k is lowest between z_[k] and z_[k + 1], hence one more bound than samples.
    z_.resize(static_cast<std::size_t>(longest) + 1);
    for (int x = 0; x < width; ++x)
        Transform1d(grid.data(), x, width, height);
    for (int y = 0; y < height; ++y)
        Transform1d(grid.data(), y * width, 1, width);
}

void DistanceField::Transform1d(float* grid, int offset, int stride, int length) {
    // The lower envelope of the parabolas rooted at every sample.
    for (int q = 0; q < length; ++q)
        f_[static_cast<std::size_t>(q)] = grid[offset + q * stride];
    v_[0] = 0;
    z_[0] = -kFar;
    z_[1] = kFar;
    int k = 0;
    const auto meet = [&](int q, int r) {
        return (f_[static_cast<std::size_t>(q)] - f_[static_cast<std::size_t>(r)] +
                static_cast<float>(q * q - r * r)) /
               static_cast<float>(2 * (q - r));
    };
    for (int q = 1; q < length; ++q) {
        // z_[0] lies below every meeting point, so k stays at 0 or above.
        float s = meet(q, v_[static_cast<std::size_t>(k)]);
        // The new parabola hides the last one if they meet before that one's range starts. For
        // heights 0, 9, 0, sample 2 meets sample 1 at -3, before its start at 5, so sample 1 is
        // dropped and sample 2 starts at 1.
        while (k > 0 && s <= z_[static_cast<std::size_t>(k)]) {
            --k;
            s = meet(q, v_[static_cast<std::size_t>(k)]);
        }
        ++k;
        v_[static_cast<std::size_t>(k)] = q;
        z_[static_cast<std::size_t>(k)] = s;
        z_[static_cast<std::size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < length; ++q) {
        while (z_[static_cast<std::size_t>(k) + 1] < static_cast<float>(q))
            ++k;
        const int r = v_[static_cast<std::size_t>(k)];
        const float d = static_cast<float>(q - r);
        // Reads the copy in f_, since grid is being overwritten.
        grid[offset + q * stride] = f_[static_cast<std::size_t>(r)] + d * d;
    }
}

}  // namespace hex
