/*
 * Plays a scripted journey again and again, each time from an emptied data folder and one step
 * further, kills the game and checks what it left on disk. Run picks the steps that are kill
 * points and KillAt plays one of them, carrying the live game's last state dump into the next
 * step's script and keeping the moment the store should hold. If the stored run matches and there
 * is one, CheckResume starts a second game on the same folder. Steps build on the state left by
 * those before them, so their order is part of the test.
 */
#include "tools/crashtest/KillPoints.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "tools/crashtest/ScriptedGame.h"
#include "tools/crashtest/StoredRun.h"

namespace crashtest {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Presses and runs one frame without letting go; the finger stays down until a later line sends
// "up", which may be in a following step.
constexpr const char* kTouch = "down 540 1020\nframes 1\n";

// An enemy set before the mouth and eaten; the energy held low, so no card choice comes between.
std::string EatQuietly(int count) {
    std::string lines;
    // Energy is zeroed before every single enemy, not once for the batch, so it cannot add up
    // across them. A count of zero or less gives no lines at all.
    for (int i = 0; i < count; ++i)
        lines += "debug energy 0\ndebug spawn 0 2\ndebug eat\nframes 3\n";
    return lines;
}

// Exactly the head's hit points: a revive then heals it to full.
std::string LethalHit(const Json& before) {
    const Json& head = before["head"];
    // A dump without a head object, or a head without hp, still gives a hit of 1, so the script
    // line stays well formed.
    const int hp = head.is_object() ? std::max(1, head.value("hp", 1)) : 1;
    return fmt::format("debug hit head {}\n", hp);
}

// A dump whose openWindows is not an array counts as having no window open.
bool WindowOpen(const Json& dump, const std::string& window) {
    const Json& open = dump["openWindows"];
    return open.is_array() && std::find(open.begin(), open.end(), window) != open.end();
}

}  // namespace

KillPoints::KillPoints(GameCommand game, fs::path work)
    : game_(std::move(game)), work_(std::move(work)), steps_(Journey()) {}

// Each entry gives name, script, effect on the stored run and whether to kill there. None means
// the store should still hold the moment of an earlier step, so a kill in "play after the lift"
// must find the state of "a lift". Entries ending in false are no kill points themselves but are
// still played on the way to later ones. A new step changes the starting state of all those after
// it.
std::vector<KillPoints::Step> KillPoints::Journey() {
    // The text is captured by value because the returned function is kept in steps_ long after
    // this call, and it is returned as a copy because the step is replayed for every later kill
    // point.
    const auto fixed = [](std::string lines) {
        return [lines = std::move(lines)](const Json&) { return lines; };
    };
    return {
        // The first start's opening, then SKIP on the first-run guide that follows it (and fades out).
        {"the opening", fixed("frames 900\nclick Win_GuideWindow/Root/Skip\nframes 20\n"), Snapshot::None,
         false},
        {"a lift", fixed(std::string(kTouch) + EatQuietly(3) + "up\nframes 1\n"), Snapshot::Taken},
        {"play after the lift", fixed(std::string(kTouch) + EatQuietly(2)), Snapshot::None},
        {"the card choice", fixed("debug energy 19\ndebug spawn 0 3\ndebug eat\nframes 10\n"),
         Snapshot::None},
        {"a card taken", fixed("up\nseconds 0.5\nclick Win_CardWindow/Root/Cards/Slot1/Button\nframes 1\n"),
         Snapshot::Taken},
        {"the card window left", fixed("click Win_CardWindow/Root/NoThanksButton\nframes 1\n"),
         Snapshot::Taken, false},
        {"the victory window",
         [](const Json& before) {
             // The number still to eat comes from the live state, so kills made by earlier steps
             // need no bookkeeping here: a goal of 30 with 12 kills leaves 18.
             const int left = before.value("needKill", 30) - before.value("kills", 0);
             return std::string(kTouch) + EatQuietly(left) + "up\nframes 1\n";
         },
         Snapshot::Taken},
        {"the curtain", fixed("seconds 0.5\nclick Win_GameVictoryWindow/Root/btnNextLv\nframes 3\n"),
         Snapshot::None},
        {"the shop open", fixed("seconds 2.2\n"), Snapshot::Taken},
        {"a purchase",
         fixed("debug gold 100000\nclick Win_StoreVictoryWindow/Root/1/btnBuy\nframes 1\n"
               "click Win_StoreVictoryWindow/Root/3/btnBuy\nframes 1\n"),
         Snapshot::Taken},
        {"the shop left", fixed("click Win_StoreVictoryWindow/Root/Button/btnReopen\nseconds 2.2\n"),
         Snapshot::Taken},
        {"the game-over window",
         [](const Json& before) { return std::string(kTouch) + LethalHit(before) + "up\nseconds 4.5\n"; },
         Snapshot::Erased},
        {"a revive",
         fixed("click Win_GameOverWindow/Root/Button/btnRevice\nframes 1\nad finish\nseconds 0.2\n"),
         Snapshot::Taken},
        {"a restart",
         [](const Json& before) {
             return std::string(kTouch) + LethalHit(before) +
                    "up\nseconds 3.5\nclick Win_GameOverWindow/Root/Button/btnReopen\nseconds 4.5\n";
         },
         Snapshot::Taken},
    };
}

// The count includes points that fail. A failure reads like: kill point "a lift": stored gold 120,
// expected 90.
std::vector<std::string> KillPoints::Run(int& points) {
    std::vector<std::string> failures;
    points = 0;
    for (std::size_t point = 0; point < steps_.size(); ++point) {
        if (!steps_[point].killHere) continue;
        ++points;
        for (std::string& problem : KillAt(point))
            failures.push_back("kill point \"" + steps_[point].name + "\": " + problem);
    }
    return failures;
}

std::vector<std::string> KillPoints::KillAt(std::size_t point) {
    // Every point has its own folder, named by its step index, which is emptied before play but
    // left in place afterwards. The log is shared and truncated at each start, so it tells of the
    // latest point only.
    const fs::path dataDir = work_ / "points" / std::to_string(point);
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    fs::create_directories(dataDir);
    // The destructor kills the process, which covers the early returns below.
    ScriptedGame running;
    const fs::path log = work_ / "point.log";
    if (!running.Start({game_.hexsnake, "--headless", "--mute", "--content", game_.content, "--data-dir",
                        dataDir.string(), "--seed", "1", "--script", "-"},
                       log))
        return {"the game does not start"};
    RunMoment expected;  // nothing stored before the first snapshot
    // The first step also needs a state to build its script from, so one dump is taken before
    // anything is played.
    Json state = running.Dump();
    for (std::size_t i = 0; i <= point; ++i) {
        if (state.is_null() || !running.Send(steps_[i].lines(state)))
            return {"the game stopped (log in " + log.string() + ")"};
        state = running.Dump();
        // Interstitials come by their own clock: whichever covers the screen is closed.
        if (state.is_object() && state.value("adOnScreen", "") == "interstitial" &&
            running.Send("ad close\nframes 1\n"))
            state = running.Dump();
        // Covers both the dump after the step and the one repeated after closing an interstitial.
        if (state.is_null())
            return {"the game stopped in \"" + steps_[i].name + "\" (log in " + log.string() + ")"};
        // Taken after any interstitial is closed, from the same state the next step will start
        // from.
        if (steps_[i].snapshot == Snapshot::Taken) expected = RunMoment::FromDump(state);
        if (steps_[i].snapshot == Snapshot::Erased) expected = RunMoment{};
    }
    // The kill also waits for the process to end, so nothing is still writing when the store is
    // read.
    running.Kill();
    StoredRun stored = StoredRun::Read(dataDir);
    std::vector<std::string> problems = std::move(stored.problems);
    for (std::string& difference : stored.moment.DifferencesFrom(expected))
        problems.push_back("stored " + difference);
    // A resume is tried only from a store that already matched; otherwise the same difference
    // would be reported twice.
    if (problems.empty() && stored.moment.hasRun) {
        for (std::string& problem : CheckResume(game_, work_, dataDir))
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> KillPoints::CheckResume(const GameCommand& game, const fs::path& work,
                                                 const fs::path& dataDir) {
    // Read before the new game starts, so that nothing it writes to the folder can shift the
    // comparison.
    const RunMoment stored = StoredRun::Read(dataDir).moment;
    // A level's goal is 30 kills more than the one before: index 0 needs 30, index 2 needs 2 * 30
    // + 30 = 90.
    const bool victoryWindow = stored.kills >= stored.level * 30 + 30;
    ScriptedGame resumed;
    const fs::path log = work / "resume.log";
    if (!resumed.Start({game.hexsnake, "--headless", "--mute", "--content", game.content, "--data-dir",
                        dataDir.string(), "--script", "-"},
                       log))
        return {"the resumed game does not start"};
    // The result can be ignored: if the game has gone, the dump that follows comes back null.
    resumed.Send("frames 2\n");
    const Json dump = resumed.Dump();
    resumed.Kill();
    // This must come before any value() call, which throws on a null json.
    if (dump.is_null()) return {"no state dump from the resumed game (log in " + log.string() + ")"};
    std::vector<std::string> problems;
    for (std::string& difference : RunMoment::FromDump(dump).DifferencesFrom(stored))
        problems.push_back("resumed " + difference);
    if (dump.value("gameState", "") != "Main")
        problems.push_back("the resumed game is not on its start screen");
    if (dump.value("battleState", "") == "Game") problems.push_back("the resumed battle runs before a touch");
    if (victoryWindow && !WindowOpen(dump, "GameVictoryWindow"))
        problems.push_back("the resumed won level is not on its victory window");
    return problems;
}

}  // namespace crashtest
