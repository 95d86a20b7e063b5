/*
 * Checks the life of pooled objects: GetGO takes the oldest idle object or clones the template
 * when none is idle, and Recycle switches an object off and queues it up to a cap. Objects that
 * the pool refuses or has no room for are destroyed, as is the queue on Clear. Destruction is
 * deferred, so the tests hold a Ref, let the scene flush or step, and then expect the Ref to be
 * empty.
 */
#include "game/World/ObjPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "engine/core/Scene.h"

namespace hexgame {
namespace {

class ObjPoolTest : public hextest::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The template's name differs from the pool's name, so a clone called Rock must have been
        // renamed by the pool.
        prototype = Template("Rock (Template)");
        prototype->transform().SetLocalPosition({0, 2, 0});
        parking = hex::GameObject::Create("parking");
    }

    hex::GameObject* prototype = nullptr;
    hex::GameObject* parking = nullptr;
};

TEST_F(ObjPoolTest, AnEmptyQueueClonesTheTemplateUnderThePoolName) {
    ObjPool pool(prototype, "Rock", nullptr);
    hex::GameObject* object = pool.GetGO(false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "Rock");
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_NE(pool.GetGO(false), object);
}

TEST_F(ObjPoolTest, HandsOutTheOldestRecycledObjectFirst) {
    ObjPool pool(prototype, "Rock", nullptr);
    hex::GameObject* a = pool.GetGO(false);
    hex::GameObject* b = pool.GetGO(false);
    // Given back in the reverse of the order they were made, so the test tells queue order from
    // creation order.
    pool.Recycle(b, false);
    pool.Recycle(a, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.GetGO(false), b);
    EXPECT_EQ(pool.GetGO(false), a);
    EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(ObjPoolTest, ObjectsGivenBackBeyondTheCapAreDestroyed) {
    ObjPool pool(prototype, "Rock", nullptr);
    std::vector<hex::GameObject*> out;
    // All are taken out before any is given back, which forces a new clone each time and leaves
    // three too many for the queue.
    for (std::size_t i = 0; i < ObjPool::kMaxIdle + 3; ++i)
        out.push_back(pool.GetGO(false));
    for (hex::GameObject* object : out)
        pool.Recycle(object, false);
    EXPECT_EQ(pool.IdleCount(), ObjPool::kMaxIdle);
    // The Ref is taken before the flush, while the surplus object still exists.
    const hex::Ref<hex::GameObject> surplus(out.back());
    hex::Scene::Current().FlushDestroyed();
    EXPECT_FALSE(surplus);
    EXPECT_EQ(pool.GetGO(false), out.front());  // the kept ones are the first given back
    EXPECT_EQ(log.Count(hex::LogLevel::Warning), 0);
}

TEST_F(ObjPoolTest, ResetPosZeroesTheLocalPoseOfAReusedObject) {
    ObjPool pool(prototype, "Rock", &parking->transform());
    // Each pass leaves its object out, so the next starts with an empty queue and a fresh clone.
    // The one recycled is then the only one idle and must come back.
    for (const bool reset : {false, true}) {
        hex::GameObject* object = pool.GetGO(false);
        object->transform().SetLocalPosition({3, 4, 5});
        object->transform().SetLocalEulerAngles({0, 30, 0});
        pool.Recycle(object, true);
        EXPECT_EQ(object->transform().parent(), &parking->transform());
        ASSERT_EQ(pool.GetGO(reset), object);
        // The pose must be zero exactly when a reset was asked for; otherwise the values set above
        // must not have been zeroed.
        EXPECT_EQ(object->transform().localPosition() == glm::vec3(0.0f), reset) << reset;
        EXPECT_EQ(object->transform().localEulerAngles() == glm::vec3(0.0f), reset) << reset;
    }
}

TEST_F(ObjPoolTest, RefusesObjectsOfAnotherNameAndObjectsAlreadyPooled) {
    ObjPool pool(prototype, "Rock", nullptr);
    hex::Ref<hex::GameObject> stranger = hex::GameObject::Create("Rock(1)");
    pool.Recycle(stranger.Get(), false);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Rock池进行无效回收Rock(1)"));
    Steps(1);
    EXPECT_FALSE(stranger);

    hex::GameObject* object = pool.GetGO(false);
    pool.Recycle(object, false);
    // Queued twice, the same object would be handed to two users at once; the second return must
    // leave the count at 1.
    pool.Recycle(object, false);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(pool.GetGO(false), object);
    EXPECT_NE(pool.GetGO(false), object);
}

TEST_F(ObjPoolTest, ClearDestroysTheQueueAndAGoneTemplateMakesNothing) {
    ObjPool pool(prototype, "Rock", nullptr);
    hex::Ref<hex::GameObject> idle = pool.GetGO(false);
    pool.Recycle(idle.Get(), false);
    pool.Clear();
    Steps(1);
    EXPECT_FALSE(idle);
    EXPECT_EQ(pool.IdleCount(), 0u);

    // The queue is empty after Clear, so the next request needs the template and, with it gone,
    // yields null and an error.
    storage.DestroyImmediate(prototype);
    EXPECT_EQ(pool.GetGO(false), nullptr);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "ObjPool Rock: the template is gone"));
}

}  // namespace
}  // namespace hexgame
