/*
 * Turns a UTF-8 string into positioned glyph quads, each step reading what the one before it left.
 * Decode fills slots_ and codepoints_ in parallel, BreakLines cuts them into index ranges in
 * lines_, and Emit walks those lines to place the quads. Lines are measured in ems, and Emit
 * scales them by the font size. The results last until the next Lay, which clears them before
 * anything else, so a call that returns early leaves an empty layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/render/FontAtlas.h"

namespace hex {
namespace {

constexpr int kNewline = -1;
constexpr char32_t kReplacement = 0xFFFD;

// The next code point of s from i (advanced past it); a malformed sequence gives one U+FFFD
// for its lead byte and the continuation bytes that followed it.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed: E2 41 gives U+FFFD and then 'A'.
            i = at;  // the broken sequence so far is one unknown character
            return kReplacement;
        }
        cp = cp << 6 | (byte(at) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The whole sequence is skipped before its value is judged, so the overlong C0 AF (0x2F, below
    // the two-byte minimum 0x80) gives one replacement, not two.
    i += static_cast<std::size_t>(extra) + 1;
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

// Column and Row rely on the anchors being numbered row by row: 5 gives column 2 and row 1, the
// right end of the middle row.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // left, centre, right
}

int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // upper, middle, lower
}

}  // namespace

void TextLayout::Lay(const FontAtlas& font, std::string_view text, const Box& box) {
    slots_.clear();
    codepoints_.clear();
    lines_.clear();
    glyphs_.clear();
    softness_ = 0.0f;
    if (!font.loaded() || box.fontSize <= 0.0f) return;
    Decode(font, text);
    const bool wraps = box.wrap && box.rect.width > 0.0f;
    // The limit is in ems: a rect 200 wide at font size 20 allows 10. With infinity only newlines
    // end a line.
    BreakLines(font, wraps ? box.rect.width / box.fontSize : std::numeric_limits<float>::infinity());
    const float drawnPixels = std::max(box.fontSize * box.pixelsPerUnit, 1e-3f);
    const int bake = font.BakeFor(drawnPixels);
    const FontAtlas::Bake& baked = font.bake(bake);
    // Half a drawn pixel, measured in bake pixels, times the field's change per bake pixel. A
    // 32-pixel bake drawn at 64 gives 0.25 * valuePerPixel before the clamp.
    softness_ = std::clamp(0.5f * baked.valuePerPixel * static_cast<float>(baked.pixelSize) / drawnPixels,
                           1e-3f, 0.49f);
    Emit(font, box, bake);
}

void TextLayout::Decode(const FontAtlas& font, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = NextCodepoint(text, i);
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            slots_.push_back(kNewline);
            codepoints_.push_back(cp);
            continue;
        }
        if (cp == U'\t') cp = U' ';
        const int slot = font.SlotOf(cp);
        slots_.push_back(slot);
        // Read back from the slot, so the space tests and the laid glyphs follow what is drawn,
        // not what was written.
        codepoints_.push_back(font.CodepointOf(slot));
    }
}

float TextLayout::Width(const FontAtlas& font, std::size_t begin, std::size_t end) const {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) width += font.Kerning(slots_[i - 1], slots_[i]);
        width += font.Advance(slots_[i]);
    }
    return width;
}

void TextLayout::EndLine(const FontAtlas& font, std::size_t begin, std::size_t end) {
    // Trailing spaces stay in the line's range but not in its width, so centred and right-aligned
    // lines sit by their last visible character.
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && codepoints_[visibleEnd - 1] == U' ')
        --visibleEnd;
    lines_.push_back({begin, end, Width(font, begin, visibleEnd)});
}

void TextLayout::BreakLines(const FontAtlas& font, float maxWidthEms) {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t begin = 0;
    std::size_t lastSpace = kNone;
    float pen = 0.0f;  // advance width of [begin, i]
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == kNewline) {
            EndLine(font, begin, i);
            begin = i + 1;
            lastSpace = kNone;
            pen = 0.0f;
            continue;
        }
        if (i > begin) pen += font.Kerning(slots_[i - 1], slots_[i]);
        pen += font.Advance(slots_[i]);
        if (codepoints_[i] == U' ') {
            lastSpace = i;
            continue;  // spaces hang past the edge rather than open a line
        }
        // A glyph that opens a line stays there even if it is wider than the limit; otherwise the
        // split below would make an empty line.
        if (pen <= maxWidthEms || i == begin) continue;
        // With a limit of 5 and every advance 1, "abc defg" passes it at 'e' (pen 6): the line
        // ends at the space, the next begins at 'd', and pen restarts at 2 for "de". A space in
        // the line's first position is no break point, as it would leave an empty line.
        if (lastSpace != kNone && lastSpace > begin) {
            EndLine(font, begin, lastSpace);
            begin = lastSpace + 1;
        } else {
            EndLine(font, begin, i);  // one word wider than the rect: split it
            begin = i;
        }
        lastSpace = kNone;
        pen = Width(font, begin, i + 1);
    }
    // This runs even with no slots left, so empty text has one line and "a\n" has two. Emit relies
    // on it: lines_.size() - 1 would wrap around on an empty list.
    EndLine(font, begin, slots_.size());
}

void TextLayout::Emit(const FontAtlas& font, const Box& box, int bake) {
    const float size = box.fontSize;
    const float lineHeight = font.LineHeight() * size;
    const float ascent = font.ascent() * size;
    const float blockHeight =
        static_cast<float>(lines_.size() - 1) * lineHeight + (font.ascent() - font.descent()) * size;
    const UiRect& r = box.rect;
    float top = r.y + r.height;  // upper
    // In a rect from 0 to 100, a block 58 high gets its top at 50 + 29 = 79 and ends at 21. A
    // block taller than the rect sticks out equally at both ends.
    if (Row(box.alignment) == 1) top = r.y + r.height * 0.5f + blockHeight * 0.5f;
    if (Row(box.alignment) == 2) top = r.y + blockHeight;

    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float width = line.width * size;
        float x = r.x;
        if (Column(box.alignment) == 1) x = r.x + (r.width - width) * 0.5f;
        if (Column(box.alignment) == 2) x = r.x + r.width - width;
        const float baseline = top - ascent - static_cast<float>(l) * lineHeight;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const int slot = slots_[i];
            if (i > line.begin) x += font.Kerning(slots_[i - 1], slot) * size;
            const FontAtlas::Glyph& g = font.GlyphOf(bake, slot);
            // A glyph without atlas pixels adds no quad, but the pen still moves on below.
            if (g.width > 0) {
                LaidGlyph out;
                out.codepoint = codepoints_[i];
                out.line = static_cast<int>(l);
                out.min = {x + g.left * size, baseline + (g.top - g.quadHeight) * size};
                out.max = {out.min.x + g.quadWidth * size, baseline + g.top * size};
                out.atlasX = g.x;
                out.atlasY = g.y;
                out.atlasWidth = g.width;
                out.atlasHeight = g.height;
                glyphs_.push_back(out);
            }
            x += font.Advance(slot) * size;
        }
    }
}

}  // namespace hex
