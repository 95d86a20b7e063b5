/*
 * Exercises the spawner that holds one object pool per template name plus two weight tables, one
 * for scenery and one for ground cover. Templates made by Single go into Spawner, which builds
 * pools and tables; draws pick a name by weight, and Recycle returns the object to the pool of its
 * normalised name. GetPrefabName links these steps, since numbered or cloned names must lead to
 * the same pool. The weight has to be set before Spawner is called, as the tables are built from
 * it.
 */
#include "game/World/RandomCreatMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "WorldFixture.h"
#include "engine/core/Math.h"
#include "game/World/SingleCreatProxy.h"

namespace hexgame {
namespace {

class RandomCreatMgrTest : public hextest::WorldFixture {
  protected:
    const hex::GameObject* Single(std::string_view name, int weight) {
        hex::GameObject* archetype = Template(name);
        archetype->AddComponent<SingleCreatProxy>()->RandomWeight = weight;
        return archetype;
    }
    // How often each template name comes out of `trials` draws; every object goes straight back.
    std::map<std::string, int> CountDraws(RandomCreatMgr& mgr, int trials, bool ground = false) {
        std::map<std::string, int> counts;
        for (int i = 0; i < trials; ++i) {
            std::vector<hex::GameObject*> drawn = ground ? mgr.RandomGroundObj({}, glm::quat(1, 0, 0, 0))
                                                         : mgr.RandomObj({}, glm::quat(1, 0, 0, 0));
            EXPECT_EQ(drawn.size(), 1u);
            for (hex::GameObject* object : drawn) {
                ++counts[object->name()];
                // Returning the object at once lets the next draw reuse it, so 27000 trials need
                // only a few objects. The name is counted first, while the object is still out.
                mgr.Recycle(object);
            }
        }
        return counts;
    }
};

TEST_F(RandomCreatMgrTest, GetPrefabNameCutsAtTheFirstParenthesisAndDropsSpaces) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The cut comes at the first parenthesis, then every space goes: "Big Tree (3)" becomes "Big
    // Tree " and then "BigTree". A name that starts with a parenthesis leaves an empty string.
    for (const Case& c :
         {Case{"Grass", "Grass"}, Case{"Grass(1)", "Grass"}, Case{"Grass (12)", "Grass"},
          Case{"Grass(Clone)", "Grass"}, Case{"Grass(Clone)(Clone)", "Grass"}, Case{"Rock_01(2)", "Rock_01"},
          Case{"Big Tree (3)", "BigTree"}, Case{" Big  Tree ", "BigTree"}, Case{"(1)", ""}, Case{"", ""}}) {
        EXPECT_EQ(RandomCreatMgr::GetPrefabName(c.name), c.expected) << c.name;
    }
}

TEST_F(RandomCreatMgrTest, WeightedDrawFollowsTheThresholdRule) {
    // Threshold t in 1..9: weight 1 qualifies for t = 1 only (shared by three), weight 5 for
    // t <= 5, weight 9 always; so 1/27, 7/27 and 19/27.
    RandomCreatMgr& mgr = Spawner({Single("Light", 1), Single("Middle", 5), Single("Heavy", 9)});
    // Each threshold has chance 1/9 and is shared evenly by those who qualify. Middle gets a third
    // at t = 1 and a half at t = 2 to 5, so (1/3 + 4/2) / 9 = 7/27; Heavy adds the four thresholds
    // 6 to 9 alone, (1/3 + 2 + 4) / 9 = 19/27.
    const int trials = 27000;
    std::map<std::string, int> counts = CountDraws(mgr, trials);
    const std::map<std::string, double> expected = {
        {"Light", 1.0 / 27}, {"Middle", 7.0 / 27}, {"Heavy", 19.0 / 27}};
    for (const auto& [name, p] : expected) {
        // The standard deviation of a share over independent draws. For Light it is about 0.00115,
        // so the test accepts roughly 1000 draws give or take 124.
        const double sigma = std::sqrt(p * (1 - p) / trials);
        EXPECT_NEAR(counts[name] / double(trials), p, 4 * sigma) << name;
    }
    // The lookups above add their own three keys if missing, so this line catches a fourth name.
    EXPECT_EQ(counts.size(), 3u);
}

TEST_F(RandomCreatMgrTest, GroundCoverDrawsFromItsOwnTableAndSharedNamesCountAsScenery) {
    // The same template goes into both lists. Scenery claims the name "Bush" first, so the ground
    // copy and "Bush (2)", which normalises to the same name, are both left out of the ground
    // table.
    const hex::GameObject* shared = Single("Bush", 9);
    RandomCreatMgr& mgr = Spawner({Single("Tree", 9), shared},
                                  {Single("Grass", 9), Single("Never", 0), shared, Single("Bush (2)", 9)});
    EXPECT_EQ(mgr.ObjPoolDic.size(), 4u);  // Tree, Bush, Grass, Never
    EXPECT_TRUE(mgr.ObjPoolWeight.Contains("Bush"));
    EXPECT_FALSE(mgr.GroundObjPoolWeight.Contains("Bush"));

    std::map<std::string, int> ground = CountDraws(mgr, 400, true);
    EXPECT_EQ(ground, (std::map<std::string, int>{{"Grass", 400}}));  // weight 0 is never drawn
    // Equal weights of 9 give Tree and Bush about 200 draws each with a standard deviation of 10,
    // so the bound of 100 leaves a very wide margin.
    std::map<std::string, int> scenery = CountDraws(mgr, 400);
    EXPECT_EQ(scenery.size(), 2u);
    EXPECT_GT(scenery["Tree"], 100);
    EXPECT_GT(scenery["Bush"], 100);
}

TEST_F(RandomCreatMgrTest, DrawPlacesTheObjectAndHandsBackWhatTheProxyMakesOfIt) {
    RandomCreatMgr& mgr = Spawner({Single("Rock", 3)});
    const glm::vec3 at(12, 0, -7);
    const glm::quat turn = hex::Euler(0, 135, 0);
    std::vector<hex::GameObject*> drawn = mgr.RandomObj(at, turn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->name(), "Rock");
    EXPECT_TRUE(drawn[0]->activeInHierarchy());
    EXPECT_EQ(drawn[0]->transform().position(), at);
    EXPECT_NEAR(hex::Angle(drawn[0]->transform().rotation(), turn), 0.0f, 1e-3f);
}

TEST_F(RandomCreatMgrTest, ATableWithNothingDrawableReturnsNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::vector<const hex::GameObject*> scenery;
    };
    for (const Case& c :
         {Case{"empty", {}}, Case{"weights below 1", {Single("Zero", 0), Single("Negative", -4)}}}) {
        SCOPED_TRACE(c.what);
        // Messages of the first case would otherwise satisfy the checks of the second.
        log.Clear();
        RandomCreatMgr& mgr = Spawner(c.scenery);
        EXPECT_TRUE(mgr.RandomObj({}, glm::quat(1, 0, 0, 0)).empty());
        EXPECT_TRUE(mgr.RandomGroundObj({}, glm::quat(1, 0, 0, 0)).empty());
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "ObjPoolWeight has no template of weight 1 or more"));
        EXPECT_TRUE(
            log.Contains(hex::LogLevel::Error, "GroundObjPoolWeight has no template of weight 1 or more"));
    }
}

TEST_F(RandomCreatMgrTest, BuildingLogsCountsAndLeavesOutTemplatesWithoutAProxy) {
    hex::GameObject* bare = Template("Bare");
    RandomCreatMgr& mgr = Spawner({Single("Tree", 2), bare, Single("Tree (1)", 7)}, {Single("Grass", 4)});
    // The logged count is the number of templates passed in, so it includes Bare and the duplicate
    // Tree although neither gets a pool of its own.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "_archetype.Count:3"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "_GroundArchetype.Count:1"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Bare没有RandomItemCreateProxy组件"));
    EXPECT_FALSE(mgr.ObjPoolDic.Contains("Bare"));
    // The first template of a name wins, with its weight.
    ASSERT_NE(mgr.ObjPoolWeight.Find("Tree"), nullptr);
    EXPECT_EQ(*mgr.ObjPoolWeight.Find("Tree"), 2.0f);
    EXPECT_EQ(mgr.ObjPoolDic.Find("Tree")->Prototype()->name(), "Tree");
}

TEST_F(RandomCreatMgrTest, RecycleQueuesUnderTheNormalisedNameAndGetObjReusesOldestFirst) {
    RandomCreatMgr& mgr = Spawner({Single("Grass", 5)});
    hex::GameObject* first = mgr.GetObj("Grass", {1, 0, 1}, glm::quat(1, 0, 0, 0));
    hex::GameObject* second = mgr.GetObj("Grass (3)", {2, 0, 2}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A pool refuses objects whose name differs from its own, so Recycle has to put the normalised
    // name back for this one to be queued.
    first->SetName("Grass(1)");
    mgr.Recycle(first);
    mgr.Recycle(second);
    EXPECT_EQ(first->name(), "Grass");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(mgr.ObjPoolDic.Find("Grass")->IdleCount(), 2u);

    hex::GameObject* again = mgr.GetObj("Grass(Clone)", {5, 0, 6}, hex::Euler(0, 90, 0));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), glm::vec3(5, 0, 6));
}

TEST_F(RandomCreatMgrTest, UnknownNamesAreNotServedAndAreDestroyedOnTheWayBack) {
    RandomCreatMgr& mgr = Spawner({Single("Grass", 5)});
    log.Clear();
    EXPECT_EQ(mgr.GetObj("Tree", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // the callers log

    // The log line names the normalised "Tree", not "Tree (2)", because the pool is looked up
    // after the name is cut.
    hex::Ref<hex::GameObject> stray = hex::GameObject::Create("Tree (2)");
    mgr.Recycle(stray.Get());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "回收的时候发现没有这个对象：Tree,于是直接销毁"));
    Steps(1);
    EXPECT_FALSE(stray);
}

TEST_F(RandomCreatMgrTest, ClearAllObjInPoolsDestroysTheIdleObjectsOnly) {
    RandomCreatMgr& mgr = Spawner({Single("Grass", 5)}, {Single("Stone", 5)});
    hex::Ref<hex::GameObject> idle = mgr.GetObj("Grass", {}, glm::quat(1, 0, 0, 0));
    hex::Ref<hex::GameObject> idleGround = mgr.GetObj("Stone", {}, glm::quat(1, 0, 0, 0));
    // Taken before anything is recycled, so it is a separate object and not the idle one handed
    // out again. It stays out while the pools are cleared.
    hex::Ref<hex::GameObject> standing = mgr.GetObj("Grass", {}, glm::quat(1, 0, 0, 0));
    mgr.Recycle(idle.Get());
    mgr.Recycle(idleGround.Get());
    mgr.ClearAllObjInPools();
    Steps(1);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(idleGround);
    EXPECT_TRUE(standing);
    EXPECT_EQ(mgr.ObjPoolDic.Find("Grass")->IdleCount(), 0u);
}

}  // namespace
}  // namespace hexgame
