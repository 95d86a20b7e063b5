/*
 * Checks how one drawn object becomes a bunch: a random number of copies scattered around it,
 * followed by the object itself. The spawner tests draw with RandomObj and give each object back
 * with Recycle, which has to lead copies to the same pool as their original. The remaining tests
 * call Dispersed and OnFieldsRead on a proxy directly. Because sizes and places are random, the
 * spawner tests repeat their draws and check bounds instead of exact layouts.
 */
#include "game/World/MulGrassCreatProxy.h"

#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace hexgame {
namespace {

class MulGrassCreatProxyTest : public hextest::WorldFixture {
  protected:
    // RandomNum is set on the template before the spawner is built from it, so that the objects
    // drawn carry the value. RandomRaius keeps its default.
    RandomCreatMgr& GrassSpawner(int randomNum) {
        hex::GameObject* grass = Template("Grass");
        grass->AddComponent<MulGrassCreatProxy>()->RandomNum = randomNum;
        return Spawner({grass});
    }
};

TEST_F(MulGrassCreatProxyTest, ABunchOfOneIsTheObjectItself) {
    RandomCreatMgr& mgr = GrassSpawner(1);
    // The size is drawn at random, so a single draw of one object would prove little.
    for (int i = 0; i < 20; ++i) {
        std::vector<hex::GameObject*> bunch = mgr.RandomObj({4, 0, 4}, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(bunch.size(), 1u);
        EXPECT_EQ(bunch[0]->name(), "Grass");
        mgr.Recycle(bunch[0]);
    }
}

TEST_F(MulGrassCreatProxyTest, DefaultBunchesScatterUpToNineCopiesWithinTheRadius) {
    RandomCreatMgr& mgr = GrassSpawner(10);
    const glm::vec3 centre(30, 1.5f, -12);
    std::set<std::size_t> sizes;
    // If the ten sizes are equally likely, a given size is missed by all 300 draws with a chance
    // of 0.9 to the power 300, about 2 in 100 million million.
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<hex::GameObject*> bunch = mgr.RandomObj(centre, glm::quat(1, 0, 0, 0));
        ASSERT_GE(bunch.size(), 1u);
        ASSERT_LE(bunch.size(), 10u);
        sizes.insert(bunch.size());
        EXPECT_EQ(bunch.back()->transform().position(), centre);  // the placed object comes last
        for (hex::GameObject* object : bunch) {
            const glm::vec3 p = object->transform().position();
            // Scattering is horizontal: the distance uses x and z alone, with a little slack for
            // float rounding, while the height must match the centre exactly.
            EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(centre.x, centre.z)), 10.0f + 1e-4f);
            EXPECT_EQ(p.y, centre.y);
            EXPECT_NE(object->GetComponent<MulGrassCreatProxy>(), nullptr);
            mgr.Recycle(object);  // copies find the pool of their original
        }
    }
    EXPECT_EQ(sizes.size(), 10u);  // every size from 1 to 10 came up
    EXPECT_FALSE(log.Contains(hex::LogLevel::Info, "回收的时候发现没有这个对象"));
}

TEST_F(MulGrassCreatProxyTest, BunchesGivenBackAndDrawnAgainReuseTheirObjects) {
    // The copies of a draw come from the pool as the placed object does, so a long level's
    // bunches never need more objects than the largest bunch.
    RandomCreatMgr& mgr = GrassSpawner(10);
    // Counted before the first draw, so the objects made for the first bunches fall within the
    // allowance of ten. Without reuse, 300 draws would add at least 300.
    const std::size_t before = hex::Scene::Current().ObjectCount();
    for (int trial = 0; trial < 300; ++trial) {
        for (hex::GameObject* object : mgr.RandomObj({0, 0, 0}, glm::quat(1, 0, 0, 0)))
            mgr.Recycle(object);
    }
    EXPECT_LE(hex::Scene::Current().ObjectCount(), before + 10);
}

TEST_F(MulGrassCreatProxyTest, CopiesAreTurnedByWholeDegreesAndLeadBackToTheOriginalsPool) {
    hex::GameObject* grass = hex::GameObject::Create("Grass");
    auto* proxy = grass->AddComponent<MulGrassCreatProxy>();
    proxy->RandomNum = 6;
    proxy->RandomRaius = 3;
    std::vector<hex::GameObject*> bunch;
    // A bunch may consist of the object alone, which would leave no copy to check, so it draws
    // until there is at least one.
    while (bunch.size() < 2)
        bunch = proxy->Dispersed();
    // Stops before the last entry, which is the original and not a turned copy.
    for (std::size_t i = 0; i + 1 < bunch.size(); ++i) {
        const float yaw = bunch[i]->transform().eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
        EXPECT_EQ(RandomCreatMgr::GetPrefabName(bunch[i]->name()), "Grass");
    }
}

TEST_F(MulGrassCreatProxyTest, ContentValuesThatCannotStandAreRepaired) {
    struct Case {
        int randomNum, randomRaius;
        int expectedNum, expectedRaius;
    };
    // A count of 0 is raised to 1, 5000 is cut to kMaxRandomNum and a radius of -2 becomes 0,
    // while the other field of each case keeps its value.
    for (const Case& c :
         {Case{0, 10, 1, 10}, Case{5000, 10, MulGrassCreatProxy::kMaxRandomNum, 10}, Case{4, -2, 4, 0}}) {
        // Cleared so that an error logged for an earlier case cannot satisfy this one.
        log.Clear();
        MulGrassCreatProxy proxy;
        proxy.RandomNum = c.randomNum;
        proxy.RandomRaius = c.randomRaius;
        proxy.OnFieldsRead("Prefab/share/Grass");
        EXPECT_EQ(proxy.RandomNum, c.expectedNum);
        EXPECT_EQ(proxy.RandomRaius, c.expectedRaius);
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Prefab/share/Grass"));
    }
}

}  // namespace
}  // namespace hexgame
