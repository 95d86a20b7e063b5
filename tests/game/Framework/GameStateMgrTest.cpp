/*
 * Drives a GameStateMgr through its states and checks the exact sequence of window calls it makes
 * through IGameStateWindows. A spy turns each call into a line of text, so comparing one vector
 * settles which calls were made, with which arguments and in which order. The fixture hands the
 * spy to a fresh manager before each test and captures the log, where a repeated or undefined
 * state leaves its error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Framework/GameStateMgr.h"

namespace hexgame {
namespace {

// Notes every window call, in order.
class WindowsSpy final : public IGameStateWindows {
  public:
    void CloseGroupWindow(int group) override { calls.push_back("close " + std::to_string(group)); }
    void OpenWindow(std::string_view windowClass) override {
        calls.push_back("open " + std::string(windowClass));
    }
    void BattleWindowIsMain() override { calls.push_back("isMain"); }
    std::vector<std::string> calls;
};

// Expected at the start of every sequence compared here, even for None and for an undefined value:
// closing does not depend on the state being entered.
const std::vector<std::string> kCloseAll = {"close 0", "close 1", "close 2", "close 3", "close 4"};

std::vector<std::string> CloseAllThen(std::vector<std::string> opened) {
    std::vector<std::string> calls = kCloseAll;
    calls.insert(calls.end(), opened.begin(), opened.end());
    return calls;
}

class GameStateMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { states.SetWindows(&windows); }

    hex::LogCapture log;
    WindowsSpy windows;
    GameStateMgr states;
};

TEST_F(GameStateMgrTest, EachStateClosesGroupsZeroToFourThenOpensItsWindows) {
    struct Case {
        GameState state;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {GameState::Loading, {"open LoadingWindow"}},
        {GameState::Main, {"open BattleWindow", "isMain"}},
        {GameState::Battle, {"open BattleWindow"}},
        {GameState::GameOver, {"open GameOverWindow"}},
        {GameState::None, {}},
    };
    // One manager serves all cases, so each switch starts from the state before it. No two
    // neighbours are equal, since a repeated state would log the error that the last check rules
    // out.
    for (const Case& c : cases) {
        windows.calls.clear();
        states.SwitchState(c.state);
        EXPECT_EQ(windows.calls, CloseAllThen(c.opened)) << static_cast<int>(c.state);
        EXPECT_EQ(states.CurState(), c.state);
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(GameStateMgrTest, LoadingThenMainClosesTheLoadingGroupsBeforeOpeningTheHud) {
    states.SwitchState(GameState::Loading);
    windows.calls.clear();
    states.SwitchState(GameState::Main);
    EXPECT_EQ(windows.calls, CloseAllThen({"open BattleWindow", "isMain"}));
    EXPECT_EQ(states.PreState(), GameState::Loading);
    EXPECT_EQ(states.CurState(), GameState::Main);
}

TEST_F(GameStateMgrTest, SwitchingToTheCurrentStateLogsOnceAndStillReopensItsWindows) {
    states.SwitchState(GameState::Main);
    windows.calls.clear();
    states.SwitchState(GameState::Main);
    // The whole list is compared, so a second error line would fail as well.
    EXPECT_EQ(log.Texts(hex::LogLevel::Error), std::vector<std::string>{"The Same State, Please Check Code"});
    EXPECT_EQ(windows.calls, CloseAllThen({"open BattleWindow", "isMain"}));
    EXPECT_EQ(states.PreState(), GameState::Main);
}

TEST_F(GameStateMgrTest, AnUndefinedValueIsStoredLoggedAndOpensNothing) {
    // The number is neither clamped nor replaced: 7 becomes the current state even though no
    // window belongs to it.
    states.SwitchState(static_cast<GameState>(7));
    EXPECT_EQ(log.Texts(hex::LogLevel::Error), std::vector<std::string>{"Undefined:7"});
    EXPECT_EQ(windows.calls, kCloseAll);
    EXPECT_EQ(static_cast<int>(states.CurState()), 7);
}

TEST_F(GameStateMgrTest, WithoutAWindowFrameworkTheStateStillSwitches) {
    states.SetWindows(nullptr);
    states.SwitchState(GameState::Loading);
    EXPECT_EQ(states.CurState(), GameState::Loading);
    // Lines are counted without regard to level, so a missing window framework must not cause even
    // a warning.
    EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace hexgame
