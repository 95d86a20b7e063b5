/*
 * Lays short strings out with the system font and checks where the glyphs land, how lines break
 * and which glyph image is picked. One font is loaded for the whole suite, while each test has its
 * own layout object that Lay fills and returns by reference. WidthOf, Bounds and LineText turn
 * that layout into numbers or text that can be compared. Coordinates have y growing upward, so
 * later lines have smaller y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace hex {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    // Loading happens once for all tests. A failure is only recorded and printed here; SetUp then
    // fails each test before it can use the font.
    static void SetUpTestSuite() {
        font_ = new FontAtlas;
        std::string error;
        loaded_ = font_->LoadFile(FontAtlas::kSystemFont, error);
        if (!loaded_) std::fprintf(stderr, "%s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete font_;
        // Cleared so that a repeated run of the suite starts from a known state.
        font_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << "the system font " << FontAtlas::kSystemFont; }

    // The returned reference is to the one layout_ member, which the next Lay or WidthOf call
    // overwrites. Copy whatever must outlast that call.
    const TextLayout& Lay(std::string_view text, UiRect rect, float size = 40.0f,
                          TextAnchor alignment = TextAnchor::UpperLeft, bool wrap = true) {
        TextLayout::Box box;
        box.rect = rect;
        box.fontSize = size;
        box.alignment = alignment;
        box.wrap = wrap;
        layout_.Lay(*font_, text, box);
        return layout_;
    }
    float WidthOf(std::string_view text, float size = 40.0f) {
        // LineWidth is in multiples of the font size, hence the multiplication. Wrapping is off
        // because the rect has no width.
        return Lay(text, {0, 0, 0, 0}, size, TextAnchor::UpperLeft, false).LineWidth(0) * size;
    }
    static UiRect Bounds(const TextLayout& layout) {
        // Starts inside out so that the first glyph sets both corners. With no glyphs it stays
        // inside out, so it means something only for text that draws.
        glm::vec2 min(1e9f), max(-1e9f);
        for (const LaidGlyph& g : layout.glyphs()) {
            min = glm::min(min, g.min);
            max = glm::max(max, g.max);
        }
        return UiRect::FromMinMax(min, max);
    }
    // Spaces have no glyph and so go missing: a line "AAA BBB" reads back as "AAABBB". The cast to
    // char limits it to ASCII text.
    std::string LineText(int line) const {
        std::string out;
        for (const LaidGlyph& g : layout_.glyphs()) {
            if (g.line == line) out += static_cast<char>(g.codepoint);
        }
        return out;
    }

    static inline FontAtlas* font_ = nullptr;
    static inline bool loaded_ = false;
    TextLayout layout_;
};

TEST_F(TextLayoutTest, EachAlignmentPlacesTheLineAtItsSideOfTheRect) {
    // "HH" has even side bearings and a flat top and bottom, so its glyph quads show where the
    // line went; a quad reaches a few units past the ink (the distance field's margin).
    const UiRect rect{100, 50, 400, 200};
    const float size = 40.0f, near = 0.2f * size;
    // Low is left or bottom and High is right or top, because y grows upward.
    enum Side { Low, Mid, High };
    struct Case {
        TextAnchor alignment;
        Side x, y;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, Low, High},   {TextAnchor::UpperCenter, Mid, High},
        {TextAnchor::UpperRight, High, High}, {TextAnchor::MiddleLeft, Low, Mid},
        {TextAnchor::MiddleCenter, Mid, Mid}, {TextAnchor::MiddleRight, High, Mid},
        {TextAnchor::LowerLeft, Low, Low},    {TextAnchor::LowerCenter, Mid, Low},
        {TextAnchor::LowerRight, High, Low},
    };
    for (const Case& c : cases) {
        const UiRect b = Bounds(Lay("HH", rect, size, c.alignment));
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Measures how far the glyphs' left edge, centre or right edge lies from the same feature
        // of the rect, so zero is a perfect fit. For UpperRight the right edge should be near 100
        // + 400 = 500, give or take 8.
        const float expectedX = c.x == Low   ? b.x - rect.x
                                : c.x == Mid ? b.center().x - rect.center().x
                                             : b.x + b.width - rect.x - rect.width;
        EXPECT_NEAR(expectedX, 0.0f, near);
        // Vertically the line box (ascent to descent) is aligned, and the capitals sit inside it.
        if (c.y == High) {
            // The rect's top is at 250, so the top of the capitals must fall between 234 and 250:
            // below the edge by the gap over the letters, but no more than 0.4 of the font size.
            EXPECT_LT(b.y + b.height, rect.y + rect.height);
            EXPECT_GT(b.y + b.height, rect.y + rect.height - 0.4f * size);
        }
        if (c.y == Mid) {
            EXPECT_NEAR(b.center().y, rect.center().y, near);
        }
        if (c.y == Low) {
            // The mirror of the top case: the glyphs' bottom must lie between 50 and 66, leaving
            // room for the descent.
            EXPECT_GT(b.y, rect.y);
            EXPECT_LT(b.y, rect.y + 0.4f * size);
        }
    }
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheRectWidthAndSplitsAWordWiderThanIt) {
    const float aaa = WidthOf("AAA");
    const float word = WidthOf("HHHHHHHHHHHH");  // no kerning between H: equal thirds
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A width of 1.3 words holds one word, and 2.6 holds two with their space but not a third. A
    // third of the long word plus one unit holds four H and not a fifth, so a word without spaces
    // is split at the last letter that fits.
    const Case cases[] = {
        {"AAA BBB", aaa * 1.3f, {"AAA", "BBB"}},
        {"AAA BBB", aaa * 3.0f, {"AAABBB"}},  // fits: one line (spaces draw nothing)
        {"AAA BBB CCC", aaa * 2.6f, {"AAABBB", "CCC"}},
        {"HHHHHHHHHHHH", word / 3.0f + 1.0f, {"HHHH", "HHHH", "HHHH"}},
    };
    for (const Case& c : cases) {
        const TextLayout& layout = Lay(c.text, {0, 0, c.width, 500});
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        ASSERT_EQ(layout.lineCount(), static_cast<int>(c.lines.size()));
        for (int line = 0; line < layout.lineCount(); ++line) {
            EXPECT_EQ(LineText(line), c.lines[static_cast<std::size_t>(line)]);
            // The 40 has to match Lay's default font size, as LineWidth is relative to it.
            EXPECT_LE(layout.LineWidth(line) * 40.0f, c.width + 0.01f);
        }
    }
    // Without wrapping the rect's width does not matter.
    EXPECT_EQ(Lay("AAA BBB CCC", {0, 0, aaa, 500}, 40.0f, TextAnchor::UpperLeft, false).lineCount(), 1);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesOneLineHeightApart) {
    const float size = 40.0f;
    const float lineHeight = font_->LineHeight() * size;
    struct Case {
        std::string text;
        int lines;
        int lineOfB;
    };
    const Case cases[] = {{"A\nB", 2, 1}, {"A\r\nB", 2, 1}, {"A\n\nB", 3, 2}, {"A\n", 2, -1}};
    for (const Case& c : cases) {
        const TextLayout& layout = Lay(c.text, {0, 0, 1000, 1000}, size);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(layout.lineCount(), c.lines);
        if (c.lineOfB < 0) continue;
        // Exactly two glyphs, so neither the carriage return nor the newlines draw anything.
        ASSERT_EQ(layout.glyphs().size(), 2u);
        const LaidGlyph& a = layout.glyphs()[0];
        const LaidGlyph& b = layout.glyphs()[1];
        EXPECT_EQ(b.line, c.lineOfB);
        // A minus B is positive because B lies lower. Both letters stand on the baseline, so their
        // own shapes cancel out and the line steps remain: two line heights for "A\n\nB".
        EXPECT_NEAR(a.min.y - b.min.y, lineHeight * static_cast<float>(c.lineOfB), 0.5f);
        EXPECT_NEAR(a.min.x, b.min.x, 0.15f * size);  // both start at the left edge
    }
}

TEST_F(TextLayoutTest, CodePointsTheFontLacksAndBrokenUtf8ShowAsAQuestionMark) {
    // Taken by value, since the loop lays other text into the same layout.
    const LaidGlyph question = Lay("?", {0, 0, 1000, 1000}).glyphs().at(0);
    // The first two are valid UTF-8 for characters outside the font; the rest are malformed. A
    // sequence of several bytes must still give one question mark, not one per byte.
    const std::string cases[] = {"\xE4\xB8\xAD" /* U+4E2D */,
                                 "\xF0\x9F\x98\x80" /* U+1F600 */,
                                 "\xFF",
                                 "\xC3",
                                 "\xE2\x82" /* cut short */,
                                 "\xC0\xAF" /* overlong '/' */};
    for (const std::string& text : cases) {
        const TextLayout& layout = Lay(text, {0, 0, 1000, 1000});
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_EQ(layout.glyphs().size(), 1u);
        EXPECT_EQ(layout.glyphs()[0].codepoint, U'?');
        // The same place in the atlas means that the question mark's own image is drawn, not just
        // its code reported.
        EXPECT_EQ(layout.glyphs()[0].atlasX, question.atlasX);
        EXPECT_EQ(layout.glyphs()[0].atlasY, question.atlasY);
    }
    // Latin-1 and the symbols game texts use are in the font, decoded from two and three bytes.
    for (const char32_t cp : {U'é', U'×', U'…', U'→'}) {
        EXPECT_TRUE(font_->Has(cp)) << static_cast<std::uint32_t>(cp);
    }
    // The bytes C3 A9 make é and E2 86 92 make the arrow. Finding the arrow as the second glyph
    // shows that the decoder stepped over exactly two bytes for the first.
    EXPECT_EQ(Lay("\xC3\xA9\xE2\x86\x92", {0, 0, 1000, 1000}).glyphs().at(1).codepoint, U'→');
}

TEST_F(TextLayoutTest, KerningTightensPairsTheFontKerns) {
    // The pair must be narrower than its letters laid alone by more than one unit at size 40, well
    // beyond rounding. HH is the control: no kerning, so the widths simply add up.
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 1.0f);
    EXPECT_NEAR(WidthOf("HH"), 2.0f * WidthOf("H"), 0.01f);
}

TEST_F(TextLayoutTest, TheDrawnPixelSizePicksTheBakeAndTheEdgeSmoothing) {
    TextLayout::Box box;
    box.rect = {0, 0, 1000, 1000};
    box.fontSize = 24.0f;
    box.pixelsPerUnit = 0.5f;  // 12 pixels
    layout_.Lay(*font_, "H", box);
    const float small = layout_.softness();
    // Read before the second Lay replaces these glyphs.
    const int smallWidth = layout_.glyphs().at(0).atlasWidth;
    box.fontSize = 200.0f;
    box.pixelsPerUnit = 1.0f;  // 200 pixels: beyond every bake, so the largest
    layout_.Lay(*font_, "H", box);
    // A wider image in the atlas for the same letter shows that a larger bake was chosen.
    EXPECT_GT(layout_.glyphs().at(0).atlasWidth, smallWidth);
    EXPECT_LT(layout_.softness(), small);  // a magnified field needs a sharper edge
    EXPECT_GT(layout_.softness(), 0.0f);
}

}  // namespace
}  // namespace hex
