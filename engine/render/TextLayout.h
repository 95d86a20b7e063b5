#pragma once
// Lays a UTF-8 string out in a rect: the font size in the rect's units, one of the nine
// alignments, lines broken at '\n' and wrapped at the rect's width (between words; a word wider
// than the rect is split), kerning from the font. Code points the font lacks show as '?'. The
// result is one quad per visible glyph, in the rect's units (y up), with its atlas pixels.
// Buffers are kept between calls: laying out every frame allocates nothing once warm.
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace hex {

class FontAtlas;

struct LaidGlyph {
    char32_t codepoint = 0;  // what is drawn ('?' for a missing one)
    int line = 0;
    glm::vec2 min{0.0f}, max{0.0f};
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;  // y from the atlas top
};

class TextLayout {
  public:
    struct Box {
        UiRect rect;
        float fontSize = 14.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float pixelsPerUnit = 1.0f;  // picks the bake and the edge smoothing
    };

    void Lay(const FontAtlas& font, std::string_view text, const Box& box);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The width of a line in the rect's units, trailing spaces left out.
    float LineWidth(int line) const { return lines_[static_cast<std::size_t>(line)].width; }
    // The distance-field value that half a drawn pixel spans: the shader's edge smoothing.
    float softness() const { return softness_; }

  private:
    struct Line {
        std::size_t begin = 0, end = 0;  // slots_ range, '\n' and the wrapping space left out
        float width = 0.0f;              // ems
    };

    void Decode(const FontAtlas& font, std::string_view text);
    void BreakLines(const FontAtlas& font, float maxWidthEms);
    void EndLine(const FontAtlas& font, std::size_t begin, std::size_t end);
    float Width(const FontAtlas& font, std::size_t begin, std::size_t end) const;
    void Emit(const FontAtlas& font, const Box& box, int bake);

    std::vector<int> slots_;
    std::vector<char32_t> codepoints_;  // as written, parallel to slots_
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    float softness_ = 0.0f;
};

}  // namespace hex
