/*
 * Flies an arrow on an arc and ends the flight in the snake or the ground. The constructor works
 * out the launch velocity, UpdateMove bends it downward frame by frame, and AttackEffect picks the
 * ending by the layer touched. Both endings stop the shot first, so it reacts to no further
 * contact.
 */
#include "game/Enemies/Bullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/loop/Time.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

Bullet::Bullet(hex::GameObject* Arrow, const glm::vec3& Pos) : BaseBullet(Arrow, HitCause::Arrow) {
    if (!Trans) return;
    shadow = Child(*Trans, kShadowChild);
    if (shadow) shadow->SetActive(false);

    const glm::vec3 delta = Pos - Trans->position();
    // 0.125 is 1 / H_Speed, so the two must change together. An aim point 16 units away gives T =
    // 2 s.
    const float T = glm::length(delta) * 0.125f;
    time = T;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Half of T is spent rising: for T = 2 the upward speed is 15, which G uses up in 1 s before
    // the equal fall.
    V = up * ((T * G) * 0.5f) + hex::Normalize(delta) * static_cast<float>(H_Speed);

    trail = Child(*Trans, kTrailChild);
    if (trail) trail->SetActive(true);
    SetColliderEnabled(true);
}

hex::GameObject* Bullet::Child(hex::Transform& parent, std::string_view name) {
    hex::Transform* child = parent.Find(name);
    if (child == nullptr) {
        hex::Log::Warning("Bullet: the arrow has no child \"{}\"", name);
        return nullptr;
    }
    return &child->gameObject();
}

void Bullet::UpdateMove() {
    if (isStopMove || !Trans) return;
    const float dt = hex::Time::deltaTime();
    // World space is needed because LookAt turns the arrow each frame; V would otherwise turn with
    // it.
    Trans->Translate(V * dt, hex::Space::World);
    V += glm::vec3(0.0f, -1.0f, 0.0f) * G * dt;
    Trans->LookAt(Trans->position() + V);
}

void Bullet::AttackEffect(hex::Transform* hitTr, const glm::vec3& /*hitPoint*/) {
    if (hitTr == nullptr) return;
    if (IsSnake(*hitTr)) {
        StickInSnake(*hitTr);
    } else if (hitTr->gameObject().LayerName() == kGroundLayer) {
        StickInGround();
    }
}

void Bullet::StickInSnake(hex::Transform& hitTr) {
    StopMove();
    hex::Transform* holder = &hitTr;
    if (hitTr.gameObject().LayerName() == kSnakeHeadLayer) {
        // A head hit attaches the arrow to the head's model when there is one, but the report
        // still names the transform that was touched.
        if (hex::Transform* model = PlayerMgr::Instance().SnakeHeadModel()) holder = model;
    }
    Trans->SetParent(holder, true);
    if (trail) trail->SetActive(false);
    ReportHit(&hitTr);
}

void Bullet::StickInGround() {
    StopMove();
    if (!shadow) return;
    shadow->SetActive(true);
    hex::Transform& shadowTr = shadow->transform();
    const glm::vec3 euler = shadowTr.eulerAngles();
    // Only the roll is levelled; angles of (30, 90, 45) become (30, 90, 0).
    shadowTr.SetEulerAngles(glm::vec3(euler.x, euler.y, 0.0f));
}

}  // namespace hexgame
