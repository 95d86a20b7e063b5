#pragma once
// The tweens game code writes most, made on Tweener::Current(). Transform tweens target the
// transform, so destroying its object ends them silently and KillTweens(transform) ends them.
// Each starts from the value the property has when the tween starts (after its delay).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace hex {

TweenHandle DOMove(Transform& transform, const glm::vec3& to, float duration);
TweenHandle DOLocalMove(Transform& transform, const glm::vec3& to, float duration);
// Local scale.
TweenHandle DOScale(Transform& transform, const glm::vec3& to, float duration);
TweenHandle DOScale(Transform& transform, float to, float duration);
// World / local rotation to the given Euler angles (degrees), the shorter way round.
TweenHandle DORotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
TweenHandle DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);

// Any float or vector property, tied to owner (a game object or a component, e.g. a canvas
// group for a fade): the setter is never called after owner is destroyed.
TweenHandle DOFloat(Ref<Object> owner, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
TweenHandle DOVector3(Ref<Object> owner, std::function<glm::vec3()> getter,
                      std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration);

// Ends every tween of the target on the current tweener; returns how many.
int KillTweens(const Object& target, bool complete = false);

}  // namespace hex
