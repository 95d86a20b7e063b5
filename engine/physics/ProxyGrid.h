#pragma once
// A broad-phase grid together with the proxies its item ids index: a query visits the proxies
// whose bounds meet the box, skipping the ones whose collider has left the world.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/LayeredGrid.h"

namespace hex {

struct ProxyGrid {
    const LayeredGrid& grid;
    const std::vector<ColliderProxy>& proxies;

    template <class Visit>
    void Query(const Bounds& box, LayeredGrid::Mask slots, Visit&& visit) const {
        grid.Query(box, slots, [&](int id) {
            const ColliderProxy& proxy = proxies[static_cast<std::size_t>(id)];
            if (proxy.collider) visit(proxy);
        });
    }
};

}  // namespace hex
