/*
 * Loads atlases from the system font and checks where glyph rects lie, what the pixels hold, which
 * bake serves a text size, how failed loads are reported, and which font file is found first. Each
 * test builds its own atlas, so no state passes between them. A bake holds the glyphs at one pixel
 * size, and the bakes share one pixel array, which is why rects are compared across bakes as well
 * as within one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "tests/support/TestPaths.h"

namespace hex {
namespace {

TEST(FontAtlas, BakesEveryGlyphIntoItsOwnPlaceWithAnInsideAndAnOutside) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.LoadFile(FontAtlas::kSystemFont, error)) << error;
    ASSERT_GE(font.bakeCount(), 2);
    EXPECT_GT(font.ascent(), 0.5f);
    EXPECT_LT(font.descent(), 0.0f);

    // No two glyph rects of any bake overlap, and all lie in the atlas.
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    for (int b = 0; b < font.bakeCount(); ++b) {
        for (const FontAtlas::Glyph& g : font.bake(b).glyphs) {
            // A zero-width glyph, such as the space, covers no pixels and has no place to check.
            if (g.width == 0) continue;
            ASSERT_GE(g.x, 0);
            ASSERT_GE(g.y, 0);
            ASSERT_LE(g.x + g.width, font.width());
            ASSERT_LE(g.y + g.height, font.height());
            placed.push_back({g.x, g.y, g.width, g.height});
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // Rects are half-open, so touching ones count as apart: x 0 with width 10 passes
            // beside x 10, as 0 + 10 <= 10. One separating side is enough.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            ASSERT_TRUE(apart) << "glyph rects " << i << " and " << j << " overlap";
        }
    }

    // The middle of the stem of 'I' is inside (above the edge value), its rect's corner outside.
    const int largest = font.bakeCount() - 1;
    const FontAtlas::Glyph& i = font.GlyphOf(largest, font.SlotOf(U'I'));
    const auto at = [&](int x, int y) {
        // Pixels are stored row by row across the whole atlas, so the stride is the atlas width,
        // not the glyph's.
        return font.pixels()[static_cast<std::size_t>(y * font.width() + x)];
    };
    EXPECT_GT(at(i.x + i.width / 2, i.y + i.height / 2), 200);
    EXPECT_LT(at(i.x, i.y), 40);
    EXPECT_EQ(font.GlyphOf(largest, font.SlotOf(U' ')).width, 0) << "a space has no bitmap";
    EXPECT_GT(font.Advance(font.SlotOf(U' ')), 0.2f);
}

TEST(FontAtlas, TheBakeForASizeIsTheSmallestAtOrAboveIt) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.LoadFile(FontAtlas::kSystemFont, error)) << error;
    const int smallest = font.bake(0).pixelSize;
    const int largest = font.bake(font.bakeCount() - 1).pixelSize;
    struct Case {
        float pixels;
        int bakeSize;
    };
    // Half a pixel above the smallest size must move up to bake 1, not round down; requests beyond
    // either end get the bake at that end.
    const Case cases[] = {{1.0f, smallest},
                          {static_cast<float>(smallest), smallest},
                          {static_cast<float>(smallest) + 0.5f, font.bake(1).pixelSize},
                          {static_cast<float>(largest), largest},
                          {1000.0f, largest}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.bake(font.BakeFor(c.pixels)).pixelSize, c.bakeSize) << c.pixels;
    }
}

TEST(FontAtlas, AMissingOrBrokenFontIsRefusedWithTheReason) {
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.LoadFile("/nonexistent/Font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.Load(std::vector<std::uint8_t>(1000, 0x5A), error));
    EXPECT_FALSE(font.Load({}, error));
    // Three failed loads must leave the atlas unloaded, and Has must still answer, with false.
    EXPECT_FALSE(font.loaded());
    EXPECT_FALSE(font.Has(U'A'));
}

TEST(FontAtlas, TheBundledFontUnderTheContentRootComesBeforeTheSystemOne) {
    hextest::TempDir root;
    ASSERT_TRUE(std::filesystem::exists(FontAtlas::kSystemFont));
    // The root is still empty here, so the search falls back to the system font.
    EXPECT_EQ(FontAtlas::FindFontFile(root.Path()), std::filesystem::path(FontAtlas::kSystemFont));
    // copy_file does not create missing folders, so this has to come first.
    std::filesystem::create_directories(root.Path() / "Fonts");
    std::filesystem::copy_file(FontAtlas::kSystemFont, root.Path() / FontAtlas::kContentFont);
    EXPECT_EQ(FontAtlas::FindFontFile(root.Path()), root.Path() / FontAtlas::kContentFont);
}

}  // namespace
}  // namespace hex
