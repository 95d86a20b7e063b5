#pragma once
// Sprites packed into large RGBA texture pages (shelf packing), each uploaded the first time it
// is drawn, so the whole UI samples one or two textures and draws in a handful of calls. Every
// sprite is surrounded by a copy of its own edge pixels, so bilinear filtering at its border
// never picks up a neighbour. The first page also holds a small white block (plain-colour
// images sample it) and whatever images the renderer adds for good (the glyph atlas).
#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/ui/Sprite.h"

namespace hex {

// Where an image lies on a page: texture coordinates of its top-left and bottom-right corners
// (rows are stored top first, so the top has the smaller v).
struct AtlasRegion {
    int page = 0;
    glm::vec2 topLeft{0.0f};
    glm::vec2 bottomRight{0.0f};

    // The texture coordinate of a point of the image given in its unit square (0,0 lower-left).
    glm::vec2 At(const glm::vec2& unit) const {
        return {topLeft.x + unit.x * (bottomRight.x - topLeft.x),
                bottomRight.y + unit.y * (topLeft.y - bottomRight.y)};
    }
};

class SpriteAtlas {
  public:
    static constexpr int kPageSize = 2048;
    static constexpr int kBorder = 2;     // replicated edge pixels around each image
    static constexpr int kMaxPages = 16;  // 16 MB each: beyond this content is at fault

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // GL context current: the first page with its white block.
    bool Init(std::string& error);
    void Shutdown();

    // The sprite's region, packed and uploaded on first use; null (logged once per sprite) when
    // its pixels are missing or do not match its size, or no page can take it.
    const AtlasRegion* Find(const std::shared_ptr<const Sprite>& sprite);
    // Places an RGBA image (rows from the top) for the atlas's lifetime.
    std::optional<AtlasRegion> Add(int width, int height, const std::uint8_t* rgba);
    // A region of pure white: untextured quads sample it.
    const AtlasRegion& white() const { return white_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    GLuint texture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    std::size_t spriteCount() const { return entries_.size(); }

  private:
    struct Page {
        GLuint texture = 0;
        int size = 0;
        ShelfPacker packer;
    };
    struct Entry {
        std::weak_ptr<const Sprite> owner;  // a freed sprite's address may come back as another
        AtlasRegion region;
        bool placed = false;
    };

    bool NewPage(int size);
    std::optional<AtlasRegion> Place(int width, int height, const std::uint8_t* rgba);
    void Upload(const Page& page, const PackedRect& at, int width, int height, const std::uint8_t* rgba);
    std::optional<AtlasRegion> Placement(const Sprite& sprite);

    std::vector<Page> pages_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<std::uint8_t> scratch_;
    AtlasRegion white_;
    int maxTextureSize_ = kPageSize;
};

}  // namespace hex
