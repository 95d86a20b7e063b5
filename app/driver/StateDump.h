#pragma once
// The state of the running game as one line of JSON, for scripts, replays and the tests that
// run them. Fields come in a fixed order and decimals are rounded to kDecimals places, so two
// runs of one script and seed print the same bytes. Everything is read through the managers'
// public reading side; taking a dump changes nothing (no window is loaded for it).
//
// Fields: frame, time (scaled game seconds), timeScale, gameState, battleState (names), level
// (one-based, as players see it: the level index + 1), kills, needKill, gold, score, bestScore,
// energy, addGold, killAndCure, speed, head {x, z, yaw (compass degrees, clockwise from +z),
// hp, maxHp} (null without a snake), segments [{lv, hp}] from the head back, inMerger,
// pathNodes, enemies [{kind "arrow"|"laser", x, z}] in the order they came, bullets, strikes
// (in flight), scenery (objects standing), hidden (put-away records), cells, openWindows (in
// opening order), hat, tip (the HUD tip while it shows, else ""), cardOffer and shopOffer (ids
// of the cards on show; [] while the window is closed), adOnScreen ("none", "rewarded",
// "interstitial") and errors (error lines logged since the counter started).
#include <string>

#include <nlohmann/json.hpp>

namespace hexapp {

class GameHost;

class StateDump {
  public:
    static constexpr int kDecimals = 4;
    static constexpr const char* kTipPath = "Win_BattleWindow/Root/Paused/Text";

    static nlohmann::ordered_json Collect(const GameHost& game, int errorCount);
    // Collect as one line, without the line break.
    static std::string Line(const GameHost& game, int errorCount);

    // A decimal rounded to kDecimals places; negative zero becomes zero.
    static double Rounded(double value);
};

}  // namespace hexapp
