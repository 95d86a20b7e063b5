#pragma once
// The game's standing invariants, checked after a frame of a running game: the body sorted by
// level (highest first); the recorded path ending one node behind the tail (the tail stands on
// the last node but one); every pooled object in one place only (idle once in one list, inactive,
// and not also standing in a registry); every registry id naming a living object of that id; no
// non-finite local position anywhere in the scene. Each broken invariant is recorded with its
// frame; a frame's check allocates nothing once the sets have grown.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace hex {
class Transform;
}

namespace hexapp::autopilottest {

class SoakInvariants {
  public:
    static constexpr std::size_t kKeptFailures = 10;

    struct Failure {
        long frame = 0;
        std::string message;
    };

    void Check(long frame);

    // Every failure counted; the first kKeptFailures kept.
    long FailureCount() const { return failureCount_; }
    const std::vector<Failure>& Failures() const { return failures_; }
    std::string Report() const;

  private:
    void CheckBodyOrder();
    void CheckPathEnd();
    void CheckPools();
    void CheckSceneryRegistry();
    void CheckEnemyRegistry();
    void CheckPositions(const hex::Transform& node);
    void Fail(std::string message);

    long frame_ = 0;
    long failureCount_ = 0;
    std::vector<Failure> failures_;
    // Instance ids of the idle objects of this frame, framework pool and scenery pools.
    std::unordered_set<std::int32_t> idle_;
    std::unordered_set<std::int32_t> idleScenery_;
    std::unordered_set<std::int32_t> registered_;
};

}  // namespace hexapp::autopilottest
