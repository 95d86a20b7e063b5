/*
 * Adds frame time and gold gains to a run total and a level total side by side, so a new level can
 * clear its own pair alone. The first lethal hit of a defeat sets lethalKept_, which shuts out
 * later ones until the battle ticks again.
 */
#include "game/Battle/RunRecord.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CounterMath.h"
#include "game/Framework/LocalSave.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

void RunRecord::Init() {
    runSeconds_ = ReadSeconds(kRunSeconds);
    levelSeconds_ = ReadSeconds(kLevelSeconds);
    runGold_ = ReadGold(kRunGold);
    levelGold_ = ReadGold(kLevelGold);
    lethal_ = LastHit{};
    lethalKept_ = false;
}

void RunRecord::Tick(float seconds) {
    lethalKept_ = false;
    // Written as a negation so that NaN is turned away too; added once, it would stay in both
    // totals.
    if (!(seconds > 0.0f)) return;
    runSeconds_ += seconds;
    levelSeconds_ += seconds;
}

void RunRecord::NewLevel() {
    levelSeconds_ = 0.0f;
    levelGold_ = 0;
}

void RunRecord::NewRun() {
    NewLevel();
    runSeconds_ = 0.0f;
    runGold_ = 0;
    lethal_ = LastHit{};
    lethalKept_ = false;
}

void RunRecord::Save() const {
    LocalSave::SetFloat(kRunSeconds, runSeconds_);
    LocalSave::SetFloat(kLevelSeconds, levelSeconds_);
    LocalSave::SetInt(kRunGold, runGold_);
    LocalSave::SetInt(kLevelGold, levelGold_);
}

// Zeroes the stored copies only; the members keep their values, so the snapshot after a revive can
// store them again.
void RunRecord::Erase() const {
    LocalSave::SetFloat(kRunSeconds, 0.0f);
    LocalSave::SetFloat(kLevelSeconds, 0.0f);
    LocalSave::SetInt(kRunGold, 0);
    LocalSave::SetInt(kLevelGold, 0);
}

std::int64_t RunRecord::RunKills(std::int32_t levelIndex, std::int32_t killsInLevel) {
    const std::int64_t won = std::max<std::int64_t>(levelIndex, 0);
    // Goals grow by 30 a level, so the won ones sum to 30 x won x (won + 1) / 2: index 3 with 10
    // kills gives 180 + 10 = 190. The 64-bit won widens the product.
    return BattleMgr::kKillsPerLevel * won * (won + 1) / 2 + std::max(killsInLevel, 0);
}

// Subscribed after the snake's own damage handler: the hit points are already down, and a
// defeat has already begun when this hit was the lethal one. Later hits of a dead snake do not
// replace it.
void RunRecord::OnBeAttack(const msg::BeAttack& attack) {
    PlayerMgr& snake = PlayerMgr::Instance();
    hex::Transform* head = snake.SnakeHead();
    if (head == nullptr || attack.hit.Get() != head) return;
    if (BattleMgr::Instance().State() != BattleState::GameOver || snake.HP > 0) return;
    if (lethalKept_) return;
    lethalKept_ = true;
    // A hit without a source stores a default HitSource, so the previous defeat's cause does not
    // linger.
    lethal_.source = attack.source ? *attack.source : HitSource{};
    lethal_.headAt = head->position();
    lethal_.headYaw = head->eulerAngles().y;
}

void RunRecord::OnGoldChange(const msg::GoldChange& change) {
    if (BattleMgr::Instance().State() != BattleState::Game) return;
    const std::int32_t gained = change.difference;
    // Spending is skipped, not subtracted: +50 then -20 counts as 50 earned.
    if (gained <= 0) return;
    runGold_ = SaturatingAdd(runGold_, gained);
    levelGold_ = SaturatingAdd(levelGold_, gained);
}

float RunRecord::ReadSeconds(std::string_view key) {
    const float value = LocalSave::GetFloat(key, 0.0f);
    // Infinity and NaN are refused as well, since no later addition could bring the total back to
    // a real time.
    if (std::isfinite(value) && value >= 0.0f) return value;
    hex::Log::Warning("RunRecord: stored \"{}\" = {} is not a time; read as 0", key, value);
    return 0.0f;
}

std::int32_t RunRecord::ReadGold(std::string_view key) {
    const std::int32_t value = LocalSave::GetInt(key, 0);
    if (value >= 0) return value;
    hex::Log::Warning("RunRecord: stored \"{}\" = {} is negative; read as 0", key, value);
    return 0;
}

}  // namespace hexgame
