#pragma once
// The whole game past its first start's opening, on the start screen, with the advertisement
// moves a player makes beside the scenario's own (touch and hold, lift, eat an enemy).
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
    TakenCards() { hexgame::Send::On(*this, &TakenCards::On); }
    ~TakenCards() { hexgame::Send::Off(*this, &TakenCards::On); }
    TakenCards(const TakenCards&) = delete;
    TakenCards& operator=(const TakenCards&) = delete;

    std::vector<const hexgame::RefCard*> cards;

  private:
    void On(const hexgame::msg::GetCard& taken) { cards.push_back(taken.card); }
};

class WholeGameFixture : public ScenarioFixture {
  protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        PassTheOpening();
        SkipTheGuide();
    }

    static hexgame::TolvGames::LocalAdProvider& ads() { return *hexgame::SDKBundle::LocalProvider(); }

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
