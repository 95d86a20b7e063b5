#include "game/Snake/HpBarProxy.h"

#include <gtest/gtest.h>

#include "SnakeFixture.h"

namespace hexgame::snaketest {
namespace {

class HpBarProxyTest : public SnakeFixture {
  protected:
    HpBarProxy& TakeBar() {
        hex::GameObject* object = ObjectPool::Instance().Get(PlayerMgr::kBarTemplate);
        return *object->GetComponent<HpBarProxy>();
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

}  // namespace
}  // namespace hexgame::snaketest
