#pragma once
// Packs rectangles into a fixed area in rows ("shelves"): each rectangle goes on the shelf whose
// height wastes least, or opens a new shelf below the last one. Fast, and good enough for icons
// and glyphs whose heights repeat. Sizes are taken as given: callers add their own gaps.
#include <optional>
#include <vector>

namespace hex {

struct PackedRect {
    int x = 0;
    int y = 0;  // from the top of the area
    int width = 0;
    int height = 0;
};

class ShelfPacker {
  public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a width x height rectangle goes, or nullopt when the area has no room for it.
    std::optional<PackedRect> Insert(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The rows taken so far (the bottom of the lowest shelf).
    int usedHeight() const { return usedHeight_; }

  private:
    struct Shelf {
        int y;
        int height;
        int used;
    };

    int width_;
    int height_;
    int usedHeight_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace hex
