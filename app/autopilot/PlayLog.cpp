/*
 * Writes the course of a run as JSON lines. Line builds the fields common to all events, and each
 * method adds its own behind them; the ordered JSON type keeps them in that order. The figures are
 * read from the game at the moment of the call, so an event must be reported while its state still
 * stands.
 */
#include "app/autopilot/PlayLog.h"

#include <nlohmann/json.hpp>

#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp {
namespace {

using Json = nlohmann::ordered_json;

// GameLVIndex counts from 0, so index 0 is written as level 1.
Json Line(std::string_view event, double playTime) {
    return Json{{"e", event}, {"t", playTime}, {"level", hexgame::BattleMgr::Instance().GameLVIndex + 1}};
}

}  // namespace

void PlayLog::Tick(double playTime) {
    if (!out_ || playTime < nextSampleAt_) return;
    // Counted from this sample, not from a fixed grid: one taken at 5.02 s makes the next due at
    // 10.02 s. A long gap gives one line, not several.
    nextSampleAt_ = playTime + kSampleSeconds;
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    // Stays 0 when the snake has no segments.
    std::int32_t highest = 0;
    for (const auto& torso : snake.Exorcisms)
        highest = std::max(highest, torso->LV);
    Json line = Line("sample", playTime);
    line["kills"] = hexgame::BattleMgr::Instance().HasKill;
    line["segments"] = snake.Exorcisms.size();
    line["highestLevel"] = highest;
    line["hp"] = snake.HP;
    line["maxHp"] = snake.MaxHP();
    line["speed"] = snake.Speed();
    line["gold"] = hexgame::CurrencyMgr::Instance().Gold();
    *out_ << line.dump() << '\n';
}

void PlayLog::CardChoiceOpened(double playTime) {
    if (out_) *out_ << Line("cardChoice", playTime).dump() << '\n';
}

void PlayLog::CardTaken(double playTime, std::string_view type, bool fromShop) {
    if (!out_) return;
    Json line = Line("card", playTime);
    line["type"] = type;
    line["shop"] = fromShop;
    *out_ << line.dump() << '\n';
}

// Called as the victory window comes up: the snake is as the level left it.
void PlayLog::LevelWon(double playTime, double levelSeconds, std::int32_t wonLevel) {
    if (!out_) return;
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    Json line = Line("won", playTime);
    line["won"] = wonLevel;
    line["seconds"] = levelSeconds;
    line["hp"] = snake.HP;
    line["maxHp"] = snake.MaxHP();
    line["segments"] = snake.Exorcisms.size();
    *out_ << line.dump() << '\n';
}

void PlayLog::Death(double playTime, std::string_view cause) {
    if (!out_) return;
    Json line = Line("death", playTime);
    line["cause"] = cause;
    *out_ << line.dump() << '\n';
}

void PlayLog::ShopOpened(double playTime, std::int32_t gold, const std::vector<std::int32_t>& prices) {
    if (!out_) return;
    Json line = Line("shop", playTime);
    line["gold"] = gold;
    // An empty list is written as [].
    line["prices"] = prices;
    *out_ << line.dump() << '\n';
}

}  // namespace hexapp
