/*
 * Slides the curtain a step each frame and runs a stored action when it reaches an end. OpenBlack
 * and CloseBlack set the start position, direction and action; Update then moves it through
 * PlaceCurtain until Covered or Uncovered ends the movement. The position is read back from the
 * image each frame, so no separate progress value is kept.
 */
#include "game/UI/BlackWindow.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Framework/Util.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {

void BlackWindow::InitCtrl() {
    BlackIma = Util::GetChildControl<hex::Image>(gameObject(), "BlackImg");
    BlackTR = Util::GetChildControl<hex::RectTransform>(gameObject(), "BlackImg");
    if (!BlackIma || !BlackTR)
        hex::Log::Error(
            "BlackWindow: the window template has no image with a rect transform at \"BlackImg\"");
}

void BlackWindow::OnOpen() {
    PlaceCurtain(ScreenHeight());
}

float BlackWindow::ScreenHeight() {
    return hex::UiScreen::CanvasSize().y;
}

float BlackWindow::CurtainY() const {
    return BlackTR ? BlackTR->anchoredPosition().y : ScreenHeight();
}

void BlackWindow::PlaceCurtain(float y) {
    const float height = ScreenHeight();
    if (BlackTR) BlackTR->SetAnchoredPosition({0.0f, y});
    // The alpha is tied to the position: at a height of 1000, y = 250 gives 0.75.
    Util::SetAlpha(BlackIma, 1.0f - y / height);
}

void BlackWindow::OpenBlack(std::function<void()> _action) {
    action = std::move(_action);
    PlaceCurtain(ScreenHeight());
    IsOpen = true;
    IsWorking = true;
    WindowMgr::Instance().OpenWindow<BlackWindow>();
}

void BlackWindow::CloseBlack(std::function<void()> _action) {
    if (!hasOpen) {
        // Nothing covers the screen: uncovering ends at once, and the window closes again.
        WindowMgr::Instance().OpenWindow<BlackWindow>();
        // At the full height the next Update clamps y there and calls Uncovered, which runs the
        // action and closes the window.
        PlaceCurtain(ScreenHeight());
    } else {
        PlaceCurtain(0.0f);
    }
    action = std::move(_action);
    IsOpen = false;
    IsWorking = true;
}

void BlackWindow::Update() {
    if (!IsWorking) return;
    const float height = ScreenHeight();
    const float step = hex::Time::deltaTime() * height * kScreensPerSecond;
    // The clamp lands the last step exactly on 0 or the height, which the end tests need. With a
    // height of 1000 and a frame of 0.02 s the step is 10, so a full movement takes 100 frames.
    const float y = std::clamp(CurtainY() + (IsOpen ? -step : step), 0.0f, height);
    PlaceCurtain(y);
    if (IsOpen && y <= 0.0f) Covered();
    // If the covering action has just called CloseBlack, IsOpen is now false but y is still 0, so
    // the uncovering starts in the next frame instead of ending here.
    if (!IsOpen && y >= height) Uncovered();
}

void BlackWindow::Covered() {
    // Cleared before the action runs; clearing it afterwards would stop a movement that the action
    // starts.
    IsWorking = false;
    RunAction();
}

// The action may start a new movement (cover again); the window then stays open for it.
void BlackWindow::Uncovered() {
    IsWorking = false;
    RunAction();
    if (!IsWorking) CloseWindow();
}

// Taken out first: the action may hand the curtain its next action.
void BlackWindow::RunAction() {
    std::function<void()> done = std::move(action);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    action = nullptr;
    if (done) done();
}

}  // namespace hexgame
