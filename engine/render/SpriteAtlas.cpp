/*
 * Copies images into shared texture pages and hands back where each one lies. Sprites enter
 * through Find, which remembers the outcome by address and sends new ones through Placement; other
 * images enter through Add. Both paths end in Place, which picks or makes a page and has Upload
 * write the padded pixels. Space is not given back image by image, only when Shutdown drops the
 * pages. Init needs a current GL context and starts over when called again, so regions handed out
 * before it no longer hold.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"

namespace hex {
namespace {

constexpr int kWhiteSize = 4;
constexpr std::size_t kKeptScratchBytes = 1u << 20;

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    Shutdown();
}

bool SpriteAtlas::Init(std::string& error) {
    Shutdown();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = std::max<int>(maxSize, kPageSize);
    const std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    // As the first image on the first page, the block takes 8 x 8 texels with its border. Its own
    // pixels run from 2 to 6, so the middle computed below is 4 / 2048 on both axes.
    const std::optional<AtlasRegion> block = Add(kWhiteSize, kWhiteSize, white.data());
    if (!block) {
        error = "sprite atlas: no texture page could be made";
        return false;
    }
    // Every corner of the quad samples the block's middle: one flat white.
    const glm::vec2 middle = (block->topLeft + block->bottomRight) * 0.5f;
    white_ = {block->page, middle, middle};
    return true;
}

void SpriteAtlas::Shutdown() {
    for (Page& page : pages_) {
        if (page.texture) glDeleteTextures(1, &page.texture);
    }
    pages_.clear();
    entries_.clear();
    scratch_.clear();
    scratch_.shrink_to_fit();
}

const AtlasRegion* SpriteAtlas::Find(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto found = entries_.find(sprite.get());
    // The weak_ptr tells whether the sprite placed under this address is still the one asking.
    // Without the check a new sprite could show the old one's picture. The old rectangle stays
    // taken on its page.
    if (found != entries_.end() && found->second.owner.expired()) {
        entries_.erase(found);  // an earlier sprite lived at this address
        found = entries_.end();
    }
    if (found == entries_.end()) {
        Entry entry;
        entry.owner = sprite;
        if (std::optional<AtlasRegion> region = Placement(*sprite)) {
            entry.region = *region;
            entry.placed = true;
        }
        // A failed placement is stored too, with placed false, so later calls neither retry nor
        // log it.
        found = entries_.emplace(sprite.get(), entry).first;
    }
    // This points into the map's node: it survives later insertions, but not the erase above or
    // Shutdown.
    return found->second.placed ? &found->second.region : nullptr;
}

std::optional<AtlasRegion> SpriteAtlas::Placement(const Sprite& sprite) {
    // Negative sizes count as 0, since casting them to size_t would give a huge product.
    const std::size_t expected = static_cast<std::size_t>(std::max(sprite.width, 0)) *
                                 static_cast<std::size_t>(std::max(sprite.height, 0)) * 4;
    if (sprite.width <= 0 || sprite.height <= 0 || !sprite.pixels || sprite.pixels->size() != expected) {
        Log::Error(
            "SpriteAtlas: sprite \"{}\" has no pixels of its {} x {} size; its images draw their colour",
            sprite.path, sprite.width, sprite.height);
        return std::nullopt;
    }
    std::optional<AtlasRegion> region = Place(sprite.width, sprite.height, sprite.pixels->data());
    if (!region) {
        Log::Error(
            "SpriteAtlas: no texture page can take sprite \"{}\" ({} x {}); its images draw their colour",
            sprite.path, sprite.width, sprite.height);
    }
    return region;
}

std::optional<AtlasRegion> SpriteAtlas::Add(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return std::nullopt;
    return Place(width, height, rgba);
}

bool SpriteAtlas::NewPage(int size) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    Page page{0, size, ShelfPacker(size, size)};
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists and the default minifying filter expects mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    HEX_GL_CHECK("sprite page");
    pages_.push_back(std::move(page));
    return true;
}

std::optional<AtlasRegion> SpriteAtlas::Place(int width, int height, const std::uint8_t* rgba) {
    const int paddedWidth = width + 2 * kBorder;
    const int paddedHeight = height + 2 * kBorder;
    std::optional<PackedRect> at;
    std::size_t pageIndex = 0;
    for (; pageIndex < pages_.size() && !at; ++pageIndex)
        at = pages_[pageIndex].packer.Insert(paddedWidth, paddedHeight);
    if (at) {
        // The loop stepped pageIndex once more after the page that took the image.
        --pageIndex;
    } else {
        // Too big for a shared page: a page of its own, as far as the GPU allows.
        const int size = std::max({kPageSize, paddedWidth, paddedHeight});
        // A 100 x 100 image that fits nowhere opens a normal 2048 page; a 3000 x 100 one gets a
        // square page of 3004. Either page stays open to later images.
        if (size > maxTextureSize_ || !NewPage(size)) return std::nullopt;
        pageIndex = pages_.size() - 1;
        at = pages_[pageIndex].packer.Insert(paddedWidth, paddedHeight);
        if (!at) return std::nullopt;
    }
    const Page& page = pages_[pageIndex];
    Upload(page, *at, width, height, rgba);
    const float size = static_cast<float>(page.size);
    AtlasRegion region;
    region.page = static_cast<int>(pageIndex);
    region.topLeft =
        glm::vec2(static_cast<float>(at->x + kBorder), static_cast<float>(at->y + kBorder)) / size;
    region.bottomRight =
        glm::vec2(static_cast<float>(at->x + kBorder + width), static_cast<float>(at->y + kBorder + height)) /
        size;
    return region;
}

void SpriteAtlas::Upload(const Page& page, const PackedRect& at, int width, int height,
                         const std::uint8_t* rgba) {
    // The image with its edge pixels repeated kBorder times on every side.
    scratch_.resize(static_cast<std::size_t>(at.width) * static_cast<std::size_t>(at.height) * 4);
    for (int y = 0; y < at.height; ++y) {
        // Clamping repeats the edges: for an image 4 pixels high, rows 0 to 7 read source rows 0,
        // 0, 0, 1, 2, 3, 3, 3.
        const int sourceY = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < at.width; ++x) {
            const int sourceX = std::clamp(x - kBorder, 0, width - 1);
            const std::uint8_t* from =
                rgba + (static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(sourceX)) *
                           4;
            std::copy_n(from, 4, scratch_.begin() + (static_cast<std::ptrdiff_t>(y) * at.width + x) * 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, at.width, at.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch_.data());
    HEX_GL_CHECK("sprite upload");
    // A padded 512 x 512 image needs exactly the limit, so its buffer is still kept for the next
    // upload.
    if (scratch_.size() > kKeptScratchBytes) {
        scratch_.clear();
        scratch_.shrink_to_fit();  // a one-off big image (the glyph atlas) need not stay in memory
    }
}

}  // namespace hex
