#pragma once
// Names one tween by its id. Safe to keep after the tween has ended (or its tweener is gone):
// every call on an ended tween does nothing and IsActive reads false.
//
// Settings return a copy of the handle so they chain:
//   tween = DOLocalMove(t, to, 0.3f).SetUpdate(true).OnComplete([this] { OnOpen(); });
// Ease, delay and time source are meant to be set in the frame the tween is made; a delay set
// after the tween has started is ignored.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace hex {

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint32_t id) : id_(id) {}

    std::uint32_t id() const { return id_; }
    // Not yet completed or killed, and its target (if it has one) still exists.
    bool IsActive() const;

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    // true: unscaled time (runs at time scale 0); false: scaled time (the default).
    TweenHandle SetUpdate(bool unscaled = true) const;
    // Replaces the completion; it runs once, after the final value is written.
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Ends the tween. complete = false: it stays where it is and never completes.
    // complete = true: it jumps to its final value and completes now.
    void Kill(bool complete = false) const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  private:
    std::uint32_t id_ = 0;
};

}  // namespace hex
