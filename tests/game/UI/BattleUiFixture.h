#pragma once
// A live battle with its windows on the shipped content, driven as a player drives it: touches
// through the UI event system, clicks on buttons where they are drawn, and a rewarded
// advertisement that is either watched to the end or closed early.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "../Battle/BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Services/AdManager.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/WindowMgr.h"
#include "support/FakeAds.h"
#include "support/UiPointer.h"

namespace hexgame::uitest {

class BattleUiFixture : public battletest::BattleFixture {
  protected:
    // Somewhere in the open middle of the screen, away from every control.
    static constexpr glm::vec2 kFinger{540.0f, 700.0f};

    void SetUp() override {
        BattleFixture::SetUp();
        hex::UiScreen::Reset();
        StartUp();
        ads.interstitialReady = false;
        ads.answer = hextest::FakeAdProvider::Answer::WatchToTheEnd;
        TolvGames::AdManager::Instance().Init(ads, analytics);
    }
    void TearDown() override {
        hex::UiScreen::Reset();
        BattleFixture::TearDown();
    }

    // The HUD as the Main state leaves it: open, in its start form.
    BattleWindow& OpenHud() {
        WindowMgr::Instance().OpenWindow<BattleWindow>();
        BattleWindow* hud = BattleWindow::Instance();
        EXPECT_NE(hud, nullptr);
        hud->isMain();
        return *hud;
    }

    // Each gesture is delivered in the next frame, as on a device.
    void Press(glm::vec2 at = kFinger) {
        events.PointerDown(0, at);
        RunFrames(1);
    }
    void DragTo(glm::vec2 at) {
        events.PointerMove(0, at);
        RunFrames(1);
    }
    void Lift(glm::vec2 at = kFinger) {
        events.PointerUp(0, at);
        RunFrames(1);
    }
    // A tap in the middle of the button as it is drawn.
    void Click(hex::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(hextest::QueueTap(events, *button));
        RunFrames(1);
    }

    static bool Shown(const hex::Component* control) {
        return control && control->gameObject().activeInHierarchy();
    }

    // A rewarded advertisement always loaded, watched to the end unless a test says otherwise.
    hextest::FakeAdProvider ads;
    hextest::RecordingAnalytics analytics;
};

}  // namespace hexgame::uitest
