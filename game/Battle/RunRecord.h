#pragma once
// The run in numbers, for the result windows: time played and gold earned in the run and in the
// current level, and what dealt the head's lethal hit. Time counts only while the battle runs
// (the frame tick in Game); gold earned is every gain while it runs (kills, coins; not the
// opening's gift or the shop's change). The four figures are stored with the run and erased
// with it, so a resumed run goes on counting; the cause lives in memory only.
//
// Kills need no counter of their own: every level before the current one was won with exactly
// its goal, so the run's kills follow from the level and the kills in it.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/Enemies/HitSource.h"
#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class RunRecord : public Singleton<RunRecord> {
  public:
    // Save keys.
    static constexpr std::string_view kRunSeconds = "RunSeconds";
    static constexpr std::string_view kLevelSeconds = "LevelSeconds";
    static constexpr std::string_view kRunGold = "RunGold";
    static constexpr std::string_view kLevelGold = "LevelGold";

    // The lethal hit: what dealt it, where it came from, and where the head was and which way it
    // faced (a yaw in degrees) when it landed.
    struct LastHit {
        HitSource source;
        glm::vec3 headAt{0.0f};
        float headYaw = 0.0f;
    };

    // Restores the stored figures (a bad one is logged and read as 0).
    void Init();

    // Frame tick while the battle runs, before the enemies and strikes of the frame: the next
    // lethal hit is a new defeat's.
    void Tick(float seconds);
    // A new level: its own time and gold start at 0.
    void NewLevel();
    // A new run from level 1: everything at 0.
    void NewRun();
    // Inside the run's store batches.
    void Save() const;
    void Erase() const;

    float runSeconds() const { return runSeconds_; }
    float levelSeconds() const { return levelSeconds_; }
    std::int32_t runGold() const { return runGold_; }
    std::int32_t levelGold() const { return levelGold_; }
    // Every level below levelIndex won with its goal, plus the kills in the current one.
    static std::int64_t RunKills(std::int32_t levelIndex, std::int32_t killsInLevel);
    // The lethal hit of the latest defeat (Unknown before one, and after a scripted hit).
    const LastHit& lethalHit() const { return lethal_; }

  private:
    friend class Wiring;
    void OnBeAttack(const msg::BeAttack& attack);
    void OnGoldChange(const msg::GoldChange& change);
    static float ReadSeconds(std::string_view key);
    static std::int32_t ReadGold(std::string_view key);

    float runSeconds_ = 0.0f;
    float levelSeconds_ = 0.0f;
    std::int32_t runGold_ = 0;
    std::int32_t levelGold_ = 0;
    LastHit lethal_;
    bool lethalKept_ = false;
};

}  // namespace hexgame
