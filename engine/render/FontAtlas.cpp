/*
 * Turns a TrueType file into metrics and one packed bitmap of distance fields. Load runs the steps
 * in a fixed order: CollectCodepoints gives each supported character a slot, and the metrics,
 * glyph and kerning tables that follow are all indexed by that slot. BakeAll renders every slot at
 * every bake size before packing, because the packer wants the tallest glyphs first. The lookups
 * at the end only read these tables, so they need a successful Load before them.
 */
#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/render/DistanceField.h"
#include "engine/render/ShelfPacker.h"

namespace hex {
namespace {

// Pixels per em of each bake, and the distance field's reach around the outline in pixels.
struct BakeSize {
    int pixelSize;
    int spread;
};
// BakeFor takes the first entry that is large enough, so the sizes must stay in ascending order.
constexpr BakeSize kBakes[] = {{32, 4}, {96, 8}};
constexpr int kAtlasMaxHeight = 4096;
// Added to the width and height asked of the packer, so neighbouring glyphs do not touch in the
// atlas.
constexpr int kGlyphGap = 1;
constexpr unsigned char kEdgeValue = 128;
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

// Beyond Latin-1: typography and the arrows and signs game texts use.
constexpr char32_t kExtraCodepoints[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
    0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x221E, 0x2605, 0x2606, 0x2665, 0x2713,
};

// The private methods take the font as const void*, which keeps stb_truetype out of the header;
// this casts it back.
const stbtt_fontinfo& Info(const void* info) {
    return *static_cast<const stbtt_fontinfo*>(info);
}

struct SdfBitmap {
    std::vector<std::uint8_t> pixels;  // empty for a blank glyph
    int width = 0, height = 0, xoff = 0, yoff = 0;
};

// The glyph's coverage with a margin of spread pixels, turned into a distance field.
void RenderSdf(const stbtt_fontinfo& info, int glyph, float scale, int spread, float valuePerPixel,
               DistanceField& field, std::vector<std::uint8_t>& coverage, SdfBitmap& out) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without an outline, such as a space, leaves out.pixels empty, and BakeAll takes that
    // as the sign to skip it.
    if (x1 <= x0 || y1 <= y0) return;
    out.width = x1 - x0 + 2 * spread;
    out.height = y1 - y0 + 2 * spread;
    // The box is relative to the pen with y pointing down, so the margin moves the origin left and
    // up.
    out.xoff = x0 - spread;
    out.yoff = y0 - spread;
    coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    // Starts spread rows down and spread pixels in, with the full width as stride, so the glyph
    // lands inside the zeroed margin where its field can fall off.
    stbtt_MakeGlyphBitmap(&info, coverage.data() + spread * out.width + spread, x1 - x0, y1 - y0, out.width,
                          scale, scale, glyph);
    field.Build(coverage.data(), out.width, out.height, kEdgeValue, valuePerPixel, out.pixels);
}

}  // namespace

std::optional<std::filesystem::path> FontAtlas::FindFontFile(const std::filesystem::path& contentRoot) {
    // The error_code overloads report failure without throwing, so a path that cannot be examined
    // counts as absent.
    std::error_code ec;
    const std::filesystem::path bundled = contentRoot / kContentFont;
    if (std::filesystem::is_regular_file(bundled, ec)) return bundled;
    const std::filesystem::path system = kSystemFont;
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return std::nullopt;
}

bool FontAtlas::LoadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so an empty file or one above 32 MiB is refused
    // without reading it.
    if (ec || size == 0 || size > kMaxFontBytes) {
        error = "font " + path.string() + (ec ? ": " + ec.message() : ": not a font-sized file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "font " + path.string() + ": cannot be read";
        return false;
    }
    if (!Load(bytes, error)) {
        error = "font " + path.string() + ": " + error;
        return false;
    }
    return true;
}

// Clears the previous font first, so a failed load leaves the atlas empty rather than half filled.
// The stb font info points into ttf, which therefore has to stay alive until this returns; nothing
// keeps a pointer to it afterwards.
bool FontAtlas::Load(const std::vector<std::uint8_t>& ttf, std::string& error) {
    *this = FontAtlas{};
    stbtt_fontinfo info{};
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    if (!CollectCodepoints(&info)) {
        error = "the font has no '?' glyph";
        *this = FontAtlas{};
        return false;
    }
    ReadMetrics(&info);
    if (!BakeAll(&info, error)) {
        *this = FontAtlas{};
        return false;
    }
    ReadKerning(&info);
    return true;
}

bool FontAtlas::CollectCodepoints(const void* info) {
    const auto add = [&](char32_t cp) {
        const int glyph = stbtt_FindGlyphIndex(&Info(info), static_cast<int>(cp));
        // Index 0 means the font lacks the character. Space is kept even then, so that it has a
        // slot of its own and does not show up as '?'.
        if (glyph == 0 && cp != U' ') return;
        slotOfCodepoint_[cp] = static_cast<int>(codepoints_.size());
        codepoints_.push_back(cp);
        glyphIndices_.push_back(glyph);
    };
    // The three ranges do not overlap, so no code point gets two slots. The gap from 0x7F to 0x9F
    // holds control codes.
    for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
        add(cp);
    for (char32_t cp = 0xA0; cp <= 0xFF; ++cp)
        add(cp);
    for (char32_t cp : kExtraCodepoints)
        add(cp);
    const auto question = slotOfCodepoint_.find(U'?');
    // SlotOf falls back to this slot, so a font without '?' cannot be used.
    if (question == slotOfCodepoint_.end()) return false;
    questionSlot_ = question->second;
    return true;
}

void FontAtlas::ReadMetrics(const void* info) {
    // Scaling the em to one pixel yields ems per font unit: with 2048 units per em, an advance of
    // 1024 becomes 0.5.
    const float emPerUnit = stbtt_ScaleForMappingEmToPixels(&Info(info), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&Info(info), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * emPerUnit;
    descent_ = static_cast<float>(descent) * emPerUnit;
    lineGap_ = static_cast<float>(lineGap) * emPerUnit;
    advances_.reserve(glyphIndices_.size());
    for (int glyph : glyphIndices_) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&Info(info), glyph, &advance, &bearing);
        advances_.push_back(static_cast<float>(advance) * emPerUnit);
    }
}

bool FontAtlas::BakeAll(const void* info, std::string& error) {
    const std::size_t slots = glyphIndices_.size();
    // Every glyph of every bake rendered first, then packed tallest first (shelves fill better).
    std::vector<std::unique_ptr<SdfBitmap>> bitmaps;
    // Shared by all the glyphs, so the working buffers are not allocated anew for each one.
    DistanceField field;
    std::vector<std::uint8_t> coverage;
    bitmaps.reserve(slots * std::size(kBakes));
    for (const BakeSize& bakeSize : kBakes) {
        const float scale =
            stbtt_ScaleForMappingEmToPixels(&Info(info), static_cast<float>(bakeSize.pixelSize));
        Bake bake;
        bake.pixelSize = bakeSize.pixelSize;
        // The field reaches from the edge value down to 0 over the spread.
        bake.valuePerPixel = static_cast<float>(kEdgeValue) / static_cast<float>(bakeSize.spread) / 255.0f;
        bake.glyphs.resize(slots);
        for (std::size_t slot = 0; slot < slots; ++slot) {
            auto bitmap = std::make_unique<SdfBitmap>();
            RenderSdf(Info(info), glyphIndices_[slot], scale, bakeSize.spread, bake.valuePerPixel, field,
                      coverage, *bitmap);
            Glyph& g = bake.glyphs[slot];
            // A blank glyph keeps its 0 x 0 size but still has an entry, so slots line up across
            // bakes.
            if (!bitmap->pixels.empty()) {
                const float px = static_cast<float>(bakeSize.pixelSize);
                g.width = bitmap->width;
                g.height = bitmap->height;
                g.left = static_cast<float>(bitmap->xoff) / px;
                // Flips y from down to up: a yoff of -24 in the 32-pixel bake puts the top 0.75 em
                // above the baseline.
                g.top = -static_cast<float>(bitmap->yoff) / px;
                g.quadWidth = static_cast<float>(bitmap->width) / px;
                g.quadHeight = static_cast<float>(bitmap->height) / px;
            }
            // Blank bitmaps are pushed too, which keeps the index equal to bake * slots + slot;
            // the packing and copying below rely on that.
            bitmaps.push_back(std::move(bitmap));
        }
        bakes_.push_back(std::move(bake));
    }

    // Sorts indices instead of the bitmaps, so each index still tells its bake and slot. The
    // stable sort keeps equal heights in slot order.
    std::vector<std::size_t> order(bitmaps.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bitmaps[a]->height > bitmaps[b]->height; });
    ShelfPacker packer(kAtlasWidth, kAtlasMaxHeight);
    for (std::size_t i : order) {
        const SdfBitmap& bitmap = *bitmaps[i];
        if (bitmap.pixels.empty()) continue;
        const auto placed = packer.Insert(bitmap.width + kGlyphGap, bitmap.height + kGlyphGap);
        if (!placed) {
            error = "the glyphs do not fit a " + std::to_string(kAtlasWidth) + " x " +
                    std::to_string(kAtlasMaxHeight) + " atlas";
            return false;
        }
        // With 200 slots, index 205 is slot 5 of the second bake.
        Glyph& g = bakes_[i / slots].glyphs[i % slots];
        g.x = placed->x;
        g.y = placed->y;
    }

    width_ = kAtlasWidth;
    // Only the height in use is kept, and at least one row even if every glyph was blank.
    height_ = std::max(1, packer.usedHeight());
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const SdfBitmap& bitmap = *bitmaps[i];
        if (bitmap.pixels.empty()) continue;
        const Glyph& g = bakes_[i / slots].glyphs[i % slots];
        for (int row = 0; row < bitmap.height; ++row) {
            // Copies row by row because the bitmap and the atlas have different widths.
            std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(g.y + row) * width_ + g.x);
        }
    }
    return true;
}

void FontAtlas::ReadKerning(const void* info) {
    const float emPerUnit = stbtt_ScaleForMappingEmToPixels(&Info(info), 1.0f);
    const int slots = static_cast<int>(glyphIndices_.size());
    for (int left = 0; left < slots; ++left) {
        // Tries every ordered pair, since the kerning of "AV" and "VA" can differ. The cost grows
        // with the square of the slot count, but is paid once per load.
        for (int right = 0; right < slots; ++right) {
            const int units =
                stbtt_GetGlyphKernAdvance(&Info(info), glyphIndices_[static_cast<std::size_t>(left)],
                                          glyphIndices_[static_cast<std::size_t>(right)]);
            // Only pairs that kern are stored; Kerning returns 0 for the rest.
            if (units != 0) kerning_[PairKey(left, right)] = static_cast<float>(units) * emPerUnit;
        }
    }
}

int FontAtlas::SlotOf(char32_t codepoint) const {
    const auto found = slotOfCodepoint_.find(codepoint);
    return found == slotOfCodepoint_.end() ? questionSlot_ : found->second;
}

bool FontAtlas::Has(char32_t codepoint) const {
    return slotOfCodepoint_.count(codepoint) != 0;
}

float FontAtlas::Kerning(int leftSlot, int rightSlot) const {
    if (kerning_.empty()) return 0.0f;
    const auto found = kerning_.find(PairKey(leftSlot, rightSlot));
    return found == kerning_.end() ? 0.0f : found->second;
}

// With bakes of 32 and 96, a size of 24 picks the first, 40 the second, and 200 also the second,
// which is then enlarged. Returns -1 when nothing is loaded.
int FontAtlas::BakeFor(float pixelSize) const {
    for (int i = 0; i < bakeCount(); ++i) {
        if (static_cast<float>(bakes_[static_cast<std::size_t>(i)].pixelSize) >= pixelSize) return i;
    }
    return bakeCount() - 1;
}

}  // namespace hex
