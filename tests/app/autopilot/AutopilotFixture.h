#pragma once
// A whole game on a fresh store, past its opening, played by an autopilot. The engine's errors
// are counted (with the first few kept for the failure message); the console stays quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenarios/ScenarioFixture.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/GameStateMgr.h"

namespace hexapp::autopilottest {

class AutopilotFixture : public scenario::ScenarioFixture {
  protected:
    static constexpr int kMinute = 3600;  // frames

    void SetUp() override {
        hex::Log::SetConsole(false);
        hex::Log::SetOn(hex::LogLevel::Info, false);  // the game talks a lot; errors are what count
        sink_ = hex::Log::AddSink([this](hex::LogLevel level, std::string_view text) {
            if (level != hex::LogLevel::Error) return;
            ++errors;
            if (firstErrors.size() < 5) firstErrors.emplace_back(text);
        });
        guideSeen = true;
        ScenarioFixture::SetUp();
        PassTheOpening();
    }
    void TearDown() override {
        pilot.reset();
        ScenarioFixture::TearDown();
        hex::Log::RemoveSink(sink_);
        hex::Log::SetOn(hex::LogLevel::Info, true);
        hex::Log::SetConsole(true);
    }

    // The first start's opening ends on the start screen; the autopilot takes over there.
    void PassTheOpening() {
        for (int i = 0; i < 900 && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
             ++i)
            Frames(1);
        ASSERT_EQ(hexgame::GameStateMgr::Instance().CurState(), hexgame::GameState::Main);
        pilot = std::make_unique<Autopilot>();
    }

    // One frame played by the autopilot.
    void Fly() {
        pilot->BeforeFrame(*game);
        game->Frame(kFrame);
        if (hexgame::BattleMgr::Instance().State() == hexgame::BattleState::Game) ++framesInBattle;
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i)
            Fly();
    }
    // Plays until the condition holds, at most the given number of frames; whether it held.
    template <class Condition>
    bool FlyUntil(Condition done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }

    std::string Errors() const {
        std::string all;
        for (const std::string& line : firstErrors)
            all += line + "\n";
        return all;
    }

    std::unique_ptr<Autopilot> pilot;
    long framesInBattle = 0;
    int errors = 0;
    std::vector<std::string> firstErrors;

  private:
    int sink_ = 0;
};

}  // namespace hexapp::autopilottest
