#pragma once
// The black curtain over a level change or a restart. The curtain image's anchored y goes from
// the canvas height (out of view above) down to 0 (covering) and back, in 2 s of game time each
// way, and its alpha follows the position (1 - y / height), so it also fades in and out.
// OpenBlack runs its action once the screen is covered and leaves the curtain down; CloseBlack
// runs its action once the screen is clear and closes the window.
//
// Heights are canvas reference units (the curtain is laid out in them), not screen pixels.
#include <functional>
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class Image;
class RectTransform;
}  // namespace hex

namespace hexgame {

class BlackWindow final : public BaseWindowWrapper<BlackWindow> {
    HEX_COMPONENT(BlackWindow)

  public:
    static constexpr std::string_view kWindowName = "BlackWindow";
    // A full movement takes 1 / this many seconds of game time.
    static constexpr float kScreensPerSecond = 0.5f;

    BlackWindow() = default;
    BlackWindow(const BlackWindow& other) : BaseWindowWrapper<BlackWindow>(other) {}

    hex::RectTransform* BlackTR = nullptr;
    hex::Image* BlackIma = nullptr;
    // Direction: true while covering (sliding down), false while uncovering.
    bool IsOpen = true;
    // A movement is in progress.
    bool IsWorking = false;
    // What runs when the movement ends.
    std::function<void()> action;

    // Starts covering the screen from clear, opening the window.
    void OpenBlack(std::function<void()> _action);
    // Starts uncovering from covered. On a curtain that is not open the screen is already clear:
    // the action runs in the next frame.
    void CloseBlack(std::function<void()> _action);

    // The curtain's anchored y: the canvas height when clear, 0 when covering.
    float CurtainY() const;
    static float ScreenHeight();

    void Update() override;

  protected:
    void InitCtrl() override;
    void OnOpen() override;

  private:
    void PlaceCurtain(float y);
    void Covered();
    void Uncovered();
    void RunAction();
};

}  // namespace hexgame
