/*
 * Times one activation of a pooled effect: OnEnable restarts the clock, and Update adds frame time
 * until waitTime is reached, then gives the object back to ObjectPool.
 */
#include "game/World/FxProxy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Framework/ObjectPool.h"

namespace hexgame {

void FxProxy::Fields(hex::FieldVisitor& v) {
    v("isWoring", isWoring);
    v("curTime", curTime);
    v("waitTime", waitTime);
}

void FxProxy::OnFieldsRead(std::string_view source) {
    // NaN would end the effect on its first Update, because the comparison there is false;
    // infinity would keep it from ever ending.
    if (!std::isfinite(waitTime) || waitTime < 0.0f) {
        hex::Log::Error("Template {}: FxProxy waitTime {} is not a duration; 2 is used", source, waitTime);
        waitTime = 2.0f;
    }
}

void FxProxy::OnEnable() {
    isWoring = true;
    // Counted from this activation, even if the last one was cut short by someone else.
    curTime = 0.0f;
}

void FxProxy::Update() {
    if (!isWoring) return;
    curTime += hex::Time::deltaTime();
    if (curTime < waitTime) return;
    isWoring = false;
    curTime = 0.0f;
    gameObject().SetActive(false);
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

}  // namespace hexgame
