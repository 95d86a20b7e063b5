/*
 * Turns the name of a shot into its kind and fires that kind at the snake's head, leading the
 * target by the snake's speed. An arrow or bolt starts beside the head's path and joins the enemy
 * manager's bullet list with the meeting point as its target, while a missile goes through the
 * strike launcher. When a kind can't be fired, the caller gets false and the reason in why.
 */
#include "app/driver/DebugShot.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Enemies/ArrowEnemy.h"
#include "game/Enemies/Bullet.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/Laser.h"
#include "game/Enemies/LaserEnemy.h"
#include "game/Enemies/Missile.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp {
namespace {

// Shots come from this far beside the head's path and meet the head on it.
constexpr float kBeside = 4.0f;
constexpr glm::vec3 kChestHeight{0.0f, 0.5f, 0.0f};
// The head's collider sits this far ahead of its position.
constexpr float kColliderAhead = 0.35f;

// The object is placed before the Shot is built, so the constructor finds it at its starting
// position. The bullet list owns the Shot through its unique_ptr.
template <class Shot>
bool Shoot(std::string_view shotTemplate, const glm::vec3& from, const glm::vec3& at, std::string& why) {
    hex::GameObject* shot = hexgame::ObjectPool::Instance().Get(shotTemplate);
    if (shot == nullptr) {
        why = "there is no \"" + std::string(shotTemplate) + "\" to shoot";
        return false;
    }
    shot->transform().SetPosition(from);
    hexgame::EnemyMgr::Instance().bullets.push_back(std::make_unique<Shot>(shot, at));
    return true;
}

}  // namespace

// The match is exact, so "Arrow" gives Unknown, which Fire refuses and the script parser reports
// as a wrong line.
hexgame::HitCause DebugShot::Parse(std::string_view name) {
    if (name == "arrow") return hexgame::HitCause::Arrow;
    if (name == "laser") return hexgame::HitCause::Laser;
    if (name == "missile") return hexgame::HitCause::Missile;
    return hexgame::HitCause::Unknown;
}

bool DebugShot::Fire(hexgame::HitCause kind, std::string& why) {
    hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    const hex::Transform* head = snake.SnakeHead();
    if (head == nullptr) {
        why = "there is no snake head";
        return false;
    }
    // Both kinds of shot cross kBeside at 8 units a second; the head gets to the meeting point
    // on its path as they do.
    const float lead = snake.Speed() * kBeside / static_cast<float>(hexgame::Laser::H_Speed) + kColliderAhead;
    // Crossing 4 units at 8 a second takes half a second, so at snake speed 2 the lead is 2 * 4 /
    // 8 + 0.35 = 1.35. The meeting holds only while the head keeps its direction and speed.
    const glm::vec3 meet = head->position() + head->forward() * lead + kChestHeight;
    switch (kind) {
        case hexgame::HitCause::Arrow:
            return Shoot<hexgame::Bullet>(hexgame::ArrowEnemy::kArrowTemplate, meet + head->right() * kBeside,
                                          meet, why);
        case hexgame::HitCause::Laser:
            return Shoot<hexgame::Laser>(hexgame::LaserEnemy::kLaserTemplate, meet - head->right() * kBeside,
                                         meet, why);
        case hexgame::HitCause::Missile: {
            hexgame::RandomLaunchMgr& strikes = hexgame::RandomLaunchMgr::Instance();
            if (strikes.Magazines.empty()) {
                why = "there is no strike to launch";
                return false;
            }
            // The distance the head covers during the missile's reaction time, measured straight
            // along its present heading.
            const float ahead = snake.Speed() * hexgame::Missile::reactionTime();
            strikes.RandomLaunch(head->position() + head->forward() * ahead);
            return true;
        }
        case hexgame::HitCause::Unknown:
            break;
    }
    why = "no such shot";
    return false;
}

}  // namespace hexapp
