#pragma once
// The unbounded hexagonal lattice in the x-z plane: flat-topped cells of circumradius 4, columns
// along +x (pitch 6), rows along +z (pitch 8 * Sin60), odd columns shifted half a row up (+z).
// Column parity is the lowest bit of the two's-complement index, so -1 is odd and -2 even.
//
// Cells are created on first touch by any query and owned here until ClearAllLattice. Every
// number below is single precision in a fixed order of operations: cell assignment feeds object
// registration, the snake's current cell and saved maps, so the results must match bit for bit
// on every build. Rounding to an index is half to even (2.5 -> 2), on the float operand.
//
// Storage: Lattices_2Dict maps each column to its cells, both levels in creation order
// (GetAllIndex and clearing follow it, never hash order). Lookups of existing cells go through a
// flat open-addressing table keyed by the packed index instead: one probe, no pointer chasing,
// which is what the per-step head lookup needs. Cells live behind unique pointers, so handed-out
// addresses stay put while either structure grows. Cleared cells are retired rather than freed at
// once: a holder still comparing an old cell against new ones must never meet a new cell at the
// old address. Forgotten cells (far from the head, see ForgetCellsBeyond) are freed at once: only
// the world's records refer to them, and it drops those first.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/Framework/OrderedMap.h"
#include "game/Framework/Singleton.h"
#include "game/World/Lattice.h"

namespace hexgame {

class Battlefield : public Singleton<Battlefield> {
  public:
    // (Xindex, Yindex): column along +x, row along +z.
    using Index = std::pair<int, int>;

    // Circumradius of a cell (centre to corner), also its side length.
    static constexpr float GridLenght = 4.0f;
    // Not the exact sine of 60 degrees: the lattice is defined with this value.
    static constexpr float Sin60 = 0.866025f;
    // Half-row shift of odd columns.
    static constexpr float YIndexOffset = 0.5f;
    // Column pitch along x (1.5 * GridLenght) and row pitch along z (8 * Sin60, 6.928199768...).
    static constexpr float kColumnPitch = 6.0f;
    static constexpr float kRowPitch = 6.928199768066406f;

    // Retired cells beyond this many are freed at the next clear (those of the latest clear are
    // always kept), bounding memory over endless restarts.
    static constexpr std::size_t kRetiredCellLimit = 1u << 16;

    Battlefield() = default;

    // Nothing to prepare: cells appear on demand.
    void Init() {}

    // Candidate index of a world position (y ignored); the cell it names may not be the nearest.
    Index Vector32Index(const glm::vec3& LatticePoint) const;
    Index Vector32Index(const Lattice& lattice) const;

    // The cell at the index, created when missing. Never absent.
    Lattice* GetByIndex(int x, int y);
    // The cell a world position belongs to. Within GridLenght of the candidate's centre that is
    // the candidate, even when a neighbour's centre is nearer; otherwise the nearest of the
    // candidate and its ring (ties go to the later ring cell). Allocates nothing.
    Lattice* getLatticeByVector3(const glm::vec3& pointNow);
    // The 6 * Radius cells exactly Radius steps away, starting one left-top step from the
    // right-top corner and walking left-top, left-bottom, bottom, right-bottom, right-top, top;
    // the corner is last. Radius 0 gives the centre alone, a negative radius nothing.
    std::vector<Lattice*> GetRing(Lattice& centerLattice, int Radius);
    // The same into ring (cleared first), so a caller that keeps the buffer allocates nothing.
    void GetRing(Lattice& centerLattice, int Radius, std::vector<Lattice*>& ring);
    // The battlefield's cell distance. Not a step count: (0,0)-(1,0) is 0, (0,0)-(2,1) is 3.
    int GetDistance(const Lattice& from, const Lattice& to) const;
    static int GetDistance(Index from, Index to);
    // (Xindex, Yindex) of every existing cell, column by column, each in creation order.
    std::vector<glm::vec2> GetAllIndex() const;
    // Disposes and drops every cell; later queries create new cell objects.
    void ClearAllLattice();
    // Disposes and frees every cell farther than radius (GetDistance) from the centre; the rest
    // keep their order. A later query there creates a new, uninitialised cell.
    void ForgetCellsBeyond(const Lattice& centre, int radius);

    // Neighbour indices; the result depends on the parity of c.
    static Index getTopIndex(int c, int r);
    static Index getRightTopIndex(int c, int r);
    static Index getRightBottomIndex(int c, int r);
    static Index getBottomIndex(int c, int r);
    static Index getLeftBottomIndex(int c, int r);
    static Index getLeftTopIndex(int c, int r);

    Lattice* getTopLattice(const Lattice& lattice);
    Lattice* getRightTopLattice(const Lattice& lattice);
    Lattice* getRightBottomLattice(const Lattice& lattice);
    Lattice* getBottomLattice(const Lattice& lattice);
    Lattice* getLeftBottomLattice(const Lattice& lattice);
    Lattice* getLeftTopLattice(const Lattice& lattice);

    // True for even numbers (negative ones included).
    static bool isDual(int num) { return (num & 1) == 0; }

  private:
    // The cells of one column as (Yindex, cell), in creation order.
    using Column = std::vector<std::pair<int, std::unique_ptr<Lattice>>>;
    struct CellSlot {
        std::uint64_t key = 0;
        Lattice* cell = nullptr;  // null: empty slot
    };

    static glm::vec3 Index2Vector3(int Xindex, int Yindex);
    static std::uint64_t PackIndex(int Xindex, int Yindex);
    // Visits the ring cells in ring order, creating them; radius must be at least 1.
    template <class Visit>
    void WalkRing(const Lattice& centerLattice, int Radius, Visit&& visit);
    Lattice* GetByIndex(Index index) { return GetByIndex(index.first, index.second); }
    Lattice* FindCell(std::uint64_t key) const;
    Lattice* CreateCell(int Xindex, int Yindex, std::uint64_t key);
    void IndexCell(std::uint64_t key, Lattice* cell);
    void GrowCellSlots();
    // A table sized for the cells there are now, every cell indexed again.
    void ReindexCells();

    OrderedMap<int, Column> Lattices_2Dict;
    // Open addressing with linear probing; power-of-two size, at most half full.
    std::vector<CellSlot> cellSlots_;
    std::size_t cellCount_ = 0;
    std::vector<std::unique_ptr<Lattice>> retired_;
};

}  // namespace hexgame
