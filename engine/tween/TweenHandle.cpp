/*
 * Passes each call on to the Tweener by id. The tween is looked up afresh every time and no
 * pointer is kept, so once the lookup finds nothing, a setter changes nothing and still returns a
 * handle that can be chained.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tweener.h"

namespace hex {

bool TweenHandle::IsActive() const {
    const Tweener::Tween* tween = Tweener::FindLive(id_);
    // The target is asked as well because it can be gone while the tween's record is still found.
    return tween && (!tween->hasTarget || tween->target.GetObject());
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tweener::Tween* tween = Tweener::FindLive(id_)) tween->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    Tweener::Tween* tween = Tweener::FindLive(id_);
    if (tween && !tween->started) tween->delay = Tweener::SanitizedSeconds(seconds, "delay");
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (Tweener::Tween* tween = Tweener::FindLive(id_)) tween->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tweener::Tween* tween = Tweener::FindLive(id_)) tween->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    Tweener::KillById(id_, complete);
}

}  // namespace hex
