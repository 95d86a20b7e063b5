#pragma once
// One kind of strike from the sky. The launch manager keeps template strikes and flies copies
// of them: LaunchInit places a copy, LaunchUpdate advances it once per frame until it reports
// arrival, then LaunchStrike lands it.
#include <glm/vec3.hpp>

#include <memory>

namespace hexgame {

class LaunchCore {
  public:
    virtual ~LaunchCore() = default;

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
