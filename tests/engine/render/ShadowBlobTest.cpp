#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

#include "engine/render/ShadowBlob.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/PrimitiveMeshes.h"

namespace hextest {
namespace {

constexpr float kPlane = 0.0f;
const glm::vec3 kToSun = glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f));
// How far a point slides across the ground per unit of height.
const glm::vec2 kSlide(kToSun.x / kToSun.y, kToSun.z / kToSun.y);
const hex::Bounds kUnitCube{glm::vec3(0.0f), glm::vec3(0.5f)};

glm::mat4 Placed(const glm::vec3& position, const glm::vec3& scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, scale);
}

// B * B^T: the ellipse's shape whatever factor of it the blob keeps.
glm::mat2 Shape(const hex::ShadowBlob& blob) {
    const glm::mat2 b(blob.axisU, blob.axisV);
    return b * glm::transpose(b);
}

// How far the ellipse reaches from its centre along a unit direction.
float ReachAlong(const hex::ShadowBlob& blob, const glm::vec2& direction) {
    return std::sqrt(glm::dot(direction, Shape(blob) * direction));
}

// A ball in the air throws the ellipse its outline makes along the sun: as wide as the ball
// across the sun's path, longer along it by one over the sine of the sun's height.
TEST(ShadowBlob, ABallInTheAirCastsItsExactShadow) {
    const float radius = 0.8f, height = 3.0f;
    const glm::vec3 centre(2.0f, height, -1.0f);
    const hex::ShadowBlob blob =
        hex::ShadowBlob::Cast(Placed(centre, glm::vec3(2.0f * radius)), kUnitCube, kToSun, kPlane);
    const glm::vec2 expected = glm::vec2(centre.x, centre.z) - kSlide * height;
    EXPECT_NEAR(blob.centre.x, expected.x, 1e-4f);
    EXPECT_NEAR(blob.centre.y, expected.y, 1e-4f);
    const glm::vec2 along = glm::normalize(kSlide);
    const glm::vec2 across(-along.y, along.x);
    EXPECT_NEAR(ReachAlong(blob, across), radius, 1e-4f);
    EXPECT_NEAR(ReachAlong(blob, along), radius / kToSun.y, 1e-4f);
}

// Sunk halfway into the ground, a ball throws the shadow of its upper half: it reaches away from
// the sun, not past the ball's foot toward it.
TEST(ShadowBlob, WhatIsBelowTheGroundCastsNothing) {
    const float radius = 1.0f;
    const hex::ShadowBlob blob =
        hex::ShadowBlob::Cast(Placed(glm::vec3(0.0f), glm::vec3(2.0f * radius)), kUnitCube, kToSun, kPlane);
    const glm::vec2 towardSun = glm::normalize(kSlide);
    EXPECT_LE(glm::dot(blob.centre, towardSun) + ReachAlong(blob, towardSun), radius + 1e-4f);
    EXPECT_GT(glm::dot(blob.centre, -towardSun) + ReachAlong(blob, -towardSun), radius * 1.2f);
}

// A long plank's shadow lies along the plank, and turns with it.
TEST(ShadowBlob, AnElongatedCasterTurnsItsShadow) {
    const glm::vec3 plank(4.0f, 0.2f, 0.2f);
    struct Case {
        float yaw;
        glm::vec2 lengthwise;
    };
    for (const Case& c : {Case{0.0f, {1.0f, 0.0f}}, Case{90.0f, {0.0f, 1.0f}}}) {
        const hex::ShadowBlob blob =
            hex::ShadowBlob::Cast(Placed({0.0f, 1.0f, 0.0f}, plank, c.yaw), kUnitCube, kToSun, kPlane);
        const glm::vec2 crosswise(-c.lengthwise.y, c.lengthwise.x);
        EXPECT_NEAR(ReachAlong(blob, c.lengthwise), 2.0f, 0.05f) << c.yaw;
        EXPECT_LT(ReachAlong(blob, crosswise), 0.3f) << c.yaw;
    }
}

// A blob thinner than asked grows across only, and lightens so its shadow keeps the same
// darkness over its width; one wide enough is kept as it is.
TEST(ShadowBlob, ThinBlobsAreWidenedAcrossAndLightened) {
    const hex::ShadowBlob needle = hex::ShadowBlob::Cast(Placed({0.0f, 0.5f, 0.0f}, {3.0f, 0.02f, 0.02f}),
                                                         kUnitCube, glm::vec3(0.0f, 1.0f, 0.0f), kPlane);
    ASSERT_NEAR(needle.NarrowRadius(), 0.01f, 1e-4f);
    float strength = 0.0f;
    const hex::ShadowBlob widened = needle.Widened(0.05f, strength);
    EXPECT_NEAR(widened.NarrowRadius(), 0.05f, 1e-4f);
    EXPECT_NEAR(strength, 0.2f, 1e-3f);
    EXPECT_NEAR(ReachAlong(widened, {1.0f, 0.0f}), 1.5f, 1e-3f) << "its length is kept";
    EXPECT_NEAR(widened.centre.x, needle.centre.x, 1e-6f);

    const hex::ShadowBlob kept = widened.Widened(0.01f, strength);
    EXPECT_EQ(strength, 1.0f);
    EXPECT_EQ(kept.axisU, widened.axisU);
    EXPECT_EQ(kept.axisV, widened.axisV);
}

// Round meshes have their blob's outline at any size; the rest are drawn flattened once large.
TEST(ShadowBlob, RoundMeshesAreTheSphereAndTheCapsule) {
    for (std::string_view name : hex::PrimitiveMeshes::Names()) {
        const bool round = name == "sphere" || name == "capsule";
        EXPECT_EQ(hex::ShadowBlob::FitsRound(*hex::Mesh::Primitive(name)), round) << name;
    }
}

}  // namespace
}  // namespace hextest
