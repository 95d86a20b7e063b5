#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/SpatialGrid.h"

namespace hex {
namespace {

// Every query visits exactly the items whose bounds meet it, once each, whether the items sit in
// one play area (cells addressed directly) or far apart (cells hashed), with a ground-sized
// item among them.
TEST(SpatialGrid, QueriesFindEachOverlappingItemExactlyOnce) {
    struct Layout {
        const char* what;
        float spread;     // items lie within this many units of the origin...
        float farOffset;  // ...and every other one this far off
    };
    for (const Layout& layout : {Layout{"compact", 60.0f, 0.0f}, Layout{"far apart", 60.0f, 50000.0f}}) {
        SCOPED_TRACE(layout.what);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(-layout.spread, layout.spread);
        std::uniform_real_distribution<float> half(0.05f, 3.0f);
        std::vector<Bounds> items;
        for (int i = 0; i < 400; ++i) {
            const float offset = (i % 2) ? layout.farOffset : 0.0f;
            items.push_back({{at(random) + offset, at(random) * 0.1f, at(random)},
                             {half(random), half(random), half(random)}});
        }
        items.push_back({{0, -0.5f, 0}, {500, 0.5f, 500}});  // the ground
        SpatialGrid grid;
        for (int rebuild = 0; rebuild < 2; ++rebuild) {  // a rebuild reuses the buffers
            grid.Clear();
            for (std::size_t i = 0; i < items.size(); ++i)
                grid.Insert(static_cast<int>(i), items[i]);
            grid.Finish();
            for (int q = 0; q < 200; ++q) {
                const float offset = (q % 2) ? layout.farOffset : 0.0f;
                const Bounds query{{at(random) + offset, at(random) * 0.1f, at(random)},
                                   glm::vec3(half(random) * 2)};
                std::vector<int> found;
                grid.Query(query, [&](int id) { found.push_back(id); });
                std::vector<int> expected;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (items[i].Intersects(query)) expected.push_back(static_cast<int>(i));
                }
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected);
            }
        }
    }
}

}  // namespace
}  // namespace hex
