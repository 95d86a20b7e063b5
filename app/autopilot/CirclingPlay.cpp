/*
 * Plays the game with one finger that goes round in a circle. Start runs the opening until the
 * main state and puts the finger down; each Frame then moves it along the circle, restores the
 * snake and runs one game frame. Call Frame only after Start has returned true, since it only
 * moves the finger.
 */
#include "app/autopilot/CirclingPlay.h"

#include <cmath>

#include "app/GameHost.h"
#include "game/Battle/BattleMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/GameState.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/Torso.h"

namespace hexapp {
namespace {

constexpr int kFinger = 1;
constexpr glm::vec2 kCentre{540.0f, 900.0f};
constexpr int kOpeningFrames = 900;

void KeepTheSnakeWhole() {
    hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    snake.HP = snake.MaxHP();
    for (const auto& torso : snake.Exorcisms)
        torso->Hp = torso->MaxHP();
    hexgame::CardMgr::Instance().enegry = 0;
    hexgame::BattleMgr::Instance().HasKill = 0;
}

}  // namespace

bool CirclingPlay::Start(GameHost& game, float dt) {
    // Gives up after 900 frames, 15 s at a dt of 1/60.
    for (int i = 0; i < kOpeningFrames && hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main;
         ++i)
        game.Frame(dt);
    if (hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main) return false;
    game.Pointer(GameHost::PointerKind::Down, kFinger, kCentre);
    return true;
}

void CirclingPlay::Frame(GameHost& game, float dt) {
    // At elapsed_ = 2 a quarter turn is done, and the finger is at (540, 1150).
    const float angle = 6.2831853f * elapsed_ / kTurnSeconds;
    game.Pointer(GameHost::PointerKind::Move, kFinger, kCentre + kStickRadius * glm::vec2(std::cos(angle), std::sin(angle)));
    KeepTheSnakeWhole();
    game.Frame(dt);
    elapsed_ += dt;
}

}  // namespace hexapp
