/*
 * Turns world positions into hexagonal cells and back, making a cell the first time something asks
 * for it. A query computes a column and row, packs them into one key and probes the slot table; on
 * a miss the cell is appended to its column, which owns it, and then indexed. The table holds
 * plain pointers into the columns, so code that drops cells must reset or rebuild it before the
 * next lookup. Rings, neighbours and distances work on indices, which are recovered from a cell's
 * centre point when a cell is passed in.
 */
#include "game/World/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Math.h"

namespace hexgame {

namespace {

// Testing the bit works for negative columns too, where num % 2 gives -1 rather than 1.
bool IsOdd(int num) {
    return (num & 1) != 0;
}

// Index steps wrap instead of overflowing: a position far outside any playable range saturates to
// the int limits, and its neighbours must still be computable.
int Step(int value, int delta) {
    // The sum is made unsigned, where wrapping is defined: one step up from the largest int gives
    // the smallest.
    return static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

constexpr std::size_t kFirstSlotCount = 64;

// Fibonacci hashing, folded so the low bits (the slot) depend on both halves of the key.
std::size_t SlotHash(std::uint64_t key) {
    // The low bits of the product depend only on the low bits of the key, which are the row.
    // Without the fold, cells of one row in different columns would all start probing at the same
    // slot.
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

// hex::RoundToInt for the small values of lattice coordinates, without the library floor it
// calls (a function call on baseline x86-64): adding and taking away 1.5 * 2^23 leaves a float
// below 2^22 in magnitude rounded to a whole number, ties to even, exactly as RoundToInt rounds.
int RoundIndex(float value) {
    // Within the limit the sum stays between 2^23 and 2^24, where neighbouring floats are exactly
    // 1 apart, so the addition itself does the rounding: 2.5 becomes 12582914 and then 2. The
    // factor 1.5 leaves room for negative values. Floating-point options that let the compiler
    // reorder the sum would cancel the shift and lose the rounding.
    constexpr float kShift = 12582912.0f;
    if (!(std::fabs(value) < 4194304.0f)) return hex::RoundToInt(value);  // large, or not a number
    return static_cast<int>((value + kShift) - kShift);
}

int SaturateToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// Cell (1, 2) lies in an odd column, so its row counts as 2.5 and its centre is x = 6, z = 20 *
// Sin60, about 17.32.
glm::vec3 Battlefield::Index2Vector3(int Xindex, int Yindex) {
    const float x = static_cast<float>(Xindex) * kColumnPitch;
    const float row = IsOdd(Xindex) ? static_cast<float>(Yindex) + YIndexOffset : static_cast<float>(Yindex);
    const float z = (row * 8.0f) * Sin60;
    return {x, 0.0f, z};
}

Battlefield::Index Battlefield::Vector32Index(const glm::vec3& LatticePoint) const {
    // The column must be settled first, because its parity decides whether the half-row shift
    // comes off. For x = 7, z = 10 the column is 1 (from 1.17) and the row is 1.44 - 0.5 = 0.94,
    // rounded to 1.
    const int Xindex = RoundIndex(LatticePoint.x / kColumnPitch);
    float row = LatticePoint.z / kRowPitch;
    if (IsOdd(Xindex)) row = row - YIndexOffset;
    return {Xindex, RoundIndex(row)};
}

Battlefield::Index Battlefield::Vector32Index(const Lattice& lattice) const {
    return Vector32Index(lattice.point);
}

std::uint64_t Battlefield::PackIndex(int Xindex, int Yindex) {
    // Both halves pass through 32-bit unsigned, so a negative row cannot spread its sign bits over
    // the column half.
    return (std::uint64_t{static_cast<std::uint32_t>(Xindex)} << 32) | static_cast<std::uint32_t>(Yindex);
}

Lattice* Battlefield::GetByIndex(int x, int y) {
    const std::uint64_t key = PackIndex(x, y);
    if (Lattice* found = FindCell(key)) return found;
    return CreateCell(x, y, key);
}

Lattice* Battlefield::FindCell(std::uint64_t key) const {
    if (cellSlots_.empty()) return nullptr;
    const std::size_t mask = cellSlots_.size() - 1;
    // The search ends because the table is at most half full, so an empty slot always turns up.
    // Stopping at the first empty one is right only while no single slot is ever emptied; removals
    // go through a full rebuild.
    for (std::size_t at = SlotHash(key) & mask;; at = (at + 1) & mask) {
        const CellSlot& slot = cellSlots_[at];
        if (!slot.cell) return nullptr;
        if (slot.key == key) return slot.cell;
    }
}

// The key must not be in the table yet: nothing here looks for a duplicate, and a second cell
// would split the state of one place.
Lattice* Battlefield::CreateCell(int Xindex, int Yindex, std::uint64_t key) {
    Column& column = Lattices_2Dict.GetOrAdd(Xindex);
    column.emplace_back(Yindex, std::make_unique<Lattice>(Index2Vector3(Xindex, Yindex)));
    Lattice* cell = column.back().second.get();
    IndexCell(key, cell);
    return cell;
}

void Battlefield::IndexCell(std::uint64_t key, Lattice* cell) {
    // Growth comes before the mask is taken, since it changes the table size. With 64 slots the
    // 33rd cell triggers it (66 > 64); an empty table gets its first slots the same way.
    if ((cellCount_ + 1) * 2 > cellSlots_.size()) GrowCellSlots();
    const std::size_t mask = cellSlots_.size() - 1;
    std::size_t at = SlotHash(key) & mask;
    while (cellSlots_[at].cell)
        at = (at + 1) & mask;
    cellSlots_[at] = {key, cell};
    ++cellCount_;
}

void Battlefield::GrowCellSlots() {
    std::vector<CellSlot> old = std::move(cellSlots_);
    cellSlots_.assign(old.empty() ? kFirstSlotCount : old.size() * 2, CellSlot{});
    // IndexCell counts every cell again, so the count restarts at zero. The doubled table has room
    // for all the old cells, so these calls do not grow it again.
    cellCount_ = 0;
    for (const CellSlot& slot : old) {
        if (slot.cell) IndexCell(slot.key, slot.cell);
    }
}

template <class Visit>
void Battlefield::WalkRing(const Lattice& centerLattice, int Radius, Visit&& visit) {
    using Side = Index (*)(int, int);
    // The walk starts on the right-top corner, and each side takes Radius steps in one direction,
    // so the last step returns to that corner. Around (0, 0) with radius 1 it starts at (1, 0) and
    // visits (0, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0).
    static constexpr Side kSides[] = {&getLeftTopIndex,     &getLeftBottomIndex, &getBottomIndex,
                                      &getRightBottomIndex, &getRightTopIndex,   &getTopIndex};
    const auto [c, r] = Vector32Index(centerLattice);
    // Radius right-top steps from the centre: every two steps climb one row, and from an odd
    // column an odd count climbs one more.
    const int corner = (IsOdd(c) && IsOdd(Radius)) ? 1 : 0;
    Index at{Step(c, Radius), Step(r, Radius / 2 + corner)};
    for (Side side : kSides) {
        for (int step = 0; step < Radius; ++step) {
            at = side(at.first, at.second);
            visit(GetByIndex(at));
        }
    }
}

Lattice* Battlefield::getLatticeByVector3(const glm::vec3& pointNow) {
    Lattice* candidate = GetByIndex(Vector32Index(pointNow));
    // The square first: the common case needs no square root (and the root of a square within
    // the limit is within it too, so the answer is the same).
    if (hex::SqrMagnitude(candidate->point - pointNow) <= GridLenght * GridLenght) return candidate;
    // Rounding column and row picks a rectangle, whose corners reach about 4.58 from the centre.
    // The point x = 3, z = 3.4 gets candidate (0, 0) at distance 4.53, but ring cell (1, 0) is
    // only 3.0 away and wins.
    const float distance = hex::Distance(candidate->point, pointNow);
    if (distance <= GridLenght) return candidate;

    Lattice* best = candidate;
    float bestDistance = distance;
    WalkRing(*candidate, 1, [&](Lattice* cell) {
        const float cellDistance = hex::Distance(cell->point, pointNow);
        if (cellDistance <= bestDistance) {
            best = cell;
            bestDistance = cellDistance;
        }
    });
    return best;
}

std::vector<Lattice*> Battlefield::GetRing(Lattice& centerLattice, int Radius) {
    std::vector<Lattice*> ring;
    GetRing(centerLattice, Radius, ring);
    return ring;
}

void Battlefield::GetRing(Lattice& centerLattice, int Radius, std::vector<Lattice*>& ring) {
    ring.clear();
    // WalkRing would visit nothing for radius 0, so the centre is added here.
    if (Radius == 0) {
        ring.push_back(&centerLattice);
        return;
    }
    if (Radius < 1) return;
    ring.reserve(static_cast<std::size_t>(Radius) * 6);
    WalkRing(centerLattice, Radius, [&](Lattice* cell) { ring.push_back(cell); });
}

int Battlefield::GetDistance(const Lattice& from, const Lattice& to) const {
    return GetDistance(Vector32Index(from), Vector32Index(to));
}

int Battlefield::GetDistance(Index from, Index to) {
    const auto [c1, r1] = from;
    const auto [c2, r2] = to;
    // Wide arithmetic: indices near the int limits must not overflow.
    const std::int64_t dx = std::llabs(std::int64_t{c1} - c2);
    const std::int64_t dy = std::llabs(std::int64_t{r1} - r2);
    // Columns of different parity take this branch: (0, 0) to (3, 2) gives 3 + 2 - 1 = 4.
    if (IsOdd(c1 ^ c2)) return SaturateToInt(dx + dy - 1);
    // About a quarter of the column distance is taken off the row distance, and only a remainder
    // of 1 or more counts. (0, 0) to (4, 3) has q = 1, e = 2 and gives 6; (0, 0) to (6, 1) has q =
    // 2, e = -1 and gives 6.
    const std::int64_t q = hex::RoundToInt(static_cast<float>(dx) * 0.25f);
    const std::int64_t e = dy - q;
    return SaturateToInt(e >= 1 ? dx + e : dx);
}

std::vector<glm::vec2> Battlefield::GetAllIndex() const {
    std::vector<glm::vec2> indices;
    indices.reserve(cellCount_);
    for (const auto& [x, column] : Lattices_2Dict) {
        for (const auto& [y, cell] : column) {
            indices.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return indices;
}

void Battlefield::ClearAllLattice() {
    // Purging before this clear's cells are added means only cells from earlier clears are freed.
    if (retired_.size() > kRetiredCellLimit) retired_.clear();
    for (auto& [x, column] : Lattices_2Dict) {
        for (auto& [y, cell] : column) {
            cell->Dispose();
            retired_.push_back(std::move(cell));
        }
        column.clear();
    }
    Lattices_2Dict.Clear();
    // The table keeps its size, so refilling the field to a similar count needs no growth.
    cellSlots_.assign(cellSlots_.size(), CellSlot{});
    cellCount_ = 0;
}

void Battlefield::ForgetCellsBeyond(const Lattice& centre, int radius) {
    const Index at = Vector32Index(centre);
    // The predicate also disposes the cell, which is sound because remove_if calls it exactly once
    // per element.
    const auto isFar = [&](const Column::value_type& entry) {
        if (GetDistance(Vector32Index(*entry.second), at) <= radius) return false;
        entry.second->Dispose();
        return true;
    };
    bool forgot = false;
    for (auto& [x, column] : Lattices_2Dict) {
        const auto kept = std::remove_if(column.begin(), column.end(), isFar);
        forgot = forgot || kept != column.end();
        column.erase(kept, column.end());
    }
    // If nothing was dropped, the slot table is still valid. Otherwise it points at freed cells
    // until ReindexCells runs, so no lookup may come in between.
    if (!forgot) return;
    OrderedMap<int, Column> columns;
    for (auto& [x, column] : Lattices_2Dict) {
        // Emptied columns are left out, so a column visited again later takes its place at the end
        // of the creation order.
        if (!column.empty()) columns.Put(x, std::move(column));
    }
    Lattices_2Dict = std::move(columns);
    ReindexCells();
}

void Battlefield::ReindexCells() {
    std::size_t count = 0;
    for (const auto& [x, column] : Lattices_2Dict)
        count += column.size();
    std::size_t slots = kFirstSlotCount;
    // Sizing up front keeps IndexCell from growing the table midway: 40 cells need 82 slots and
    // get 128. The table can also shrink here.
    while (slots < (count + 1) * 2)
        slots *= 2;
    cellSlots_.assign(slots, CellSlot{});
    cellCount_ = 0;
    for (const auto& [x, column] : Lattices_2Dict) {
        for (const auto& [y, cell] : column)
            IndexCell(PackIndex(x, y), cell.get());
    }
}

Battlefield::Index Battlefield::getTopIndex(int c, int r) {
    return {c, Step(r, 1)};
}
Battlefield::Index Battlefield::getBottomIndex(int c, int r) {
    return {c, Step(r, -1)};
}
Battlefield::Index Battlefield::getRightTopIndex(int c, int r) {
    // An odd column sits half a row higher, so its right-top neighbour is one row up, (1, 0) to
    // (2, 1), while an even column keeps the row, (0, 0) to (1, 0).
    return IsOdd(c) ? Index{Step(c, 1), Step(r, 1)} : Index{Step(c, 1), r};
}
Battlefield::Index Battlefield::getRightBottomIndex(int c, int r) {
    return IsOdd(c) ? Index{Step(c, 1), r} : Index{Step(c, 1), Step(r, -1)};
}
Battlefield::Index Battlefield::getLeftTopIndex(int c, int r) {
    return IsOdd(c) ? Index{Step(c, -1), Step(r, 1)} : Index{Step(c, -1), r};
}
Battlefield::Index Battlefield::getLeftBottomIndex(int c, int r) {
    return IsOdd(c) ? Index{Step(c, -1), r} : Index{Step(c, -1), Step(r, -1)};
}

Lattice* Battlefield::getTopLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getTopIndex(c, r));
}
Lattice* Battlefield::getRightTopLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getRightTopIndex(c, r));
}
Lattice* Battlefield::getRightBottomLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getRightBottomIndex(c, r));
}
Lattice* Battlefield::getBottomLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getBottomIndex(c, r));
}
Lattice* Battlefield::getLeftBottomLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getLeftBottomIndex(c, r));
}
Lattice* Battlefield::getLeftTopLattice(const Lattice& lattice) {
    const auto [c, r] = Vector32Index(lattice);
    return GetByIndex(getLeftTopIndex(c, r));
}

}  // namespace hexgame
