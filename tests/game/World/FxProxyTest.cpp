/*
 * Measures the two second life of an effect in frames of 0.02 s, from activation to its return to
 * the pool. The prefab is a small JSON file written to a temporary content root, so the first test
 * goes through the real loading and pooling path, while the other two put the component on an
 * object directly.
 */
#include "game/World/FxProxy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Resources.h"
#include "game/Framework/ObjectPool.h"
#include "game/World/WorldComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

class FxProxyTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        // Registered before the prefab is loaded, so that the type name "FxProxy" in the JSON can
        // be resolved to a component.
        RegisterWorldComponents();
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(content.Path());
        const std::filesystem::path file = content.Path() / "Prefab/FX/FxProxyTestSpark.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the pool loads it.
        std::ofstream(file) << R"({"name": "FxProxyTestSpark", "components": [{"type": "FxProxy"}]})";
        ObjectPool::Instance().Init();
    }
    void TearDown() override {
        hex::Resources::ClearCache();
        // The content root is shared by the whole process; without this, later tests would look
        // for their content in this test's directory.
        hex::Resources::SetContentRoot("content");
    }

    // The pool counts idle objects under the clone's name, while Get takes the plain prefab name.
    static constexpr const char* kPoolName = "FxProxyTestSpark(Clone)";
    hextest::TempDir content;
};

TEST_F(FxProxyTest, AnEffectGoesBackToThePoolTwoSecondsAfterEachActivation) {
    ObjectPool& pool = ObjectPool::Instance();
    hex::GameObject* holder = hex::GameObject::Create("enemy");
    for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE(activation);
        hex::GameObject* effect = pool.Get("FX", "FxProxyTestSpark", &holder->transform());
        ASSERT_NE(effect, nullptr);
        RunFrames(99, 0.02f);  // 1.98 s
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(pool.IdleCount(kPoolName), 0u);
        // Two more frames bring the total to 101 * 0.02 = 2.02 s, just past the limit.
        RunFrames(2, 0.02f);
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_EQ(pool.IdleCount(kPoolName), 1u);
        EXPECT_EQ(effect->transform().parent(), pool.PoolTrans());
        EXPECT_FALSE(effect->GetComponent<FxProxy>()->isWoring);
    }
}

TEST_F(FxProxyTest, EachActivationCountsAFreshTwoSeconds) {
    hex::GameObject* effect = hex::GameObject::Create("FxProxyTestSpark(Clone)");
    effect->AddComponent<FxProxy>();
    RunFrames(75, 0.02f);  // cut short after 1.5 s by its user
    effect->SetActive(false);
    effect->SetActive(true);
    // By now 3 s have passed since the first activation but only 1.5 s since the second, so an
    // effect that is still active proves the count restarted. The 26 frames that follow bring it
    // to 2.02 s.
    RunFrames(75, 0.02f);
    EXPECT_TRUE(effect->activeSelf());
    RunFrames(26, 0.02f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(FxProxyTest, TimeScaleZeroHoldsTheEffect) {
    hex::GameObject* effect = hex::GameObject::Create("FxProxyTestSpark(Clone)");
    effect->AddComponent<FxProxy>();
    hex::Time::SetTimeScale(0.0f);
    // Four seconds of frames, twice the effect's life, add nothing to its count while scaled time
    // stands still.
    RunFrames(200, 0.02f);
    EXPECT_TRUE(effect->activeSelf());
    hex::Time::SetTimeScale(1.0f);
    RunFrames(101, 0.02f);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace hexgame
