// Smashing scenery for gold by mesh size, and the other ways an object leaves the registry.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SceneMgrFixture.h"
#include "engine/core/Math.h"

namespace hexgame::scenetest {
namespace {

class SceneMgrSmashTest : public SceneMgrFixture {
  protected:
    // The smash effects handed out by the framework pool so far.
    std::vector<hex::GameObject*> Effects() {
        std::vector<hex::GameObject*> effects;
        for (hex::Transform* child : ObjectPool::Instance().PoolTrans()->children()) {
            hex::GameObject& object = child->gameObject();
            if (object.name() == "SwordHitYellowCritical(Clone)" && object.activeSelf())
                effects.push_back(&object);
        }
        return effects;
    }
    std::int32_t Gold() { return CurrencyMgr::Instance().Gold(); }
};

TEST_F(SceneMgrSmashTest, SmashGoldIsTheRoundedVolumeTimesTheBonusRoundedHalfToEven) {
    struct Case {
        glm::vec3 size;
        float r, addGold;
        std::int32_t gold;
    };
    for (const Case& c : {
             Case{{1, 2, 3}, 0.8f, 0.0f, 5},        // 4.8
             Case{{1, 2, 3}, 1.2f, 0.0f, 7},        // 7.2
             Case{{1, 2, 3}, 0.75f, 0.0f, 4},       // 4.5: ties go to the even neighbour
             Case{{1, 2, 3}, 1.25f, 0.0f, 8},       // 7.5
             Case{{10, 10, 1}, 1.0f, 0.05f, 105},   // the card bonus on the rounded base
             Case{{10, 10, 1}, 1.0f, 0.125f, 112},  // 112.5
             Case{{10, 10, 1}, 1.004f, 0.5f, 150},  // the base is rounded before the bonus
             Case{{0, 5, 5}, 1.0f, 1.0f, 0},
         }) {
        EXPECT_EQ(SceneMgr::SmashGold(c.size, c.r, c.addGold), c.gold) << c.r << " " << c.addGold;
    }
}

// The Slab measures 1 x 2 x 3: 6 x [0.8, 1.2] rounds to 5, 6 or 7, then the card bonus applies.
class SceneMgrSlabTest : public SceneMgrSmashTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneMgrSlabTest, SmashingASlabOfOneByTwoByThreePaysItsVolumeTimesTheBonus) {
    const float addGold = GetParam();
    CardMgr::Instance().SetAddGold(addGold);
    // The Slab's first child is inactive and holds a unit cube: only active children count.
    std::vector<SavedObj> map;
    for (int i = 0; i < 60; ++i)
        map.push_back({"Slab", {static_cast<float>(i % 6), 0.0f, static_cast<float>(i / 6) - 9.0f}, 0.0f});
    StoreMap(map);
    Start();
    ASSERT_EQ(scene().ObjInScene.size(), 60u);
    std::set<std::int32_t> paid;
    for (const SavedObj& saved : map) {
        hex::GameObject* slab = RegisteredAt(saved.position);
        const std::int32_t before = Gold();
        scene().SeveringRelationship(slab->GetInstanceID(), true);
        paid.insert(Gold() - before);
        EXPECT_FALSE(scene().ObjInScene.Contains(slab->GetInstanceID()));
        EXPECT_EQ(Effects().back()->transform().position(), saved.position);
    }
    std::set<std::int32_t> expected;
    for (const std::int32_t base : {5, 6, 7})
        expected.insert(hex::RoundToInt((addGold + 1.0f) * static_cast<float>(base)));
    EXPECT_EQ(paid, expected);
    EXPECT_EQ(Effects().size(), map.size());
}

INSTANTIATE_TEST_SUITE_P(CardBonus, SceneMgrSlabTest, ::testing::Values(0.0f, 1.0f));

TEST_F(SceneMgrSmashTest, APickUpOnlyUnregisters) {
    StoreMap({{"Slab", {1, 0, -5}, 0}});
    Start();
    const std::int32_t id = Registered().front()->GetInstanceID();
    scene().SeveringRelationship(id, false);
    EXPECT_FALSE(scene().ObjInScene.Contains(id));
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(SceneMgrSmashTest, AnObjectWithoutAMeshShowsTheEffectButPaysNothing) {
    StoreMap({{"Moss", {1, 0, -5}, 0}});
    Start();
    scene().SeveringRelationship(Registered().front()->GetInstanceID(), true);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_TRUE(scene().ObjInScene.empty());
}

TEST_F(SceneMgrSmashTest, AnUnregisteredIdIsReportedAndPaysNothing) {
    StoreMap({{"Slab", {1, 0, -5}, 0}});
    Start();
    const std::int32_t id = Registered().front()->GetInstanceID();
    scene().SeveringRelationship(id, true);
    const std::int32_t gold = Gold();
    log.Clear();
    for (const std::int32_t stranger : {id, id + 100000, 0}) {
        scene().SeveringRelationship(stranger, true);
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "不科学啊"));
    }
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SceneMgrSmashTest, TheInteractiveObjectsReportToTheSceneManager) {
    Start();
    EXPECT_EQ(InteractiveObjProxy::World(), &scene());
    // What a played-out object gives back goes to the current spawner's pool of its name.
    hex::GameObject* rock = Registered().front();
    scene().SeveringRelationship(rock->GetInstanceID(), false);
    scene().RecycleScenery(*rock);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_EQ(rock->name(), "Rock");
    EXPECT_EQ(scene().randomCreatMgr->ObjPoolDic.Find("Rock")->IdleCount(), 1u);
    scene().Clear();
    EXPECT_EQ(InteractiveObjProxy::World(), nullptr);
}

}  // namespace
}  // namespace hexgame::scenetest
