/*
 * Runs a two-phase scale pulse that idles until StartWork arms it. Update passes the scaled frame
 * time to Grow until LerpTime reaches 1, then to Shrink until it is back at 0. Both phases share
 * LerpTime.
 */
#include "game/World/SwellThenRestore.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace hexgame {

void SwellThenRestore::StartWork(const glm::vec3& _maxscale, const glm::vec3& _restoreScale,
                                 float SpeedScale) {
    isWord = true;
    isSwell = true;
    LerpTime = 0.0f;
    maxscale = _maxscale;
    restoreScale = _restoreScale;
    Speed = SpeedScale;
}

void SwellThenRestore::Fields(hex::FieldVisitor& v) {
    v("isWord", isWord);
    v("isSwell", isSwell);
    v("LerpTime", LerpTime);
    v("maxscale", maxscale);
    v("restoreScale", restoreScale);
    v("Speed", Speed);
}

void SwellThenRestore::Update() {
    if (!isWord) return;
    const float step = hex::Time::deltaTime() * Speed;
    if (isSwell) {
        Grow(step);
    } else {
        Shrink(step);
    }
}

void SwellThenRestore::Grow(float step) {
    LerpTime += step;
    const glm::vec3 current = transform().localScale();
    // The blend starts from the scale set last frame, so growth is faster than linear: steps of
    // 0.25 from 1 to 2 give 1.25, 1.625, 1.906, 2.
    transform().SetLocalScale(current + (maxscale - current) * hex::Clamp01(LerpTime));
    if (LerpTime >= 1.0f) isSwell = false;
}

void SwellThenRestore::Shrink(float step) {
    LerpTime -= step;
    transform().SetLocalScale(restoreScale + (maxscale - restoreScale) * hex::Clamp01(LerpTime));
    if (LerpTime <= 0.0f) isWord = false;
}

}  // namespace hexgame
