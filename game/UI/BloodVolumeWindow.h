#pragma once
// The low-health overlay: a red vignette that pulses between transparent and opaque, one second
// each way of game time (so it stands still while the battle is paused). The battle screen opens
// it below 30 % of the head's hit points and closes it above. It never catches the pointer, so
// touches reach the battle screen's input region; the pulse phase is kept between openings.
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class CanvasGroup;
}  // namespace hex

namespace hexgame {

class BloodVolumeWindow final : public BaseWindowWrapper<BloodVolumeWindow> {
    HEX_COMPONENT(BloodVolumeWindow)

  public:
    static constexpr std::string_view kWindowName = "BloodVolumeWindow";

    BloodVolumeWindow() = default;
    BloodVolumeWindow(const BloodVolumeWindow& other) : BaseWindowWrapper<BloodVolumeWindow>(other) {}

    // The canvas group of the child "Root".
    hex::CanvasGroup* Blood = nullptr;
    // The pulse is rising.
    bool isUp = false;

    void Update() override;

  protected:
    void InitCtrl() override;
};

}  // namespace hexgame
