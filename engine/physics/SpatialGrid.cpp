/*
 * Builds the grid's cell lists in three stages: Clear, then Insert for each item, then one Finish
 * before querying. Finish works out the cells, sizes the flat array from the total and picks
 * direct or hashed addressing. Both builders count first and fill second, walking the items in the
 * same order. Clear must come before each new build, because filing adds to the oversized list and
 * the reference total.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace hex {
namespace {

// Direct addressing is used while the occupied box has at most this many cells per item (or
// kMinDenseCells): the zeroing it costs stays in proportion to the items.
constexpr std::int64_t kDenseCellsPerItem = 8;
constexpr std::int64_t kMinDenseCells = 4096;

// Sized buffers grow with headroom, so a world that fluctuates around its working size stops
// reallocating once it has seen its peak.
template <class T>
void ReserveWithHeadroom(std::vector<T>& buffer, std::size_t size) {
    if (size > buffer.capacity()) buffer.reserve(size + size / 2);
}

// A power of two lets slotMask_ wrap an index with a bitwise and. The minimum is 16; 40 gives 64.
std::uint32_t NextPowerOfTwo(std::size_t value) {
    std::uint32_t result = 16;
    while (result < value)
        result <<= 1;
    return result;
}

}  // namespace

// The negated case also catches NaN, which falls back to the default size. cellSize_ is declared
// before inverseCellSize_, so the division sees the corrected value.
SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : kDefaultCellSize), inverseCellSize_(1.0 / cellSize_) {}

void SpatialGrid::Clear() {
    items_.clear();
    oversized_.clear();
    cellItems_.clear();
    cellReferences_ = 0;
    // The box starts inside out, so the first filed item sets both corners, and with none filed
    // CellCount gives 0.
    occupiedLow_ = glm::ivec3(kCoordinateLimit);
    occupiedHigh_ = glm::ivec3(-kCoordinateLimit);
    dense_ = true;
    denseSize_ = glm::ivec3(0);
    cellEnds_.clear();
}

void SpatialGrid::Insert(int id, const Bounds& bounds) {
    Item& item = items_.emplace_back();
    item.min = bounds.min();
    item.max = bounds.max();
    item.id = id;
}

void SpatialGrid::FileItems() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.low = CellOf(item.min);
        item.high = CellOf(item.max);
        const std::int64_t cells = CellCount(item.low, item.high);
        // An item of 4 x 4 x 4 cells (64) is still filed by cell; 5 x 4 x 4 (80) is not. Skipping
        // it before the box grows keeps one huge item from forcing the hashed layout.
        item.oversized = cells > kMaxCellsPerItem;
        if (item.oversized) {
            oversized_.push_back(static_cast<int>(i));
            continue;
        }
        cellReferences_ += static_cast<std::size_t>(cells);
        occupiedLow_ = glm::min(occupiedLow_, item.low);
        occupiedHigh_ = glm::max(occupiedHigh_, item.high);
    }
}

void SpatialGrid::Finish() {
    FileItems();
    ReserveWithHeadroom(cellItems_, cellReferences_);
    cellItems_.resize(cellReferences_);
    const std::int64_t cells = CellCount(occupiedLow_, occupiedHigh_);
    // 100 items allow 4096 cells, the floor; 1000 items allow 8000.
    dense_ = cells <= std::max(kMinDenseCells, kDenseCellsPerItem * static_cast<std::int64_t>(items_.size()));
    if (dense_) {
        BuildDense();
    } else {
        BuildHashed();
    }
}

void SpatialGrid::BuildDense() {
    denseSize_ = glm::max(occupiedHigh_ - occupiedLow_ + 1, glm::ivec3(0));
    const auto cells = static_cast<std::size_t>(CellCount(occupiedLow_, occupiedHigh_));
    ReserveWithHeadroom(cellEnds_, cells);
    cellEnds_.assign(cells, 0);
    const auto eachCell = [this](const Item& item, auto&& act) {
        // Local copies: the compiler cannot tell the counters written below from these.
        const glm::ivec3 low = item.low - occupiedLow_;
        const glm::ivec3 high = item.high - occupiedLow_;
        // z runs fastest, and the layout must match DenseIndex. For a 2 x 3 x 4 box the strides
        // are 12 and 4, so cell (1, 2, 3) is 12 + 8 + 3 = 23, the last of 24.
        const int strideX = denseSize_.y * denseSize_.z;
        const int strideY = denseSize_.z;
        for (int x = low.x; x <= high.x; ++x)
            for (int y = low.y; y <= high.y; ++y)
                for (int z = low.z; z <= high.z; ++z)
                    act(static_cast<std::uint32_t>(x * strideX + y * strideY + z));
    };
    for (const Item& item : items_) {
        if (!item.oversized) eachCell(item, [this](std::uint32_t cell) { ++cellEnds_[cell]; });
    }
    // Turn counts into starts; filling then moves each start to its cell's end.
    std::uint32_t next = 0;
    // Counts 2, 0, 3 become starts 0, 2, 2, and after filling they read 2, 2, 5. Each cell's start
    // is then the previous entry, which is how CellSpan reads it.
    for (std::uint32_t& entry : cellEnds_) {
        const std::uint32_t count = entry;
        entry = next;
        next += count;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].oversized) continue;
        eachCell(items_[i], [&](std::uint32_t cell) { cellItems_[cellEnds_[cell]++] = static_cast<int>(i); });
    }
}

// Linear probing: stops at the key or at the first free slot, which it claims. A packed key uses
// 63 bits, so it cannot equal kEmptyKey.
std::uint32_t SpatialGrid::FindOrAddSlot(std::uint64_t key) {
    std::uint32_t s = SlotIndex(key);
    while (slots_[s].key != kEmptyKey && slots_[s].key != key)
        s = (s + 1) & slotMask_;
    slots_[s].key = key;
    return s;
}

void SpatialGrid::BuildHashed() {
    // There are at most cellReferences_ distinct cells, so the table is at most half full. The
    // probing loops depend on this, as a free slot is what ends a failed search.
    const std::uint32_t capacity = NextPowerOfTwo(cellReferences_ * 2);
    slots_.assign(capacity, Slot{kEmptyKey, 0, 0});
    slotMask_ = capacity - 1;
    const auto eachCell = [this](const Item& item, auto&& act) {
        const glm::ivec3 low = item.low;
        const glm::ivec3 high = item.high;
        for (int x = low.x; x <= high.x; ++x)
            for (int y = low.y; y <= high.y; ++y)
                for (int z = low.z; z <= high.z; ++z)
                    act(slots_[FindOrAddSlot(Key(x, y, z))]);
    };
    for (const Item& item : items_) {
        if (!item.oversized) eachCell(item, [](Slot& slot) { ++slot.count; });
    }
    std::uint32_t next = 0;
    for (Slot& slot : slots_) {
        slot.first = next;
        next += slot.count;
        // The count restarts as the fill position and is back at its full value after the second
        // pass. Runs lie in hash order, but Query walks cells by coordinate, so that order does
        // not reach the results.
        slot.count = 0;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].oversized) continue;
        eachCell(items_[i], [&](Slot& slot) { cellItems_[slot.first + slot.count++] = static_cast<int>(i); });
    }
}

}  // namespace hex
