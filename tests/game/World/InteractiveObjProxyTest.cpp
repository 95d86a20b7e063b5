/*
 * Runs a coin, a crate and a barrel through the same contact, play-out and recycling checks,
 * looking at them through their common InteractiveObjProxy base. Two tests stand apart: one looks
 * at a proxy just after creation, the other at what happens with no world to recycle into.
 */
#include "game/World/InteractiveObjProxy.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Framework/LocalSave.h"

namespace hexgame {
namespace {

// The life every interactive kind shares: contact by the head only, a play-out of two seconds
// with the trigger off, then back into the pool, ready to be touched again.
class InteractiveObjProxyTest : public hextest::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        store.OpenInMemory();
        LocalSave::Bind(store);
        Spawner({CoinTemplate(), BreakableTemplate(), KnockAwayTemplate()});
        Ground();
        head = Toucher();
    }
    void TearDown() override {
        LocalSave::Unbind();
        WorldFixture::TearDown();
    }

    hex::GameObject* Place(std::string_view name) {
        return spawner->GetObj(name, kAt, glm::quat(1, 0, 0, 0));
    }

    static constexpr glm::vec3 kAt{2.0f, 0.0f, -3.0f};
    // These names must match the templates given to the spawner in SetUp; Place looks objects up
    // by them.
    static constexpr const char* kKinds[] = {"GoldCoin", "Crate", "Barrel"};
    hex::KeyValueStore store;
    hex::GameObject* head = nullptr;
};

TEST_F(InteractiveObjProxyTest, CreationMakesTheObjectsBoxColliderTheContactTrigger) {
    // The test adds no collider itself, yet one must be found afterwards and be the same one the
    // proxy holds.
    hex::GameObject* bare = hex::GameObject::Create("Barrel");
    auto* proxy = bare->AddComponent<DestorySelfProxy>();
    ASSERT_TRUE(proxy->selfBoxTrigger);
    EXPECT_EQ(proxy->selfBoxTrigger.Get(), bare->GetComponent<hex::BoxCollider>());
    EXPECT_TRUE(proxy->selfBoxTrigger->isTrigger());
}

TEST_F(InteractiveObjProxyTest, OnlyTheSnakeHeadSetsItOff) {
    // Differs from the head in the name it is given, and touches at the same place, so position
    // cannot explain why nothing happens.
    hex::GameObject* body = Toucher("SnakeBody");
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        world.severed.clear();
        hex::GameObject* object = Place(kind);
        auto* proxy = object->GetComponent<InteractiveObjProxy>();
        Touch(*body, kAt);
        Steps(5);
        EXPECT_FALSE(proxy->isWoring);
        EXPECT_TRUE(world.severed.empty());
        EXPECT_TRUE(proxy->selfBoxTrigger->enabled());
        // The body is moved away before the head arrives, so the single severed entry can be put
        // down to the head.
        Park(*body);
        Touch(*head, kAt);
        EXPECT_TRUE(proxy->isWoring);
        EXPECT_EQ(world.severed.size(), 1u);
        Park(*head);
    }
}

TEST_F(InteractiveObjProxyTest, ASecondContactDuringThePlayOutDoesNothing) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        world.severed.clear();
        world.shown.clear();
        hex::GameObject* object = Place(kind);
        Touch(*head, kAt);
        EXPECT_FALSE(object->GetComponent<InteractiveObjProxy>()->selfBoxTrigger->enabled());
        // Leaving and coming back makes this a new contact rather than the continuation of the
        // first, which is the case the disabled trigger has to stop.
        Park(*head);
        Touch(*head, kAt);
        Steps(3);
        EXPECT_EQ(world.severed.size(), 1u);
        // At most one, not exactly one, because not every kind has to show a payout.
        EXPECT_LE(world.shown.size(), 1u);
        Park(*head);
        // Lets the play-out finish, so the object is back in its pool before the next kind takes
        // the same place.
        Seconds(2.0f);
    }
}

TEST_F(InteractiveObjProxyTest, AfterTwoSecondsTheObjectGoesBackToItsPoolReadyForAnotherContact) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        world.recycled.clear();
        world.severed.clear();
        hex::GameObject* object = Place(kind);
        auto* proxy = object->GetComponent<InteractiveObjProxy>();
        Touch(*head, kAt);
        Park(*head);
        Steps(97);  // 1.98 s since the contact step
        EXPECT_TRUE(object->activeSelf());
        EXPECT_TRUE(world.recycled.empty());
        // Three more steps of 0.02 s lead from 1.98 s to 2.04 s, so the two checks stand on either
        // side of the two second limit.
        Steps(3);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(world.recycled, std::vector<std::int32_t>{object->GetInstanceID()});
        EXPECT_FALSE(proxy->isWoring);
        // Time left on the counter would shorten the play-out after the next contact.
        EXPECT_EQ(proxy->curTime, 0.0f);
        EXPECT_TRUE(proxy->selfBoxTrigger->enabled());
        EXPECT_TRUE(proxy->selfBoxTrigger->isTrigger());
        EXPECT_EQ(spawner->ObjPoolDic.Find(kind)->IdleCount(), 1u);

        // The pool holds just this object, so it must be handed out again. The second contact then
        // tests a recycled object and not a new clone.
        ASSERT_EQ(Place(kind), object);
        Touch(*head, kAt);
        // The list was not cleared in between: one entry from each of the two contacts.
        EXPECT_EQ(world.severed.size(), 2u);
        Park(*head);
        Seconds(2.0f);
    }
}

TEST_F(InteractiveObjProxyTest, WithoutAWorldAPlayedOutObjectIsDestroyed) {
    // The world is set on the class and not on one object, so this applies to the barrel placed
    // next.
    InteractiveObjProxy::SetWorld(nullptr);
    // A Ref, because the object is destroyed during the test and a plain pointer could not be
    // asked whether it still exists.
    hex::Ref<hex::GameObject> object = Place("Barrel");
    Touch(*head, kAt);
    Park(*head);
    Seconds(2.1f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "no scene to take it back"));
}

}  // namespace
}  // namespace hexgame
