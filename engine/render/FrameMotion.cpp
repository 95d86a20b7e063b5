/*
 * Each sample takes the mover's position and the ground point's projected pixel, and appends their
 * distances from the previous sample to two parallel lists. LargestChange then compares
 * neighbouring distances, so it needs three samples before it can return anything but 0. Sampling
 * must follow every frame, or one distance would span several.
 */
#include "engine/render/FrameMotion.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/CameraView.h"
#include "engine/render/PoseBlend.h"

namespace hex {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

}  // namespace

// Only a reference and a pointer are kept: mover and camera must outlive this object.
FrameMotion::FrameMotion(const Transform& mover, const Camera* camera, const glm::vec3& ground, Poses poses)
    : mover_(mover), camera_(camera), ground_(ground), poses_(poses) {}

glm::vec3 FrameMotion::MoverAt() const {
    return poses_ == Poses::Drawn ? PoseBlend::Now().Position(mover_) : mover_.position();
}

glm::vec2 FrameMotion::GroundAt() const {
    const PoseBlend blend = poses_ == Poses::Drawn ? PoseBlend::Now() : PoseBlend();
    const CameraView view = CameraView::Of(camera_, kWidth, kHeight, blend);
    const glm::vec4 clip = view.viewProjection * glm::vec4(ground_, 1.0f);
    // Dividing by w here would mirror the point or blow up; NaN instead carries into the moves
    // before and after this sample.
    if (!(clip.w > 0.0f)) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    return {(clip.x / clip.w * 0.5f + 0.5f) * kWidth, (clip.y / clip.w * 0.5f + 0.5f) * kHeight};
}

void FrameMotion::Sample() {
    const glm::vec3 mover = MoverAt();
    const glm::vec2 ground = GroundAt();
    if (sampled_) {
        moverMoves_.push_back(glm::length(mover - lastMover_));
        groundMoves_.push_back(glm::length(ground - lastGround_));
    }
    sampled_ = true;
    lastMover_ = mover;
    lastGround_ = ground;
}

float FrameMotion::LargestChange(const std::vector<float>& moves) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        // Of the larger of the two: a frame that stands still is a change of 100 %.
        const float base = std::max({moves[i - 1], moves[i], std::numeric_limits<float>::min()});
        // Moves of 4 then 3 give 1 / 4 = 0.25; two zero moves give 0, since base is never zero.
        const float change = std::abs(moves[i] - moves[i - 1]) / base;
        // A point behind the eye has no place on the screen: no evenness to claim.
        if (std::isnan(change)) return std::numeric_limits<float>::infinity();
        largest = std::max(largest, change);
    }
    return largest;
}

}  // namespace hex
