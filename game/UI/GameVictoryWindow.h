#pragma once
// The window after a won level: the run's gold and score (with the winning kill's point, which
// arrives after the window has opened) and the way on. Its button closes the window and lowers
// the curtain; once the screen is covered the victory shop opens with its cards and the next
// level is set up behind it (the shop raises the curtain when it is left).
#include <functional>
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"
#include "game/UI/RunStatsView.h"
#include "game/UI/RunTotals.h"

namespace hex {
class Button;
class Text;
}  // namespace hex

namespace hexgame {

class GameVictoryWindow final : public BaseWindowWrapper<GameVictoryWindow> {
    HEX_COMPONENT(GameVictoryWindow)

  public:
    static constexpr std::string_view kWindowName = "GameVictoryWindow";

    GameVictoryWindow() = default;
    GameVictoryWindow(const GameVictoryWindow& other) : BaseWindowWrapper<GameVictoryWindow>(other) {}

    hex::Button* btnNextLv = nullptr;
    hex::Text* txtGold = nullptr;
    hex::Text* txtScore = nullptr;

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnClickReopen();
    // Run behind the covered screen: the shop, its cards, the next level.
    static void NextLevel();

    std::function<void()> nextLevelAction_;
    // The gold and score labels, current while the window is open.
    RunTotals totals_;
    // The level just won in numbers.
    RunStatsView stats_;
};

}  // namespace hexgame
