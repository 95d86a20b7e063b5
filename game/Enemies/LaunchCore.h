#pragma once
// One kind of strike from the sky. The launch manager keeps template strikes and flies copies
// of them: LaunchInit places a copy, LaunchUpdate advances it once per frame until it reports
// arrival, then LaunchStrike lands it.
#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>

#include "engine/core/BlockRecycler.h"

namespace hexgame {

class LaunchCore {
  public:
    virtual ~LaunchCore() = default;

    // A strike is copied at every launch and dropped when it lands: its memory is recycled.
    static void* operator new(std::size_t size) { return hex::BlockRecycler::Take(size); }
    static void operator delete(void* strike, std::size_t size) noexcept {
        hex::BlockRecycler::Give(strike, size);
    }

    virtual void LaunchStrike() = 0;
    // True once the strike has arrived.
    virtual bool LaunchUpdate() = 0;
    virtual void LaunchInit(const glm::vec3& pos) = 0;
    // A shallow copy of every field.
    virtual std::unique_ptr<LaunchCore> Clone() const = 0;

  protected:
    LaunchCore() = default;
    LaunchCore(const LaunchCore&) = default;
    LaunchCore& operator=(const LaunchCore&) = default;
};

}  // namespace hexgame
