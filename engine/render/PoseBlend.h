#pragma once
// Where a frame draws what the fixed steps move: between a transform's poses after the last two
// steps, by how far the frame's time has gone into the next step (Time::stepAlpha). A transform
// that did not move in the latest step, or jumped, is drawn where it stands. Parents are blended
// too, so a child rides along with its blended parent.
//
// A follower (Transform::SetFollowsSteps) holds the pose of the last step it followed, which may
// lie several steps back when a frame ran more than one: the pose after the step before the
// latest is taken on the straight line between the two.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>

#include "engine/core/Transform.h"

namespace hex {

class PoseBlend {
  public:
    // A transform whose local position moves further than this per step jumped (a teleport, a
    // restart): a blend would smear it across the screen. The snake covers a tenth of it.
    static constexpr float kMaxStepTravel = 1.0f;

    PoseBlend() = default;
    PoseBlend(float alpha, std::uint64_t latestStep) : alpha_(alpha), latestStep_(latestStep) {}
    // The blend the loop's clocks give now.
    static PoseBlend Now();

    float alpha() const { return alpha_; }
    Transform::LocalPose Local(const Transform& t) const;
    glm::mat4 Matrix(const Transform& t) const;  // the drawn local-to-world matrix
    glm::vec3 Position(const Transform& t) const;
    glm::quat Rotation(const Transform& t) const;

  private:
    // How far from blendFrom toward the current pose; negative: nothing to blend.
    float Share(const Transform& t) const;

    float alpha_ = 1.0f;
    std::uint64_t latestStep_ = 0;
};

}  // namespace hex
