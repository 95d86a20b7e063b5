#pragma once
// The whole game past its first start's opening, on the start screen, with the moves a player
// makes: touch and hold, lift, eat an enemy, watch or close an advertisement.
#include <vector>

#include "ScenarioFixture.h"
#include "game/Battle/BattleMgr.h"
#include "game/Cards/CardWindow.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Send.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp::scenario {

using hexgame::BattleMgr;
using hexgame::BattleState;
using hexgame::PlayerMgr;

// Every card taken (the GetCard message) while it lives, in order.
class TakenCards {
  public:
    TakenCards() { hexgame::Send::RegisterMsg(hexgame::SendType::GetCard, {this, &TakenCards::On}); }
    ~TakenCards() { hexgame::Send::UnregisterMsg(hexgame::SendType::GetCard, {this, &TakenCards::On}); }
    TakenCards(const TakenCards&) = delete;
    TakenCards& operator=(const TakenCards&) = delete;

    std::vector<const hexgame::RefCard*> cards;

  private:
    void On(const hexgame::MsgPayload& payload) { cards.push_back(payload.Get<const hexgame::RefCard*>(0)); }
};

inline constexpr glm::vec2 kMiddle{540.0f, 900.0f};

class WholeGameFixture : public ScenarioFixture {
  protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        PassTheOpening();
    }

    // The first start's opening ends on the start screen, paused.
    void PassTheOpening() {
        for (int i = 0; i < 900 && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
             ++i)
            Frames(1);
        ASSERT_EQ(hexgame::GameStateMgr::Instance().CurState(), hexgame::GameState::Main);
    }

    static BattleMgr& battle() { return BattleMgr::Instance(); }
    static PlayerMgr& snake() { return PlayerMgr::Instance(); }
    static hexgame::TolvGames::LocalAdProvider& ads() { return *hexgame::SDKBundle::LocalProvider(); }

    void TouchAndHold() {
        Down(kMiddle);
        Frames(1);
    }
    void Lift() {
        Up(kMiddle);
        Frames(1);
    }

    // An enemy placed on the head: the next physics steps eat it through the head's trigger.
    void EatOne() {
        const std::int32_t before = battle().HasKill;
        hexgame::EnemyMgr::Instance().CreatEnemyInpos(snake().SnakeHead()->position(),
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 10 && battle().HasKill == before; ++i)
            Frames(1);
        ASSERT_EQ(battle().HasKill, before + 1) << "the enemy on the head was not eaten";
    }
    void EatUntilKills(std::int32_t kills) {
        while (battle().HasKill < kills && !::testing::Test::HasFatalFailure())
            EatOne();
    }

    // The rewarded advertisement on screen, watched until its close button shows, then closed.
    void WatchTheAdvertisement() {
        ASSERT_EQ(ads().Showing(), hexgame::TolvGames::LocalAdProvider::AdKind::Rewarded);
        for (int i = 0; i < 600 && !Shown("Win_AdWindow/Root/btnClose"); ++i)
            Frames(1);
        Click("Win_AdWindow/Root/btnClose");
        Seconds(0.2f);  // the reward arrives 0.1 s after the advertisement has gone
    }

    // An interstitial on screen (the first one is due at once) is closed as a player closes it.
    void CloseTheInterstitial() {
        ASSERT_EQ(ads().Showing(), hexgame::TolvGames::LocalAdProvider::AdKind::Interstitial);
        Click("Win_AdWindow/Root/btnClose");
        EXPECT_EQ(ads().Showing(), hexgame::TolvGames::LocalAdProvider::AdKind::None);
    }

    static const hexgame::CardWindow& CardChoice() { return *hexgame::CardWindow::Instance(); }
};

}  // namespace hexapp::scenario
