#include "engine/render/ShelfPacker.h"

namespace hex {

std::optional<PackedRect> ShelfPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || width_ - shelf.used < width) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // A shelf much taller than the rectangle would waste its height: start a fitting one
    // instead while there is room below.
    const bool wasteful = best && best->height > height * 2 && height_ - usedHeight_ >= height;
    if (!best || wasteful) {
        if (height_ - usedHeight_ < height) return std::nullopt;
        shelves_.push_back({usedHeight_, height, 0});
        usedHeight_ += height;
        best = &shelves_.back();
    }
    const PackedRect placed{best->used, best->y, width, height};
    best->used += width;
    return placed;
}

}  // namespace hex
