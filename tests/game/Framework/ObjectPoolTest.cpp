/*
 * Exercises the object pool against two small JSON templates that the fixture writes into a
 * temporary content folder. The tests take objects out with Get, hand them back with Recycle, and
 * check which object the next Get returns, with which parent, pose and active state. Idle objects
 * are filed under their current name, which for a fresh clone is the template's name plus
 * "(Clone)". The resource root has to point at the temporary folder and the templates have to
 * exist before a test asks for an object.
 */
#include "game/Framework/ObjectPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

class ObjectPoolTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        // The resource cache and root are reached through static calls and outlast a single test,
        // so a template left from an earlier test must not answer for the same path.
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(content.Path());
        WriteTemplate("Prefab/Arrow.json", R"({"name": "Arrow", "position": [0, 1, 0], "components": []})");
        WriteTemplate("Prefab/FX/Spark.json", R"({"name": "Spark", "components": []})");
        pool.Init();
    }
    void TearDown() override {
        hex::Resources::ClearCache();
        // Tests that run later in the same process must not be left looking in this test's own
        // folder.
        hex::Resources::SetContentRoot("content");
    }

    void WriteTemplate(const std::filesystem::path& relative, const std::string& json) {
        const std::filesystem::path file = content.Path() / relative;
        // An ofstream does not create missing directories, so "Prefab" and "Prefab/FX" have to
        // exist before the file is opened.
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the pool can read it.
        std::ofstream(file, std::ios::trunc) << json;
    }

    hextest::TempDir content;
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, InitCreatesThePoolRoot) {
    ASSERT_NE(pool.PoolTrans(), nullptr);
    EXPECT_EQ(pool.PoolTrans()->gameObject().name(), "Pool");
    EXPECT_EQ(pool.GetTrans(), pool.PoolTrans());
}

TEST_F(ObjectPoolTest, NewObjectsAreActiveClonesNamedAfterTheirPool) {
    hex::GameObject* first = pool.Get("Arrow");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Arrow(Clone)");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), pool.PoolTrans());
    EXPECT_EQ(first->transform().localPosition(), glm::vec3(0, 1, 0));  // the template's pose

    // The first object is still out, so the second Get makes another clone of the same template.
    hex::GameObject* second = pool.Get("Arrow");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "Arrow(Clone)");

    // With two arguments the first is a folder: "FX" and "Spark" lead to Prefab/FX/Spark.json, and
    // the folder does not show in the clone's name.
    hex::GameObject* spark = pool.Get("FX", "Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark(Clone)");
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, EachPoolIsFirstInFirstOut) {
    hex::GameObject* a = pool.Get("Arrow");
    hex::GameObject* b = pool.Get("Arrow");
    hex::GameObject* c = pool.Get("Arrow");
    // The order of return, b, c, a, differs from the order of creation, so the sequence checked
    // below can come from neither creation order nor last-in-first-out.
    pool.Recycle(b, true);
    pool.Recycle(c, true);
    pool.Recycle(a, true);
    EXPECT_EQ(pool.IdleCount("Arrow(Clone)"), 3u);

    std::vector<hex::GameObject*> handedOut;
    for (int i = 0; i < 3; ++i)
        handedOut.push_back(pool.Get("Arrow"));
    EXPECT_EQ(handedOut, (std::vector<hex::GameObject*>{b, c, a}));
    EXPECT_EQ(pool.IdleCount("Arrow(Clone)"), 0u);
    // An empty pool clones again.
    hex::GameObject* fresh = pool.Get("Arrow");
    EXPECT_TRUE(fresh != a && fresh != b && fresh != c);
}

TEST_F(ObjectPoolTest, ARecycledObjectComesBackActiveUnderTheNewParent) {
    hex::GameObject* holder = hex::GameObject::Create("Holder");
    hex::GameObject* arrow = pool.Get("Arrow");
    pool.Recycle(arrow, true);
    EXPECT_FALSE(arrow->activeSelf());

    hex::GameObject* again = pool.Get("Arrow", &holder->transform());
    EXPECT_EQ(again, arrow);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().parent(), &holder->transform());
    EXPECT_EQ(again->name(), "Arrow(Clone)");
}

TEST_F(ObjectPoolTest, ResetZeroesTheLocalPoseAndOtherwiseTheWorldPositionIsKept) {
    hex::GameObject* holder = hex::GameObject::Create("Holder");
    // The holder stands away from the origin so that the two outcomes differ. A kept world
    // position of (5, 0, 3) means a local one of (-5, 0, 3), while a zeroed local pose puts the
    // arrow on the holder at (10, 0, 0).
    holder->transform().SetPosition({10, 0, 0});

    struct Case {
        bool reset;
        glm::vec3 expectedWorld;
    };
    const Case cases[] = {{false, {5, 0, 3}}, {true, {10, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reset ? "reset" : "kept");
        hex::GameObject* arrow = pool.Get("Arrow");
        arrow->transform().SetPosition({5, 0, 3});
        arrow->transform().SetEulerAngles({0, 90, 0});
        pool.Recycle(arrow, true);

        hex::GameObject* again = pool.Get("Arrow", &holder->transform(), c.reset);
        ASSERT_EQ(again, arrow);
        const glm::vec3 world = again->transform().position();
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-5f);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-5f);
        EXPECT_NEAR(world.z, c.expectedWorld.z, 1e-5f);
        if (c.reset) {
            EXPECT_NEAR(again->transform().localEulerAngles().y, 0.0f, 1e-4f);
        }
        // The second case must start from a newly cloned arrow, not from the one this case has
        // moved and turned.
        pool.Recycle(again, true);
        pool.Get("Arrow");  // leaves the pool empty for the next case
    }
}

TEST_F(ObjectPoolTest, RecycleWithoutReparentLeavesTheParent) {
    hex::GameObject* holder = hex::GameObject::Create("Holder");
    hex::GameObject* arrow = pool.Get("Arrow", &holder->transform());
    EXPECT_EQ(pool.Recycle(arrow, false), arrow);
    EXPECT_EQ(arrow->transform().parent(), &holder->transform());
    EXPECT_FALSE(arrow->activeSelf());

    // The inner Get runs first and takes the idle arrow back out, so the count ends at 1. Had the
    // object recycled without a new parent not been reusable, a second clone would have made it 2.
    pool.Recycle(pool.Get("Arrow"), true);
    EXPECT_EQ(pool.IdleCount("Arrow(Clone)"), 1u);
}

TEST_F(ObjectPoolTest, TheListIsTheObjectsCurrentName) {
    hex::GameObject* arrow = pool.Get("Arrow");
    // Recycle files an object under the name it has at that moment, so after the rename this arrow
    // waits in the list that Get("FX", "Spark") takes from.
    arrow->SetName("Spark(Clone)");
    pool.Recycle(arrow, true);
    EXPECT_EQ(pool.IdleCount("Arrow(Clone)"), 0u);
    EXPECT_EQ(pool.Get("FX", "Spark"), arrow);
    EXPECT_EQ(arrow->name(), "Spark(Clone)");
}

TEST_F(ObjectPoolTest, AMissingTemplateIsReportedOnceAndGivesNothing) {
    EXPECT_EQ(pool.Get("Nope"), nullptr);
    // The folder differs but the name is the same. This second request also gives null, yet leaves
    // no load error of its own.
    EXPECT_EQ(pool.Get("FX", "Nope"), nullptr);
    std::vector<std::string> reports;
    for (const std::string& line : log.Texts(hex::LogLevel::Error)) {
        // Other errors may be logged as well; the filter keeps the load failures, whose number is
        // what matters here.
        if (line.find("Failed Load_UIPrefab from") != std::string::npos) reports.push_back(line);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"Failed Load_UIPrefab from Prefab/Nope"}));
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedElsewhereIsNotHandedOut) {
    hex::GameObject* doomed = pool.Get("Arrow");
    hex::GameObject* kept = pool.Get("Arrow");
    pool.Recycle(doomed, true);
    pool.Recycle(kept, true);
    // The doomed object was returned first and would be next in line, so the pool has to notice
    // that it is gone and move on to the following one.
    scene.DestroyImmediate(doomed);

    EXPECT_EQ(pool.Get("Arrow"), kept);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Warning, "destroyed outside the pool"));
}

TEST_F(ObjectPoolTest, RecycleOfNothingIsRefused) {
    EXPECT_EQ(pool.Recycle(nullptr, true), nullptr);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Recycle of nothing"));
}

}  // namespace
}  // namespace hexgame
