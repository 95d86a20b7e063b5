#pragma once
// How evenly the frames show motion: after each frame, how far a transform is drawn from where
// the frame before drew it, and how far a fixed world point (the ground) moved on the screen; then
// the largest change of either from one frame's movement to the next, as a share of the larger. A camera
// that follows the transform keeps it still on the screen, so the ground shows the stutter there.
// The step poses (what frames showed before they were drawn between steps) can be measured too.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace hex {

class Camera;
class Transform;

class FrameMotion {
  public:
    enum class Poses { Drawn, Step };

    FrameMotion(const Transform& mover, const Camera* camera, const glm::vec3& ground, Poses poses = Poses::Drawn);

    void Sample();  // after each frame
    const std::vector<float>& moverMoves() const { return moverMoves_; }
    const std::vector<float>& groundMoves() const { return groundMoves_; }  // pixels of a 1080 x 1920 screen
    float LargestMoverChange() const { return LargestChange(moverMoves_); }
    float LargestGroundChange() const { return LargestChange(groundMoves_); }
    static float LargestChange(const std::vector<float>& moves);

  private:
    glm::vec3 MoverAt() const;
    glm::vec2 GroundAt() const;

    const Transform& mover_;
    const Camera* camera_;
    glm::vec3 ground_;
    Poses poses_;
    bool sampled_ = false;
    glm::vec3 lastMover_{0.0f};
    glm::vec2 lastGround_{0.0f};
    std::vector<float> moverMoves_, groundMoves_;
};

}  // namespace hex
