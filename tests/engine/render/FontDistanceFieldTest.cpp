#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/DistanceField.h"

namespace hex {
namespace {

// A 32 x 8 bitmap covered left of column `edge` (with a partly covered column when the edge
// falls inside one): the field must measure the distance to that vertical edge.
std::vector<std::uint8_t> Covered(float edge) {
    std::vector<std::uint8_t> coverage(32 * 8, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float inside = std::clamp(edge - static_cast<float>(x), 0.0f, 1.0f);
            coverage[static_cast<std::size_t>(y * 32 + x)] =
                static_cast<std::uint8_t>(inside * 255.0f + 0.5f);
        }
    }
    return coverage;
}

TEST(FontDistanceField, ValuesFallWithTheDistanceToTheOutline) {
    DistanceField field;
    std::vector<std::uint8_t> out;
    const float valuePerPixel = 8.0f / 255.0f;  // 8 steps a pixel
    // Distances run between pixel centres: with a hard edge at x = 16, pixel 15 is the last
    // inside and pixel 16 the first outside; a partly covered pixel moves the outline into it.
    struct Case {
        float edge;
        int x;
        int expected;
    };
    const Case cases[] = {
        {16.0f, 19, 128 - 8 * 4},  // 4 pixels out from the centre of pixel 15
        {16.0f, 12, 128 + 8 * 4},  // 4 pixels in from the centre of pixel 16
        {16.5f, 16, 128},          // the half-covered pixel lies on the outline
        {16.25f, 16, 128 - 2},     // a quarter covered: a quarter pixel out
        {16.5f, 24, 128 - 8 * 8}, {16.5f, 8, 128 + 8 * 8}, {16.0f, 31, 0},  // clamped far outside
        {40.0f, 5, 255},  // all inside, no outline anywhere: clamped
    };
    for (const Case& c : cases) {
        field.Build(Covered(c.edge).data(), 32, 8, 128.0f, valuePerPixel, out);
        ASSERT_EQ(out.size(), 32u * 8u);
        SCOPED_TRACE(testing::Message() << "edge " << c.edge << ", x " << c.x);
        EXPECT_NEAR(out[static_cast<std::size_t>(3 * 32 + c.x)], c.expected, 1);
        // The same on every row: the edge is vertical.
        EXPECT_EQ(out[static_cast<std::size_t>(c.x)], out[static_cast<std::size_t>(7 * 32 + c.x)]);
    }
}

}  // namespace
}  // namespace hex
