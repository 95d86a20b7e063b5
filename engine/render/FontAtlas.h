#pragma once
// One font baked into a single 8-bit atlas: the Latin glyphs (ASCII, Latin-1 and a few symbols)
// as signed distance fields at a couple of pixel sizes. A distance field stays sharp when drawn
// larger than it was baked, so a 24-unit label and a 200-unit title both come out crisp; a text
// uses the smallest bake at or above its drawn pixel size. Metrics (ascent, descent, line gap,
// advances, kerning) are in ems: multiply by the font size. No GL here: the renderer uploads
// pixels() once.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hex {

class FontAtlas {
  public:
    // The bundled copy under the content root, then the system's.
    static constexpr const char* kContentFont = "Fonts/DejaVuSans-Bold.ttf";
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // A little under a 2048 texture page, so the atlas fits one with a border around it.
    static constexpr int kAtlasWidth = 2040;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;    // atlas pixels, y from the top; 0 x 0 when blank
        float left = 0.0f, top = 0.0f;              // ems from the pen on the baseline, y up
        float quadWidth = 0.0f, quadHeight = 0.0f;  // ems
    };
    struct Bake {
        int pixelSize = 0;  // pixels per em
        // Distance-field value change per atlas pixel (edge at 0.5): the shader's smoothing comes
        // from it and the drawn scale.
        float valuePerPixel = 0.0f;
        std::vector<Glyph> glyphs;  // by slot
    };

    FontAtlas() = default;

    // The first font file that exists: <content root>/kContentFont, then kSystemFont.
    static std::optional<std::filesystem::path> FindFontFile(const std::filesystem::path& contentRoot);
    // Reads and bakes the font file; false with the reason (nothing baked).
    bool LoadFile(const std::filesystem::path& path, std::string& error);
    // Bakes from the bytes of a TrueType file.
    bool Load(const std::vector<std::uint8_t>& ttf, std::string& error);
    bool loaded() const { return !bakes_.empty(); }

    // The slot of a code point; the slot of '?' for one the atlas lacks.
    int SlotOf(char32_t codepoint) const;
    bool Has(char32_t codepoint) const;
    char32_t CodepointOf(int slot) const { return codepoints_[static_cast<std::size_t>(slot)]; }
    float Advance(int slot) const { return advances_[static_cast<std::size_t>(slot)]; }
    float Kerning(int leftSlot, int rightSlot) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The smallest bake of at least pixelSize pixels per em, else the largest.
    int BakeFor(float pixelSize) const;
    const Bake& bake(int index) const { return bakes_[static_cast<std::size_t>(index)]; }
    int bakeCount() const { return static_cast<int>(bakes_.size()); }
    const Glyph& GlyphOf(int bakeIndex, int slot) const {
        return bake(bakeIndex).glyphs[static_cast<std::size_t>(slot)];
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // rows from the top

  private:
    bool CollectCodepoints(const void* info);
    void ReadMetrics(const void* info);
    bool BakeAll(const void* info, std::string& error);
    void ReadKerning(const void* info);
    static std::uint32_t PairKey(int left, int right) {
        return static_cast<std::uint32_t>(left) << 16 | static_cast<std::uint32_t>(right);
    }

    std::vector<char32_t> codepoints_;  // by slot
    std::vector<int> glyphIndices_;     // the font's glyph of each slot
    std::vector<float> advances_;       // ems, by slot
    std::unordered_map<char32_t, int> slotOfCodepoint_;
    std::unordered_map<std::uint32_t, float> kerning_;  // ems, by slot pair
    std::vector<Bake> bakes_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    int questionSlot_ = 0;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace hex
