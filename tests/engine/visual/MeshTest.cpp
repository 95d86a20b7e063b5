/*
 * Checks the built-in primitive meshes, the meshes read from JSON content, and the cube that
 * stands in for one that cannot be used. Primitives are looked up by name and shared, so some
 * checks compare pointers. A mesh reaches a renderer either through a template or through SetMesh,
 * and both paths log an error and fall back to the cube.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ContentFixture.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/PrimitiveMeshes.h"

namespace hex {
namespace {

class MeshTest : public hextest::ContentFixture {};

struct PrimitiveCase {
    const char* name;
    glm::vec3 size;
};

TEST_F(MeshTest, PrimitivesHaveTheirDocumentedSizeAndFaceOutward) {
    // Sizes are full extents. The hexagon is 2 wide from corner to corner and the root of 3, about
    // 1.73, between opposite flat sides.
    const PrimitiveCase cases[] = {
        {"cube", {1, 1, 1}},
        {"sphere", {1, 1, 1}},
        {"cylinder", {1, 2, 1}},
        {"capsule", {1, 2, 1}},
        {"cone", {1, 1, 1}},
        {"plane", {1, 0, 1}},
        {"hexagon", {2, 1, std::sqrt(3.0f)}},
    };
    // Ties the table to the registered names, so a new primitive without a row here fails the
    // test.
    ASSERT_EQ(std::size(cases), PrimitiveMeshes::Names().size());
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Mesh> mesh = Mesh::Primitive(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_NEAR(glm::length(mesh->bounds().size() - c.size), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-4f);
        ASSERT_EQ(mesh->normals().size(), mesh->positions().size());
        ASSERT_FALSE(mesh->indices().empty());
        ASSERT_EQ(mesh->indices().size() % 3, 0u);
        const auto& p = mesh->positions();
        const auto& idx = mesh->indices();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // Checked before the positions are read, since an index past the end would read
            // outside the vector.
            ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), p.size());
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. A triangle without area gives zero, which fails the strict
            // comparisons below as well.
            const glm::vec3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            const glm::vec3 centroid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
            // For a convex shape centred on the origin, the way from the origin to a triangle's
            // centroid leads outward. The plane contains the origin, so its centroids would give a
            // dot product of 0, and up is used instead.
            const glm::vec3 outward = std::string_view(c.name) == "plane" ? glm::vec3(0, 1, 0) : centroid;
            ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3 << " faces inward";
            ASSERT_GT(glm::dot(face, mesh->normals()[idx[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Primitive("Cube"), Mesh::Primitive("cube")) << "names are case-insensitive and cached";
    EXPECT_EQ(Mesh::Primitive("torus"), nullptr);
}

TEST_F(MeshTest, AnUnknownMeshIsLoggedWithTheTemplateAndDrawnAsACube) {
    Write("Prefab/Odd.json", R"({"components": [{"type": "MeshRenderer", "mesh": "boulder"}]})");
    const GameObject* prototype = Resources::LoadTemplate("Prefab/Odd");
    ASSERT_NE(prototype, nullptr);
    // The error is logged while the template loads, before anything is instantiated, and the
    // template stays usable.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Odd"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"boulder\""));
    auto* renderer = scene.Instantiate(*prototype)->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->meshName(), "cube");
    // The same address, so the fallback is the shared cube and not a copy.
    EXPECT_EQ(&renderer->mesh(), Mesh::Primitive("cube").get());
}

TEST_F(MeshTest, MeshFilesLoadAndBadOnesFallBackToACube) {
    Write("Meshes/Tri.json", R"({"vertices": [0, 0, 0, 2, 0, 0, 0, 0, 4], "indices": [0, 2, 1]})");
    Write("Meshes/Broken.json", R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "indices": [0, 1, 7]})");
    auto* renderer = GameObject::Create("rock")->AddComponent<MeshRenderer>();

    EXPECT_TRUE(renderer->SetMesh("Meshes/Tri"));
    EXPECT_EQ(renderer->localBounds(), Bounds::FromMinMax({0, 0, 0}, {2, 0, 4}));
    // The index order 0, 2, 1 gives the edges (0, 0, 4) and (2, 0, 0). Their cross product is (0,
    // 8, 0), so the normal points up.
    EXPECT_EQ(renderer->mesh().normals()[0], glm::vec3(0, 1, 0)) << "normals computed from the face";
    renderer->transform().SetLocalScale({2, 1, 1});
    renderer->transform().SetPosition({1, 0, 0});
    // World bounds scale first and move after: x 0..2 doubles to 0..4 and shifts by 1 to 1..5.
    EXPECT_EQ(renderer->bounds(), Bounds::FromMinMax({1, 0, 0}, {5, 0, 4}));

    // Index 7 is out of range for three vertices. On failure the renderer changes to the cube and
    // does not keep the triangle it had.
    EXPECT_FALSE(renderer->SetMesh("Meshes/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 7"));
    EXPECT_EQ(renderer->meshName(), "cube");
}

}  // namespace
}  // namespace hex
