/*
 * Checks how rigid bodies move: forces and explosions, gravity and drag, sleeping and waking, and
 * coming to rest on static colliders. The tests add a body to a collider's object, set it up, let
 * the loop run a number of 0.02 s steps and then read velocity, position or bounds. A collider
 * with no body, such as the ground, serves as static scenery. Tests that loop over cases destroy
 * each piece before making the next, so cases do not meet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"

namespace hex {
namespace {

class RigidbodyTest : public hextest::PhysicsFixture {
  protected:
    // A static ground whose top is at y = 0.
    BoxCollider* Ground(float thickness = 1.0f) {
        // The centre sits half a thickness down: a thickness of 0.5 gives a slab from y = -0.5 to
        // 0.
        BoxCollider* ground = Box("ground", {0, -thickness * 0.5f, 0}, {40, thickness, 40});
        ground->gameObject().SetLayer("Ground");
        return ground;
    }
    template <class T>
    Rigidbody* Body(T* collider) {
        // The template keyword is required because the collider's type depends on T; without it
        // the angle bracket would be parsed as a comparison.
        return collider->gameObject().template AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffWithDistance) {
    struct Case {
        const char* what;
        glm::vec3 bodyAt;
        float radius, upwards;
        glm::vec3 velocity;
    };
    // Mass 2, force 10: an impulse of 10 x (1 - d / radius), divided by the mass.
    const float tilt = std::sqrt(0.5f);
    // Half way out, 10 x (1 - 3 / 6) = 5, and over mass 2 that is 2.5. With radius 0 there is no
    // falloff, so 10 / 2 = 5 even 40 away. The upward modifier lowers the centre by 3 for the
    // direction only: (3, 3, 0) points at 45 degrees, while the strength still uses the real
    // distance of 3.
    for (const Case& c : {
             Case{"half way", {3, 0, 0}, 6.0f, 0.0f, {2.5f, 0, 0}},
             Case{"at the rim", {0, 0, -6}, 6.0f, 0.0f, {0, 0, 0}},
             Case{"beyond", {0, 7, 0}, 6.0f, 0.0f, {0, 0, 0}},
             Case{"no radius: full force", {0, 0, 40}, 0.0f, 0.0f, {0, 0, 5}},
             Case{"upward modifier tilts, falloff unchanged",
                  {3, 0, 0},
                  6.0f,
                  3.0f,
                  {2.5f * tilt, 2.5f * tilt, 0}},
         }) {
        SCOPED_TRACE(c.what);
        Rigidbody* body = Body(Box("piece", c.bodyAt));
        body->SetMass(2.0f);
        body->Sleep();
        body->AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards);
        // Read without a step in between: the impulse changes the velocity at once, even on a body
        // that was put to sleep.
        EXPECT_NEAR(glm::distance(body->velocity(), c.velocity), 0.0f, 1e-5f);
        scene.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndStayPut) {
    Rigidbody* body = Body(Box("post", {0, 2, 0}));
    // Also exempts the body from gravity, which is why the position below can be compared exactly.
    body->SetIsKinematic(true);
    body->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f);
    body->AddForce({0, 50, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->transform().position(), glm::vec3(0, 2, 0));
}

TEST_F(RigidbodyTest, FreeFallFollowsGravityAndDrag) {
    Rigidbody* falling = Body(Sphere("falling", {0, 0, 0}));
    Rigidbody* dragged = Body(Sphere("dragged", {10, 0, 0}));
    dragged->SetDrag(5.0f);
    Steps(50);
    // Semi-implicit Euler over 50 steps of 0.02 s: v = -9.81, y = -9.81 x 0.0004 x 1275.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // 1275 is 1 + 2 + ... + 50: each step first adds to the speed and then moves by the new speed,
    // so step n covers n x 9.81 x 0.0004.
    EXPECT_NEAR(falling->transform().position().y, -5.0031f, 1e-3f);
    // With drag 5 the terminal speed is 9.81 / 5 = 1.96, so one second of falling cannot cover 2.
    EXPECT_GT(dragged->transform().position().y, -2.0f);
    EXPECT_LT(dragged->velocity().y, -1.5f);  // near its terminal speed g / drag
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step, mass 2, push 4, no gravity
    };
    // Force and Acceleration are spread over the 0.02 s step, the other two act at once; Force and
    // Impulse are divided by the mass. So Force gives 4 / 2 x 0.02 = 0.04 and Impulse 4 / 2 = 2.
    for (const Case& c : {Case{ForceMode::Force, 0.04f}, Case{ForceMode::Acceleration, 0.08f},
                          Case{ForceMode::Impulse, 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        Rigidbody* body = Body(Sphere("pushed", {0, 0, 0}));
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->AddForce({4, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        scene.DestroyImmediate(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, SleepingBodiesWaitUntilWoken) {
    // There is no ground here, so only sleep can keep the piece at y = 5.
    Rigidbody* body = Body(Box("piece", {0, 5, 0}));
    body->Sleep();
    Steps(20);
    EXPECT_EQ(body->transform().position(), glm::vec3(0, 5, 0));
    EXPECT_TRUE(body->IsSleeping());

    body->SetVelocity(glm::vec3(0.0f));  // a zero velocity does not wake it
    EXPECT_TRUE(body->IsSleeping());
    body->SetVelocity({1, 0, 0});
    EXPECT_FALSE(body->IsSleeping());
    Steps(1);
    // Once awake, gravity acts on it again.
    EXPECT_LT(body->transform().position().y, 5.0f);

    body->Sleep();
    // The blast is 1 behind the piece on z, so it must both wake it and push it toward +z.
    body->AddExplosionForce(7.0f, {0, 5, -1}, 10.0f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(body->velocity().z, 0.0f);
}

// Dropped pieces land on the ground and come to rest on it: not sunk in, not hovering, still.
TEST_F(RigidbodyTest, DroppedPiecesComeToRestOnTheGround) {
    enum Kind { kBox, kSphere, kCapsule };
    struct Case {
        const char* what;
        Kind kind;
        glm::vec3 size;  // box size; sphere radius in x; capsule radius and height in x, y
        glm::vec3 start, euler, velocity;
        float restHeight;  // expected height of the centre above the ground top, 0 = any
    };
    // A box on a corner may settle on faces of different size, so its height is left open. The
    // tilted capsule has to end lying down, where its centre is one radius, 0.25, above the
    // ground.
    const Case cases[] = {
        {"box, flat", kBox, {1, 1, 1}, {0, 3, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f},
        {"box on a corner tumbles", kBox, {1, 0.5f, 0.7f}, {0, 3, 0}, {35, 20, 50}, {0, 0, 0}, 0.0f},
        {"box thrown sideways", kBox, {1, 1, 1}, {0, 1, 0}, {10, 0, 20}, {4, 3, 0}, 0.5f},
        {"fast box", kBox, {1, 1, 1}, {0, 3, 0}, {0, 30, 0}, {0, -40, 0}, 0.5f},
        {"sphere", kSphere, {0.3f, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f},
        {"tilted capsule falls on its side",
         kCapsule,
         {0.25f, 1.5f, 0},
         {0, 2, 0},
         {20, 0, 0},
         {0, 0, 0},
         0.25f},
    };
    // Thinner than the fast box's travel: at 40 units per second it covers 0.8 in a step, so a
    // check of end positions alone could let it pass through.
    Ground(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider* piece = c.kind == kBox ? static_cast<Collider*>(Box("piece", c.start, c.size))
                          : c.kind == kSphere
                              ? static_cast<Collider*>(Sphere("piece", c.start, c.size.x))
                              : static_cast<Collider*>(Capsule("piece", c.start, c.size.x, c.size.y));
        // The piece is turned before it gets its body, so the body starts from the tilted pose.
        piece->transform().SetRotation(Euler(c.euler));
        Rigidbody* body = Body(piece);
        body->SetVelocity(c.velocity);
        Steps(250);  // 5 s
        const Bounds bounds = piece->bounds();
        // The lowest point is tested because it must be at the ground whichever side the piece
        // lands on.
        EXPECT_NEAR(bounds.min().y, 0.0f, 0.02f);
        if (c.restHeight > 0.0f) {
            EXPECT_NEAR(piece->transform().position().y, c.restHeight, 0.02f);
        }
        // Falling asleep is not required; a body that is awake but almost motionless counts as
        // still.
        const bool still = body->IsSleeping() || (glm::length(body->velocity()) < 0.05f &&
                                                  glm::length(body->angularVelocity()) < 0.1f);
        EXPECT_TRUE(still) << "v " << glm::length(body->velocity()) << " w "
                           << glm::length(body->angularVelocity());
        scene.DestroyImmediate(&piece->gameObject());
    }
}

TEST_F(RigidbodyTest, TumbledBoxEndsOnAFace) {
    Ground();
    BoxCollider* piece = Box("piece", {0, 2, 0}, {1, 0.4f, 0.8f});
    piece->transform().SetRotation(Euler(35, 20, 50));
    Body(piece);
    Steps(250);
    // Resting on a face, one of its axes points straight up.
    const glm::quat r = piece->transform().rotation();
    // Takes the vertical part of each of the box's axes. The absolute value lets it lie upside
    // down, and 0.999 allows a tilt of about 2.5 degrees.
    const float up = std::max({std::fabs((r * glm::vec3(1, 0, 0)).y), std::fabs((r * glm::vec3(0, 1, 0)).y),
                               std::fabs((r * glm::vec3(0, 0, 1)).y)});
    EXPECT_GT(up, 0.999f);
}

TEST_F(RigidbodyTest, PiecesRestOnStaticScenery) {
    Ground();
    SphereCollider* rock = Sphere("rock", {0, 0, 0}, 1.0f);  // half buried
    // Stands from y = 0 to 2 and is narrower than the box dropped on it, so the box has to balance
    // on a small top. Its centre should end 0.1 above that top, half its own thickness.
    BoxCollider* post = Box("post", {5, 1, 0}, {0.4f, 2, 0.4f});
    Rigidbody* onRock = Body(Sphere("onRock", {0, 3, 0}, 0.25f));
    Rigidbody* onPost = Body(Box("onPost", {5, 4, 0}, {1, 0.2f, 1}));
    Steps(150);
    // The ball may roll off the rock; it must not sink into it.
    EXPECT_GE(glm::distance(onRock->transform().position(), rock->transform().position()), 1.25f - 0.02f);
    EXPECT_NEAR(onPost->transform().position().y, post->bounds().max().y + 0.1f, 0.03f);
}

TEST_F(RigidbodyTest, ACompoundBodyRestsOnItsChildColliders) {
    Ground();
    GameObject* crate = Object("crate", {0, 2, 0});
    // The crate has no collider of its own and gets its body first. The child's box, attached
    // afterwards, must still count as part of that body.
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    BoxCollider* model = Box("model", {0, 0, 0}, {1, 0.6f, 1});
    model->transform().SetParent(&crate->transform(), false);
    Steps(150);
    // Measured on the child, since that is the part touching the ground.
    EXPECT_NEAR(model->bounds().min().y, 0.0f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
}

// A breakable object: fragments asleep with their colliders off, then switched on and blown
// apart from where the snake head touched it. They fly, land and settle on the ground.
TEST_F(RigidbodyTest, BlownFragmentsLandAndSettle) {
    Ground();
    GameObject* pieces = Object("pieces", {3, 0, 2});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
        BoxCollider* piece = Box("piece", {0, 0, 0}, glm::vec3(0.4f));
        piece->transform().SetParent(&pieces->transform(), false);
        // The bits of i choose the place in a 2 x 2 x 2 stack: bit 0 for x, bit 1 for z, bit 2 for
        // y. Piece 5 is at (0.21, 0.62, -0.2). Spacing 0.41 for boxes of 0.4 leaves a gap of 0.01,
        // so the pieces do not start out overlapping.
        piece->transform().SetLocalPosition(
            {(i & 1) * 0.41f - 0.2f, 0.21f + (i >> 2) * 0.41f, ((i >> 1) & 1) * 0.41f - 0.2f});
        piece->SetEnabled(false);
        Rigidbody* body = piece->gameObject().AddComponent<Rigidbody>();
        body->Sleep();
        bodies.push_back(body);
    }
    Steps(10);
    // Ten steps have passed with the colliders off, so a piece that was not really asleep would be
    // falling by now.
    for (Rigidbody* body : bodies)
        EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

    for (Rigidbody* body : bodies) {
        body->SetIsKinematic(false);
        body->GetComponent<BoxCollider>()->SetEnabled(true);
        // The centre is at z = 1 and the stack is around z = 2, so each piece is pushed toward +z.
        // The check on z below relies on this.
        body->AddExplosionForce(7.0f, {3, 0.2f, 1}, 10.0f, 0.0f);
    }
    Steps(200);
    for (Rigidbody* body : bodies) {
        const Bounds bounds = body->GetComponent<BoxCollider>()->bounds();
        // Holds for each piece alone, so none may end up lying on top of another.
        EXPECT_NEAR(bounds.min().y, 0.0f, 0.02f);
        EXPECT_GT(body->transform().position().z, 2.0f) << "blown away from the touch";
        EXPECT_LT(glm::length(body->velocity()), 0.05f);
    }
}

TEST_F(RigidbodyTest, NonFiniteVelocityIsStoppedAndReportedOnce) {
    Rigidbody* body = Body(Box("piece", {0, 1, 0}));
    body->SetVelocity({NAN, 0, 0});
    Steps(3);
    body->SetVelocity({0, INFINITY, 0});
    Steps(3);
    // Two bad values over six steps, one NaN and one infinite, must give a single message, so that
    // a broken body cannot flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "piece"));
    const glm::vec3 p = body->transform().position();
    // One non-finite step would spoil the position for good, because each later one adds to it.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(RigidbodyTest, BodyMovesItsObjectUnderAParent) {
    GameObject* holder = Object("holder", {10, 0, 0});
    holder->transform().SetRotation(Euler(0, 90, 0));
    BoxCollider* piece = Box("piece", {0, 0, 0});
    // Keeps the local pose, so the piece jumps to the holder at (10, 0, 0) and takes on its
    // quarter turn.
    piece->transform().SetParent(&holder->transform(), false);
    Rigidbody* body = Body(piece);
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 1});  // world space
    Steps(50);
    // One second at speed 1 along world z. If the velocity were taken in the holder's turned
    // space, the piece would move along x instead.
    EXPECT_NEAR(glm::distance(piece->transform().position(), glm::vec3(10, 0, 1)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hex
