#pragma once
// The broad phase's grid split by what a trigger pair can be made of: one grid holds the solid
// colliders of every layer, and one grid per layer holds that layer's triggers. A query names the
// grids it wants, so a trigger looking for the layers it pairs with never walks past the others
// (an enemy's kill trigger does not visit the crowd of enemy triggers around it), and the
// contacts of rigid bodies walk the solid grid alone, in the order its colliders were filed.
// A grid is built when it is first queried after Finish(): one nobody asks about (the moving
// solids, when no trigger moves) costs only its inserts.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Layers.h"
#include "engine/physics/SpatialGrid.h"

namespace hex {

class LayeredGrid {
  public:
    using Mask = std::uint64_t;
    static constexpr int kSlots = 1 + Layers::kCount;
    static constexpr Mask kSolids = 1;
    static constexpr Mask kAll = (Mask{1} << kSlots) - 1;

    static int SlotOf(int layer, bool isTrigger) { return isTrigger ? 1 + layer : 0; }
    // The trigger grids of the layers in layerMask.
    static Mask TriggersOf(std::uint32_t layerMask) { return Mask{layerMask} << 1; }

    void Clear() {
        for (Mask m = used_; m; m &= m - 1)
            grids_[static_cast<std::size_t>(std::countr_zero(m))].Clear();
        used_ = 0;
        unbuilt_ = 0;
    }
    void Insert(int slot, int item, const Bounds& bounds) {
        grids_[static_cast<std::size_t>(slot)].Insert(item, bounds);
        used_ |= Mask{1} << slot;
    }
    // Every insert is in: the grids may be queried.
    void Finish() { unbuilt_ = used_; }

    // Calls visit(item) for each item of the grids in slots whose bounds meet the box.
    template <class Visit>
    void Query(const Bounds& box, Mask slots, Visit&& visit) const {
        for (Mask m = slots & used_; m; m &= m - 1) {
            const int slot = std::countr_zero(m);
            SpatialGrid& grid = grids_[static_cast<std::size_t>(slot)];
            if (unbuilt_ & (Mask{1} << slot)) {
                grid.Finish();
                unbuilt_ &= ~(Mask{1} << slot);
            }
            grid.Query(box, visit);
        }
    }

  private:
    // Built on demand by queries.
    mutable std::array<SpatialGrid, kSlots> grids_;
    Mask used_ = 0;
    mutable Mask unbuilt_ = 0;
};

}  // namespace hex
