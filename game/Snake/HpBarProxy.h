#pragma once
// The small hit-point bar floating over the snake's head and over every segment (a clone of the
// template "Blood volume", whose child "progress bar" holds the fillable image).
//
// Init parks the bar under its owner, hidden. Refresh sets the fill the bar is heading for: at
// once without showing it, or, when shown, from the current fill over the bar's one second on
// screen. Each frame a shown bar turns its forward axis along the camera's look direction (so it
// faces the camera), hides once `time` passes StopShowTime, and eases its fill toward the goal at
// factor `time`, reaching it in the frame in which `time` passes 1. A hidden bar gets no frames.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace hexgame {

class HpBarProxy final : public hex::Component {
    HEX_COMPONENT(HpBarProxy)

  public:
    // How long a shown bar stays visible, in seconds.
    static constexpr float StopShowTime = 1.0f;
    static constexpr std::string_view kFillChild = "progress bar";

    HpBarProxy() = default;
    HpBarProxy(const HpBarProxy&) = default;

    // Seconds since the bar was last shown.
    float time = 0.0f;
    // The fill image on the child "progress bar" (absent when the template has none).
    hex::Ref<hex::Image> hpImage;
    // The fill the bar is easing toward.
    float GoalFillAmount = 1.0f;

    // Creation step: finds the fill image and fills it.
    void Awake() override;
    void Update() override;

    // Child of parent at the local offset, hidden.
    void Init(hex::Transform* parent, const glm::vec3& offset);
    // Without isShow the fill jumps to HpProcess and visibility is left alone; with it the bar
    // shows and its one-second display starts over.
    void Refresh(float HpProcess, bool isShow);
    // Shows a hidden bar, hides a shown one.
    void Switch();

    bool IsShown() const;
    // The image's current fill (1 without an image).
    float FillAmount() const;

  private:
    void FaceCamera();
    void EaseFill();
};

}  // namespace hexgame
