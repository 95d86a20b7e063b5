/*
 * Checks that a transform's world stamp grows when its own pose or the pose of anything above it
 * changes, and stays as it was when the pose is only read. The test builds a chain of three
 * objects plus one outside it, then runs a list of named changes through one loop. The changes
 * build on each other, so their order counts: those made through the old ancestors must run before
 * the leaf gets its new parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace hex {
namespace {

class TransformStampTest : public hextest::EngineFixture {};

// Every way of moving a transform, or anything above it, must change its world stamp; reading
// it must not.
TEST_F(TransformStampTest, WorldStampChangesWithEveryChangeAboveAndOnlyThen) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    GameObject* other = GameObject::Create("other");
    Transform& t = leaf->transform();
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"local position",
         [&] {
             t.SetLocalPosition({1, 0, 0});
         }},
        {"local rotation", [&] { t.SetLocalRotation(Euler(0, 30, 0)); }},
        {"local scale",
         [&] {
             t.SetLocalScale({2, 2, 2});
         }},
        {"local euler",
         [&] {
             t.SetLocalEulerAngles({0, 45, 0});
         }},
        {"world position",
         [&] {
             t.SetPosition({3, 0, 0});
         }},
        {"world rotation", [&] { t.SetRotation(Euler(10, 0, 0)); }},
        {"translate",
         [&] {
             t.Translate({0, 1, 0});
         }},
        {"rotate self",
         [&] {
             t.Rotate({0, 5, 0});
         }},
        {"rotate world",
         [&] {
             t.Rotate({0, 5, 0}, Space::World);
         }},
        {"look at",
         [&] {
             t.LookAt({10, 0, 10});
         }},
        {"parent moves",
         [&] {
             middle->transform().SetLocalPosition({0, 2, 0});
         }},
        {"grandparent turns",
         [&] {
             top->transform().Rotate({0, 90, 0});
         }},
        {"new parent", [&] { t.SetParent(&other->transform(), true); }},
        {"new parent's own move",
         [&] {
             // Reaches the leaf only because the entry before it made other its parent. Run any
             // earlier, this move would leave the stamp alone.
             other->transform().SetPosition({0, 0, 7});
         }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = t.WorldStamp();
        (void)t.position();
        (void)t.rotation();
        EXPECT_EQ(t.WorldStamp(), before) << "reading changed the stamp before " << what;
        change();
        // Greater, not merely different, so a stamp that fell back to an old value would fail too.
        EXPECT_GT(t.WorldStamp(), before) << what;
    }
    const std::uint64_t settled = t.WorldStamp();
    top->transform().SetPosition({9, 9, 9});  // no longer above the leaf
    EXPECT_EQ(t.WorldStamp(), settled);
    // A copy must not share the stamp of the transform it was made from, even though neither has
    // moved since.
    const GameObject* copy = Instantiate(*leaf);
    EXPECT_NE(copy->transform().WorldStamp(), settled);
}

}  // namespace
}  // namespace hex
