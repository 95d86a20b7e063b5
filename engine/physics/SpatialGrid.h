#pragma once
// A uniform grid over world space for the broad phase. Items (indices chosen by the caller) are
// inserted with their bounds, then Finish() files them by cell; Query() visits every item whose
// bounds meet a box, each exactly once.
//
// Building is a counting sort of the items into one flat array, cell by cell: linear in the
// cells they touch. Cells are addressed directly over the box the items occupy when that box is
// compact (the usual case: a play area around the player), and through an open-addressing hash
// of their coordinates when the items are spread thin, so the grid is unbounded either way.
// An item overlapping many cells at once (the ground) goes to a short list that every query
// checks instead. Iteration follows insertion order, never hash order, so results repeat run
// to run. Buffers are kept between builds: a steady world rebuilds without allocating.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"

namespace hex {

class SpatialGrid {
  public:
    static constexpr float kDefaultCellSize = 4.0f;
    // Items covering more cells than this are kept out of the cells.
    static constexpr int kMaxCellsPerItem = 64;

    explicit SpatialGrid(float cellSize = kDefaultCellSize);

    void Clear();
    void Insert(int item, const Bounds& bounds);
    void Finish();

    std::size_t ItemCount() const { return items_.size(); }

    // Calls visit(item) for each item whose bounds intersect the box (boundaries included).
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const;

  private:
    struct Item {
        glm::vec3 min, max;
        glm::ivec3 low, high;  // cells covered
        int id;
        int oversized;
    };
    struct Slot {
        std::uint64_t key;
        std::uint32_t first;
        std::uint32_t count;
    };
    static constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};
    // Cell coordinates are packed into 21 bits each.
    static constexpr int kCoordinateLimit = (1 << 20) - 1;

    int CellCoordinate(float value) const {
        // Shifted to positive before truncating, so the conversion floors (std::floor is a library
        // call on baseline x86-64, and this is the hot loop). Double keeps every fraction exact.
        constexpr double kLimit = kCoordinateLimit;
        double cell = static_cast<double>(value) * inverseCellSize_;
        if (!(cell > -kLimit)) cell = -kLimit;  // also NaN
        if (cell > kLimit) cell = kLimit;
        return static_cast<int>(cell + kLimit) - kCoordinateLimit;
    }
    glm::ivec3 CellOf(const glm::vec3& p) const {
        return {CellCoordinate(p.x), CellCoordinate(p.y), CellCoordinate(p.z)};
    }
    static std::int64_t CellCount(const glm::ivec3& low, const glm::ivec3& high);
    static std::uint64_t Key(int x, int y, int z);
    std::uint32_t SlotIndex(std::uint64_t key) const;
    std::uint32_t FindOrAddSlot(std::uint64_t key);
    std::uint32_t DenseIndex(int x, int y, int z) const;
    // Works out each item's cells and the occupied box.
    void FileItems();
    void BuildDense();
    void BuildHashed();
    // The items filed in one cell: cellItems_[begin, end).
    bool CellSpan(int x, int y, int z, std::uint32_t& begin, std::uint32_t& end) const;
    static bool Meets(const Item& item, const glm::vec3& min, const glm::vec3& max);

    float cellSize_;
    double inverseCellSize_;
    std::vector<Item> items_;
    std::vector<int> oversized_;  // indices into items_
    std::vector<int> cellItems_;  // indices into items_, cell by cell
    std::size_t cellReferences_ = 0;
    glm::ivec3 occupiedLow_{0}, occupiedHigh_{-1};
    glm::ivec3 denseSize_{0};
    bool dense_ = true;
    // Dense mode: the end of each cell's run in cellItems_ (its start is the previous end).
    std::vector<std::uint32_t> cellEnds_;
    // Hashed mode.
    std::vector<Slot> slots_;
    std::uint32_t slotMask_ = 0;
};

// Inline: every query of every step runs through these.
inline std::int64_t SpatialGrid::CellCount(const glm::ivec3& low, const glm::ivec3& high) {
    if (high.x < low.x || high.y < low.y || high.z < low.z) return 0;
    return std::int64_t{high.x - low.x + 1} * (high.y - low.y + 1) * (high.z - low.z + 1);
}

inline std::uint64_t SpatialGrid::Key(int x, int y, int z) {
    const auto pack = [](int v) { return static_cast<std::uint64_t>(v + kCoordinateLimit) & 0x1FFFFF; };
    return (pack(x) << 42) | (pack(y) << 21) | pack(z);
}

inline std::uint32_t SpatialGrid::SlotIndex(std::uint64_t key) const {
    // Mix every bit of all three coordinates into the low bits (a lattice of cells hashed by a
    // plain multiply clusters badly under linear probing).
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<std::uint32_t>(key) & slotMask_;
}

inline bool SpatialGrid::Meets(const Item& item, const glm::vec3& min, const glm::vec3& max) {
    return item.min.x <= max.x && item.max.x >= min.x && item.min.y <= max.y && item.max.y >= min.y &&
           item.min.z <= max.z && item.max.z >= min.z;
}

inline std::uint32_t SpatialGrid::DenseIndex(int x, int y, int z) const {
    return static_cast<std::uint32_t>(
        ((x - occupiedLow_.x) * denseSize_.y + (y - occupiedLow_.y)) * denseSize_.z + (z - occupiedLow_.z));
}

inline bool SpatialGrid::CellSpan(int x, int y, int z, std::uint32_t& begin, std::uint32_t& end) const {
    if (dense_) {
        const std::uint32_t cell = DenseIndex(x, y, z);
        begin = cell == 0 ? 0 : cellEnds_[cell - 1];
        end = cellEnds_[cell];
        return begin != end;
    }
    std::uint32_t s = SlotIndex(Key(x, y, z));
    const std::uint64_t key = Key(x, y, z);
    while (slots_[s].key != kEmptyKey) {
        if (slots_[s].key == key) {
            begin = slots_[s].first;
            end = begin + slots_[s].count;
            return true;
        }
        s = (s + 1) & slotMask_;
    }
    return false;
}

template <class Visit>
void SpatialGrid::Query(const Bounds& box, Visit&& visit) const {
    if (items_.empty()) return;
    const glm::vec3 min = box.min();
    const glm::vec3 max = box.max();
    for (int index : oversized_) {
        if (Meets(items_[index], min, max)) visit(items_[index].id);
    }
    const glm::ivec3 low = CellOf(min);
    const glm::ivec3 high = CellOf(max);
    if (CellCount(low, high) > static_cast<std::int64_t>(items_.size())) {
        // A query wider than the world's population: walking the items is cheaper.
        for (const Item& item : items_) {
            if (!item.oversized && Meets(item, min, max)) visit(item.id);
        }
        return;
    }
    const glm::ivec3 from = glm::max(low, occupiedLow_);
    const glm::ivec3 to = glm::min(high, occupiedHigh_);
    for (int x = from.x; x <= to.x; ++x) {
        for (int y = from.y; y <= to.y; ++y) {
            for (int z = from.z; z <= to.z; ++z) {
                std::uint32_t begin, end;
                if (!CellSpan(x, y, z, begin, end)) continue;
                for (std::uint32_t i = begin; i < end; ++i) {
                    const Item& item = items_[static_cast<std::size_t>(cellItems_[i])];
                    if (!Meets(item, min, max)) continue;
                    // Report the item only in the cell holding the low corner of the overlap,
                    // which both it and the query cover: once per item.
                    const glm::ivec3 owner = glm::max(low, item.low);
                    if (owner.x == x && owner.y == y && owner.z == z) visit(item.id);
                }
            }
        }
    }
}

}  // namespace hex
