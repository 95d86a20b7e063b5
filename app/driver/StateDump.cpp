/*
 * Gathers the game's state from its managers into one JSON object and prints it as a single line.
 * Collect names the fields in output order and fills the nested ones through small helpers;
 * ordered_json keeps insertion order, so moving an entry changes the printed bytes. What is absent
 * becomes null, an empty string or an empty array, so the top-level keys are the same in each
 * dump. Floating-point values pass through Rounded, directly or by way of Yaw.
 */
#include "app/driver/StateDump.h"

#include <cmath>
#include <cstddef>

#include <glm/vec3.hpp>

#include "app/Finger.h"
#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/SelectCardView.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Enemies/ArrowEnemy.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Enemies/LaserEnemy.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/UI/WindowMgr.h"
#include "game/World/Battlefield.h"
#include "game/World/SceneMgr.h"

namespace hexapp {
namespace {

using Json = nlohmann::ordered_json;
using hexgame::TolvGames::LocalAdProvider;

constexpr double kRadiansToDegrees = 57.29577951308232;

// The strings are part of the output format and are spelled out here, so renaming an enumerator
// leaves the dumps as they were. A value outside the enum prints "?".
const char* GameStateName(hexgame::GameState state) {
    switch (state) {
        case hexgame::GameState::None:
            return "None";
        case hexgame::GameState::Loading:
            return "Loading";
        case hexgame::GameState::Main:
            return "Main";
        case hexgame::GameState::Battle:
            return "Battle";
        case hexgame::GameState::GameOver:
            return "GameOver";
    }
    return "?";
}

const char* AdKindName(LocalAdProvider::AdKind kind) {
    switch (kind) {
        case LocalAdProvider::AdKind::None:
            return "none";
        case LocalAdProvider::AdKind::Rewarded:
            return "rewarded";
        case LocalAdProvider::AdKind::Interstitial:
            return "interstitial";
    }
    return "?";
}

// Compass heading of a direction in the ground plane: 0 along +z, 90 along +x.
double Yaw(const glm::vec3& forward) {
    // atan2 takes x first here, which measures the angle from +z towards +x instead of the usual
    // one from +x. A forward of (-1, 0, 0) gives -90, and the next step makes it 270.
    double degrees =
        std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)) * kRadiansToDegrees;
    if (degrees < 0.0) degrees += 360.0;
    const double rounded = StateDump::Rounded(degrees);
    // Rounding can reach the full circle: -0.00001 degrees becomes 359.99999, which rounds to 360.
    // It is written as 0, so the result stays below 360.
    return rounded >= 360.0 ? 0.0 : rounded;
}

Json Head(const hexgame::PlayerMgr& snake) {
    const hex::Transform* head = snake.SnakeHead();
    // A null pointer turns into JSON null, so the "head" key remains when there is no snake.
    if (!head) return nullptr;
    const glm::vec3 position = head->position();
    return Json{{"x", StateDump::Rounded(position.x)},
                {"z", StateDump::Rounded(position.z)},
                {"yaw", Yaw(head->forward())},
                {"hp", snake.HP},
                {"maxHp", snake.MaxHP()}};
}

Json Segments(const hexgame::PlayerMgr& snake) {
    Json segments = Json::array();
    for (const auto& torso : snake.Exorcisms)
        segments.push_back(Json{{"lv", torso->LV}, {"hp", torso->Hp}});
    return segments;
}

// The kind comes from the object's dynamic type. A new enemy class prints as "other" until it gets
// a test here.
const char* EnemyKind(const hexgame::EnemyUnit& enemy) {
    if (dynamic_cast<const hexgame::ArrowEnemy*>(&enemy)) return "arrow";
    if (dynamic_cast<const hexgame::LaserEnemy*>(&enemy)) return "laser";
    return "other";
}

Json Enemies(const hexgame::EnemyMgr& enemies) {
    Json list = Json::array();
    for (const auto& [id, enemy] : enemies.Enemys) {
        const hex::GameObject* unit = enemy ? enemy->unit.Get() : nullptr;
        // Entries without a live unit are left out, so this list can be shorter than the manager's
        // own.
        if (!unit) continue;
        const glm::vec3 position = unit->transform().position();
        list.push_back(Json{{"kind", EnemyKind(*enemy)},
                            {"x", StateDump::Rounded(position.x)},
                            {"z", StateDump::Rounded(position.z)}});
    }
    return list;
}

// Adds up the records of all cells, not the cells: cells holding 3, 0 and 2 records give 5.
std::size_t HiddenRecords(const hexgame::SceneMgr& scenery) {
    std::size_t count = 0;
    for (const auto& [cell, records] : scenery.HiddenObjcets)
        count += records.size();
    return count;
}

// What the HUD's tip says while it shows.
std::string Tip() {
    const hex::GameObject* tip = Finger::FindUi(StateDump::kTipPath);
    // activeInHierarchy also takes the parents into account, so a tip under a hidden parent reads
    // as "".
    if (!tip || !tip->activeInHierarchy()) return "";
    const auto* text = tip->GetComponent<hex::Text>();
    return text ? text->text() : "";
}

Json CardOffer() {
    Json ids = Json::array();
    // The open check comes before Instance(), so a closed window gives [] without being asked for
    // its slots.
    if (!hexgame::WindowMgr::Instance().IsOpen<hexgame::CardWindow>()) return ids;
    const hexgame::CardWindow* window = hexgame::CardWindow::Instance();
    if (!window) return ids;
    for (const auto& slot : window->cartViewStore) {
        // A slot counts only if it holds a card and its object is visible. Skipped slots leave no
        // gap, so a position in the list is not a slot number.
        if (slot && slot->card() && slot->Obj && slot->Obj->activeInHierarchy())
            ids.push_back(slot->card()->CardID);
    }
    return ids;
}

Json ShopOffer() {
    Json ids = Json::array();
    if (!hexgame::WindowMgr::Instance().IsOpen<hexgame::StoreVictoryWindow>()) return ids;
    const hexgame::StoreVictoryWindow* window = hexgame::StoreVictoryWindow::Instance();
    if (!window) return ids;
    for (const auto& item : window->itemProxyList) {
        // Unlike in CardOffer, visibility is not tested: an item that holds a card is listed.
        if (item && item->refCard) ids.push_back(item->refCard->CardID);
    }
    return ids;
}

const char* AdOnScreen() {
    const LocalAdProvider* ads = hexgame::SDKBundle::LocalProvider();
    // A missing provider and a provider showing nothing both read as "none".
    return AdKindName(ads ? ads->Showing() : LocalAdProvider::AdKind::None);
}

}  // namespace

double StateDump::Rounded(double value) {
    // Infinity and nan pass through unchanged, and the JSON writer prints them as null.
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, kDecimals);
    // With four decimals the scale is 10000: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    // Halves round away from zero.
    const double rounded = std::round(value * scale) / scale;
    // -0.00001 rounds to negative zero, which equals 0.0 but would print as "-0.0"; returning the
    // literal drops the sign.
    return rounded == 0.0 ? 0.0 : rounded;
}

Json StateDump::Collect(const GameHost& game, int errorCount) {
    const auto& battle = hexgame::BattleMgr::Instance();
    const auto& snake = hexgame::PlayerMgr::Instance();
    const auto& cards = hexgame::CardMgr::Instance();
    const auto& scenery = hexgame::SceneMgr::Instance();
    const auto& enemies = hexgame::EnemyMgr::Instance();
    // The library reads a braced list as an object only if each element is a pair that starts with
    // a string. One entry of another shape would turn the whole dump into an array.
    return Json{
        {"frame", game.frame()},
        {"time", Rounded(hex::Time::timeAsDouble())},
        {"timeScale", Rounded(hex::Time::timeScale())},
        {"gameState", GameStateName(hexgame::GameStateMgr::Instance().CurState())},
        {"battleState", hexgame::EnumToText(battle.State())},
        {"level", battle.GameLVIndex + 1},
        {"kills", battle.HasKill},
        {"needKill", battle.NeedKill()},
        {"gold", hexgame::CurrencyMgr::Instance().Gold()},
        {"score", hexgame::ScoreMgr::Instance().Score()},
        {"bestScore", hexgame::ScoreMgr::Instance().BestScore()},
        {"energy", cards.Energy()},
        {"addGold", Rounded(cards.AddGold())},
        {"killAndCure", Rounded(cards.KillAndCure())},
        {"speed", Rounded(snake.Speed())},
        {"head", Head(snake)},
        {"segments", Segments(snake)},
        {"inMerger", snake.InMerger},
        {"pathNodes", snake.inputs.Count()},
        {"enemies", Enemies(enemies)},
        {"bullets", enemies.bullets.size()},
        {"strikes", hexgame::RandomLaunchMgr::Instance().Launchings.size()},
        {"scenery", scenery.ObjInScene.size()},
        {"hidden", HiddenRecords(scenery)},
        {"cells", hexgame::Battlefield::Instance().GetAllIndex().size()},
        {"openWindows", hexgame::WindowMgr::Instance().openList},
        {"hat", hexgame::PlayerViewMgr::Instance().hatIndex},
        {"tip", Tip()},
        {"cardOffer", CardOffer()},
        {"shopOffer", ShopOffer()},
        {"adOnScreen", AdOnScreen()},
        {"errors", errorCount},
    };
}

std::string StateDump::Line(const GameHost& game, int errorCount) {
    // Text from content or the device may hold broken UTF-8: it is replaced, never thrown over.
    return Collect(game, errorCount).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hexapp
