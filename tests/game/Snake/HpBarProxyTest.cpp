#include "game/Snake/HpBarProxy.h"

#include <gtest/gtest.h>

#include "SnakeFixture.h"
#include "engine/core/Math.h"
#include "game/Snake/CameraMgr.h"

namespace hexgame::snaketest {
namespace {

class HpBarProxyTest : public SnakeFixture {
  protected:
    HpBarProxy& TakeBar() {
        hex::GameObject* object = ObjectPool::Instance().Get(PlayerMgr::kBarTemplate);
        return *object->GetComponent<HpBarProxy>();
    }

    // A camera behind and above its focus, as the game places it: 60 degrees up, on the -z side.
    // The direction it looks from stays while its distance follows the snake.
    static glm::vec3 PlaceCamera() {
        CameraMgr& camera = CameraMgr::Instance();
        camera.transform().SetPosition({0.0f, 17.320508f, -10.0f});
        camera.SetFocusAngel({0.0f, 0.0f, 0.0f});
        return hex::Normalize(camera.GetLookDir());
    }
};

TEST_F(HpBarProxyTest, InitParksTheBarHiddenUnderItsOwner) {
    hex::GameObject* owner = hex::GameObject::Create("Owner");
    HpBarProxy& bar = TakeBar();
    ASSERT_NE(bar.hpImage.Get(), nullptr);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    bar.Init(&owner->transform(), {0, 1.2f, 0});
    EXPECT_EQ(bar.transform().parent(), &owner->transform());
    EXPECT_EQ(bar.transform().localPosition(), glm::vec3(0, 1.2f, 0));
    EXPECT_FALSE(bar.IsShown());
}

TEST_F(HpBarProxyTest, RefreshSetsTheFillAtOnceOrShowsTheBarWithANewGoal) {
    HpBarProxy& bar = TakeBar();
    bar.Init(nullptr, {0, 0, 0});

    bar.Refresh(0.25f, false);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(bar.GoalFillAmount, 0.25f);
    EXPECT_FALSE(bar.IsShown());  // visibility left alone

    bar.time = 0.7f;
    bar.Refresh(0.75f, true);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_FLOAT_EQ(bar.time, 0.0f);
    EXPECT_FLOAT_EQ(bar.GoalFillAmount, 0.75f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);  // the fill eases toward the goal while shown

    bar.Switch();
    EXPECT_FALSE(bar.IsShown());
    bar.Switch();
    EXPECT_TRUE(bar.IsShown());
}

// Frames of a quarter of a second keep every number exact: the fill moves from where it is toward
// the goal at factor `time`, so it lands on the goal when `time` reaches 1.
TEST_F(HpBarProxyTest, AShownBarEasesToItsGoalInOneSecondAndHidesInTheFrameItsTimePassesOne) {
    PlaceCamera();
    HpBarProxy& bar = TakeBar();
    bar.Init(nullptr, {0, 0, 0});
    bar.Refresh(1.0f, false);
    bar.Refresh(0.25f, true);
    struct Frame {
        float time;
        bool shown;
        float fill;
    };
    for (const Frame& f :
         {Frame{0.25f, true, 0.8125f}, Frame{0.5f, true, 0.53125f}, Frame{0.75f, true, 0.3203125f},
          Frame{1.0f, true, 0.25f}, Frame{1.25f, false, 0.25f}}) {
        SCOPED_TRACE(f.time);
        RunFrames(1, 0.25f);
        EXPECT_EQ(bar.time, f.time);
        EXPECT_EQ(bar.IsShown(), f.shown);
        EXPECT_EQ(bar.FillAmount(), f.fill);
    }
    // Hidden, it gets no frames until the next hit shows it again.
    RunFrames(4, 0.25f);
    EXPECT_EQ(bar.time, 1.25f);
    bar.Refresh(0.5f, true);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.FillAmount(), 0.25f * 0.75f + 0.5f * 0.25f);
}

TEST_F(HpBarProxyTest, AShownBarFacesTheCameraHoweverItsOwnerIsTurned) {
    const glm::vec3 look = PlaceCamera();
    ExpectNear(look, {0.0f, 0.8660254f, -0.5f});
    hex::GameObject* owner = hex::GameObject::Create("Owner");
    for (const float yaw : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(yaw);
        owner->transform().SetEulerAngles({0, yaw, 0});
        HpBarProxy& bar = TakeBar();
        bar.Init(&owner->transform(), {0, 1.2f, 0});
        bar.Refresh(1.0f, true);
        RunFrames(1);
        ExpectNear(bar.transform().forward(), look);
        ExpectNear(bar.transform().up(), hex::Normalize(glm::vec3(0, 1, 0) - look * look.y));
    }
}

}  // namespace
}  // namespace hexgame::snaketest
