#pragma once
// The state of one tween, owned by its Tweener (internal to the tween folder).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace hex {

template <class T>
struct TweenChannel {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};
};

struct TweenRecord {
    std::uint32_t id = 0;
    Ref<Object> target;
    bool hasTarget = false;  // an empty target never dies; a set one ends the tween with it
    std::variant<TweenChannel<float>, TweenChannel<glm::vec3>, TweenChannel<glm::quat>> channel;
    std::function<void()> onComplete;
    Ease ease = kDefaultEase;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // delay included
    std::int64_t createdFrame = 0;
    bool unscaled = false;
    bool started = false;  // the start value has been read
    bool dead = false;     // completed or killed; swept at the next tween phase
};

}  // namespace hex
