#pragma once
// A broad-phase grid together with the proxies its item ids index: a query visits the proxies
// whose bounds meet the box, skipping the ones whose collider has left the world.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/SpatialGrid.h"

namespace hex {

struct ProxyGrid {
    const SpatialGrid& grid;
    const std::vector<ColliderProxy>& proxies;

    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const {
        grid.Query(box, [&](int id) {
            const ColliderProxy& proxy = proxies[static_cast<std::size_t>(id)];
            if (proxy.collider) visit(proxy);
        });
    }
};

}  // namespace hex
