/*
 * Drives the touch, play-out and recycle cycle, which derived classes fill in through the Extent
 * hooks. OnTriggerEnter starts the play-out, Update runs its clock down and calls Recycle, and a
 * static world pointer links the objects to the current scene. Each use of that pointer checks for
 * null first.
 */
#include "game/World/InteractiveObjProxy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "game/Framework/Util.h"

namespace hexgame {

void InteractiveObjProxy::Fields(hex::FieldVisitor& v) {
    v("isWoring", isWoring);
    v("curTime", curTime);
    v("waitTime", waitTime);
    v("selfBoxTrigger", selfBoxTrigger);
}

void InteractiveObjProxy::OnFieldsRead(std::string_view source) {
    if (!std::isfinite(waitTime) || waitTime < 0.0f) {
        hex::Log::Error("Template {}: {} waitTime {} is not a duration; 2 is used", source, TypeName(),
                        waitTime);
        waitTime = 2.0f;
    }
}

void InteractiveObjProxy::Awake() {
    selfBoxTrigger = Util::AddMissingComponent<hex::BoxCollider>(gameObject());
    selfBoxTrigger->SetIsTrigger(true);
    ExtentAwake();
}

void InteractiveObjProxy::OnTriggerEnter(hex::Collider& other) {
    // The trigger is off during the play-out; an event of the same step still gets here.
    if (isWoring) return;
    if (other.gameObject().LayerName() != kSnakeHeadLayer) return;
    ExtentTriggerEnter(other);
    // Set after the hook, so isWoring is still false while ExtentTriggerEnter runs.
    isWoring = true;
    SetTriggerOn(false);
}

void InteractiveObjProxy::Update() {
    if (!isWoring) return;
    curTime += hex::Time::deltaTime();
    if (curTime < waitTime) return;
    // Cleared before Recycle, which resets neither field: a reused object must start at rest with
    // its full waitTime ahead.
    isWoring = false;
    curTime = 0.0f;
    gameObject().SetActive(false);
    Recycle();
}

void InteractiveObjProxy::Recycle() {
    // Contact switched the trigger off; without this a reused object could not be touched again.
    SetTriggerOn(true);
    if (hex::BoxCollider* trigger = selfBoxTrigger.Get()) trigger->SetIsTrigger(true);
    ExtendRecycle();
    if (world_ != nullptr) {
        world_->RecycleScenery(gameObject());
        return;
    }
    hex::Log::Warning("{}: no scene to take it back; destroyed", gameObject().name());
    hex::Destroy(&gameObject());
}

void InteractiveObjProxy::SetTriggerOn(bool on) {
    if (hex::BoxCollider* trigger = selfBoxTrigger.Get()) trigger->SetEnabled(on);
}

void InteractiveObjProxy::SeveringRelationship(bool isGetMoney) {
    if (world_ != nullptr) world_->SeveringRelationship(gameObject().GetInstanceID(), isGetMoney);
}

float InteractiveObjProxy::AddGold() {
    return world_ != nullptr ? world_->AddGold() : 0.0f;
}

void InteractiveObjProxy::ShowMoney(const glm::vec3& position, std::int32_t money) {
    if (world_ != nullptr) world_->showMoney(position, money);
}

}  // namespace hexgame
