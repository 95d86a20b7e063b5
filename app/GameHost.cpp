/*
 * Joins the pointer events and the physics to the frame loop for the object's lifetime, loads the
 * first scene and steps it. A pointer event goes to the listener first, stamped with the count of
 * frames finished so far, and then to the event system.
 */
#include "app/GameHost.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resource/Resources.h"
#include "game/Battle/BattleMgr.h"

namespace hexapp {

GameHost::GameHost() {
    loop_.AddSystem(pointerEvents_);
    loop_.AddSystem(physics_);
}

GameHost::~GameHost() {
    // The loop is declared before both systems and so is destroyed after them; it must not keep
    // them.
    loop_.RemoveSystem(physics_);
    loop_.RemoveSystem(pointerEvents_);
}

bool GameHost::Start(std::string& error) {
    const hex::GameObject* layout = hex::Resources::LoadTemplate(kFirstScene);
    if (!layout) {
        error = "the first scene \"" + std::string(kFirstScene) + "\" is missing from the content folder " +
                hex::Resources::ContentRoot().string();
        return false;
    }
    physics_.SetTriggerLayers(hex::TriggerLayers::Load(kTriggerLayers));
    scene_.LoadRootsFrom(*layout);
    return true;
}

void GameHost::Frame(float dt) {
    loop_.Frame(dt);
    // Counted before the hook runs, so frame() in the hook already names the next frame.
    ++frame_;
    if (afterFrame_) afterFrame_();
}

void GameHost::Pointer(PointerKind kind, int pointerId, glm::vec2 position) {
    if (pointerListener_) pointerListener_(frame_, kind, pointerId, position);
    switch (kind) {
        case PointerKind::Down:
            pointerEvents_.PointerDown(pointerId, position);
            break;
        case PointerKind::Move:
            pointerEvents_.PointerMove(pointerId, position);
            break;
        case PointerKind::Up:
            pointerEvents_.PointerUp(pointerId, position);
            break;
    }
}

bool GameHost::BattlePaused() {
    return hexgame::BattleMgr::Instance().State() == hexgame::BattleState::Pause;
}

bool GameHost::BattleRuns() {
    return hexgame::BattleMgr::Instance().State() == hexgame::BattleState::Game;
}

}  // namespace hexapp
