#include <gtest/gtest.h>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/visual/PrimitiveMeshes.h"
#include "tests/engine/render/SceneFixture.h"

namespace hextest {
namespace {

// The coarse copy keeps the shape: the same box, every triangle facing the way its vertices'
// normals say (winding and outward normals kept), indices in range, and fewer triangles only
// where the mesh is dense.
TEST(MeshSimplifier, CoarseCopiesKeepEachPrimitivesShapeAndFacing) {
    for (std::string_view name : hex::PrimitiveMeshes::Names()) {
        SCOPED_TRACE(std::string(name));
        const hex::Mesh& mesh = *hex::Mesh::Primitive(name);
        const hex::Mesh coarse = hex::MeshSimplifier::Coarse(mesh, 0.4f);
        const std::size_t before = mesh.indices().size() / 3;
        const std::size_t after = coarse.indices().size() / 3;
        if (hex::MeshSimplifier::IsDense(mesh)) {
            EXPECT_LT(after, before);
        }
        if (before >= 300) {
            EXPECT_LE(after * 5, before * 2) << "the round ones reach the share asked";
        }
        EXPECT_GE(after, std::min<std::size_t>(before, 12));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(coarse.bounds().min()[axis], mesh.bounds().min()[axis], 0.06f);
            EXPECT_NEAR(coarse.bounds().max()[axis], mesh.bounds().max()[axis], 0.06f);
        }
        const std::vector<glm::vec3>& p = coarse.positions();
        const std::vector<glm::vec3>& n = coarse.normals();
        ASSERT_EQ(n.size(), p.size());
        int backwards = 0;
        for (std::size_t t = 0; t + 2 < coarse.indices().size(); t += 3) {
            const std::uint32_t a = coarse.indices()[t], b = coarse.indices()[t + 1],
                                c = coarse.indices()[t + 2];
            ASSERT_LT(std::max({a, b, c}), p.size());
            const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
            if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) ++backwards;
        }
        EXPECT_EQ(backwards, 0);
    }
}

TEST(MeshSimplifier, HardEdgesStayHard) {
    const hex::Mesh coarse = hex::MeshSimplifier::Clustered(*hex::Mesh::Primitive("cube"), 0.25f);
    EXPECT_EQ(coarse.indices().size(), 36u);
    for (const glm::vec3& normal : coarse.normals())
        EXPECT_NEAR(std::max({std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)}), 1.0f, 1e-5f);
}

class SceneLodTest : public SceneFixture {};

// A dense mesh is drawn coarser the narrower it is on the screen, in full when it fills much of
// it; a round one's shadow is a blob (one quad) at any size.
TEST_F(SceneLodTest, DenseMeshesDrawnSmallUseCoarseCopies) {
    const hex::Mesh& sphere = *hex::Mesh::Primitive("sphere");
    auto triangles = [&](int level) {
        return static_cast<int>(hex::GpuMeshCache::CoarseCopy(sphere, level).indices().size() / 3);
    };
    for (int level = 1; level < hex::GpuMeshCache::kDetailLevels; ++level)
        ASSERT_LT(triangles(level), triangles(level - 1)) << level;
    PlaceCamera({0.0f, 0.0f, -10.0f}, glm::vec3(0.0f));
    struct Case {
        float scale;
        int level;
        bool covers;  // the centre pixel, and a shadow wide enough to draw
    };
    // At 10 units the sphere is about a ninth of its scale of the screen's height across; the
    // smallest is a speck of about a pixel.
    for (const Case& c :
         {Case{0.07f, 3, false}, Case{0.3f, 2, true}, Case{1.2f, 1, true}, Case{4.0f, 0, true}}) {
        hex::MeshRenderer& ball =
            AddMesh("sphere", glm::vec3(0.0f), glm::vec3(c.scale), MakeMaterial(hex::Color::red));
        const Rgb centre = Centre(Draw());
        if (c.covers) EXPECT_GT(centre.r, 100) << c.scale;  // the background has r = 51
        EXPECT_EQ(renderer.stats().drawCalls, c.covers ? 2 : 1) << c.scale;
        EXPECT_EQ(renderer.stats().triangles, triangles(c.level) + (c.covers ? 2 : 0)) << c.scale;
        scene.DestroyImmediate(&ball.gameObject());
    }
}

// The coarse copies of the round primitives are the primitives cut with fewer segments: the same
// box, and at each level fewer triangles than at the one before.
TEST(GpuMeshCache, RoundPrimitivesAreCutWithFewerSegments) {
    for (std::string_view name : {"sphere", "cylinder", "capsule", "cone"}) {
        SCOPED_TRACE(std::string(name));
        const hex::Mesh& mesh = *hex::Mesh::Primitive(name);
        std::size_t before = mesh.indices().size();
        for (int level = 1; level < hex::GpuMeshCache::kDetailLevels; ++level) {
            const hex::Mesh copy = hex::GpuMeshCache::CoarseCopy(mesh, level);
            EXPECT_LT(copy.indices().size(), before) << level;
            before = copy.indices().size();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(copy.bounds().max()[axis], mesh.bounds().max()[axis], 1e-5f) << level;
                EXPECT_NEAR(copy.bounds().min()[axis], mesh.bounds().min()[axis], 1e-5f) << level;
            }
        }
    }
}

}  // namespace
}  // namespace hextest
