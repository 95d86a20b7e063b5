#pragma once
// The whole game, headless, driven by scripts through the scripted driver. Each program start
// is as a process start: fresh managers, the fixed seed and the clocks from zero, so two starts
// on like stores run alike.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../scenarios/ScenarioFixture.h"
#include "app/Finger.h"
#include "app/driver/ErrorCounter.h"
#include "app/driver/ScriptRunner.h"
#include "engine/loop/Time.h"

namespace hexapp::drivertest {

// The first start's opening, and SKIP on the first-run guide that follows it (and fades out).
inline constexpr std::string_view kPassTheOpening =
    "frames 900\nclick Win_GuideWindow/Root/Skip\nframes 20\n";

class DriverFixture : public scenario::ScenarioFixture {
  protected:
    struct ScriptRun {
        int code = 0;
        std::string out;
        std::string diagnostics;
        int exitCalls = 0;
        // What the output held when `quit` called the exit.
        std::string outAtExit;

        // The output's lines, each parsed as JSON.
        std::vector<nlohmann::json> Lines() const {
            std::vector<nlohmann::json> lines;
            std::istringstream in(out);
            for (std::string line; std::getline(in, line);)
                lines.push_back(nlohmann::json::parse(line));
            return lines;
        }
        nlohmann::json Last() const {
            const auto lines = Lines();
            return lines.empty() ? nlohmann::json() : lines.back();
        }
    };

    // A program start on a store of its own, empty.
    void StartOnEmptyStore(std::uint64_t seed = kSeed) {
        EndProgram();
        stores_.emplace_back();
        store.Open(stores_.back().Path().string());
        hexgame::LocalSave::Bind(store);
        StartProgram(seed);
    }
    // A program start on the store of the last one.
    void RestartProgram() {
        EndProgram();
        StartProgram(kSeed);
    }

    // The script on the running game, frames of kFrame; `quit` is counted and does not end the
    // test's process.
    ScriptRun RunScript(std::string_view script) {
        ScriptRun run;
        Finger finger(*game);
        std::istringstream in{std::string(script)};
        std::ostringstream out;
        std::ostringstream diagnostics;
        ScriptRunner runner(*game, finger, store, out, kFrame, *errors);
        runner.SetExit([&run, &out](int code) {
            ++run.exitCalls;
            run.outAtExit = out.str();
            EXPECT_EQ(code, 0);
        });
        run.code = runner.Run(in, diagnostics);
        run.out = out.str();
        run.diagnostics = diagnostics.str();
        return run;
    }

    std::unique_ptr<ErrorCounter> errors = std::make_unique<ErrorCounter>();

  private:
    // Open windows leave the bus first, as in EndGame: the next program's messages must not reach them.
    void EndProgram() {
        EndGame();
        hexgame::battletest::FreshBattleSingletons();
        hexgame::SDKBundle::Reset();
    }
    void StartProgram(std::uint64_t seed) {
        hex::Random::Seed(seed);
        hex::Time::Reset();
        errors = std::make_unique<ErrorCounter>();
        StartGame();
    }

    std::list<hextest::TempDir> stores_;
};

}  // namespace hexapp::drivertest
