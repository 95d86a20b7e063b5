#pragma once
// Deterministic kill points: one scripted journey through a run (lift, play, card choice, card
// taken, won level, curtain, shop open, bought and left, game over, revive, restart) is played
// from a fresh data folder up to each point in turn, the game is killed there with SIGKILL, and
// the stored run must be exactly the moment of the last snapshot before it (the live game's
// state at that snapshot), and a new start must resume that moment.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crashtest {

struct GameCommand {
    std::string hexsnake;
    std::string content;
};

class KillPoints {
  public:
    KillPoints(GameCommand game, std::filesystem::path work);

    // Plays every kill point; one line per failure. `points` counts the points played.
    std::vector<std::string> Run(int& points);
    // A new start on the data folder shows the stored moment, paused (on the victory window for
    // a won level).
    static std::vector<std::string> CheckResume(const GameCommand& game, const std::filesystem::path& work,
                                                const std::filesystem::path& dataDir);

  private:
    enum class Snapshot { None, Taken, Erased };
    struct Step {
        std::string name;
        // The script lines of the step, from the state dump before it.
        std::function<std::string(const nlohmann::json& before)> lines;
        Snapshot snapshot = Snapshot::None;
        bool killHere = true;
    };

    static std::vector<Step> Journey();
    std::vector<std::string> KillAt(std::size_t point);

    GameCommand game_;
    std::filesystem::path work_;
    std::vector<Step> steps_;
};

}  // namespace crashtest
