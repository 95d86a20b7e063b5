/*
 * Starts tweens on the current Tweener by giving it a target, a getter, a setter, an end value and
 * a duration. The transform shortcuts build the accessors themselves and name the transform as
 * target; DOFloat and DOVector3 take both from the caller. The returned handle is the way to
 * adjust or end the tween later.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace hex {

// The lambdas capture the raw transform: the tweener checks the target before every call.

TweenHandle DOMove(Transform& transform, const glm::vec3& to, float duration) {
    // The pointer is captured by value, so the lambdas can still use it after this function
    // returns. Passing the same pointer as target ties the tween to the transform those lambdas
    // touch.
    Transform* t = &transform;
    return Tweener::Current().Vector3(
        t, [t] { return t->position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, to, duration);
}

TweenHandle DOLocalMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Tweener::Current().Vector3(
        t, [t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, to, duration);
}

TweenHandle DOScale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Tweener::Current().Vector3(
        t, [t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, to, duration);
}

TweenHandle DOScale(Transform& transform, float to, float duration) {
    // glm::vec3(to) repeats the number on all three axes, so 2 becomes (2, 2, 2).
    return DOScale(transform, glm::vec3(to), duration);
}

TweenHandle DORotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    // The angles become a quaternion here, before the tween is made, so it works towards an
    // orientation and not a number of degrees: 370 about one axis names the same end as 10.
    return Tweener::Current().Rotation(
        t, [t] { return t->rotation(); }, [t](glm::quat r) { t->SetRotation(r); }, Euler(eulerDegrees),
        duration);
}

TweenHandle DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Tweener::Current().Rotation(
        t, [t] { return t->localRotation(); }, [t](glm::quat r) { t->SetLocalRotation(r); },
        Euler(eulerDegrees), duration);
}

TweenHandle DOFloat(Ref<Object> owner, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration) {
    // The callables are moved on, which spares a copy of whatever they captured.
    return Tweener::Current().Float(owner, std::move(getter), std::move(setter), to, duration);
}

TweenHandle DOVector3(Ref<Object> owner, std::function<glm::vec3()> getter,
                      std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration) {
    return Tweener::Current().Vector3(owner, std::move(getter), std::move(setter), to, duration);
}

int KillTweens(const Object& target, bool complete) {
    return Tweener::Current().KillTweensOf(target, complete);
}

}  // namespace hex
