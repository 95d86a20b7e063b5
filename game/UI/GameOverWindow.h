#pragma once
// The defeat window: the run's gold and score, a revive for a rewarded advertisement, or a
// restart from level 1. The buttons are bound once, for the window's life; a click on a window
// that is already closing does nothing (so a double tap never restarts or revives twice).
#include <functional>
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"
#include "game/UI/DeathCauseView.h"
#include "game/UI/RunStatsView.h"
#include "game/UI/RunTotals.h"

namespace hex {
class Button;
class Text;
}  // namespace hex

namespace hexgame {

class GameOverWindow final : public BaseWindowWrapper<GameOverWindow> {
    HEX_COMPONENT(GameOverWindow)

  public:
    static constexpr std::string_view kWindowName = "GameOverWindow";
    static constexpr std::string_view kADPlacement = "card";

    GameOverWindow() = default;
    GameOverWindow(const GameOverWindow& other) : BaseWindowWrapper<GameOverWindow>(other) {}

    hex::Button* btnReopen = nullptr;
    hex::Button* btnRevice = nullptr;
    hex::Text* txtGold = nullptr;
    hex::Text* txtScore = nullptr;

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnClickRevice();
    void OnClickReopen();
    // Run when the advertisement was watched: the revive, then the window closes.
    void Revive();

    std::function<void()> reviveAction_;
    // The gold and score labels, current while the window is open.
    RunTotals totals_;
    // The run in numbers, and what ended it.
    RunStatsView stats_;
    DeathCauseView cause_;
};

}  // namespace hexgame
