/*
 * Runs the countdown and close button of one advertisement and reports how it ended. Present
 * stores the two actions and resets the display, then Update counts down until EndCountdown
 * reveals the close button and runs the first action. Closing the window reaches OnPreClose, which
 * runs the second. Each action is moved out of its member before it is called, so it runs at most
 * once per Present, and Detach drops both without running them.
 */
#include "game/Services/AdWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Framework/Util.h"
#include "game/UI/WindowMgr.h"

namespace hexgame::TolvGames {
namespace {

constexpr std::string_view kCountdownPath = "Root/Countdown";
constexpr std::string_view kCloseButtonPath = "Root/btnClose";

}  // namespace

void AdWindow::InitCtrl() {
    countdown_ = Util::GetChildControl<hex::Text>(gameObject(), kCountdownPath);
    closeButton_ = Util::GetChildControl<hex::Button>(gameObject(), kCloseButtonPath);
    // A missing control is logged and not fatal: the methods below check their reference before
    // using it, and the countdown still runs without its text.
    if (!countdown_) hex::Log::Error("AdWindow: the template has no text at {}", kCountdownPath);
    if (!closeButton_) hex::Log::Error("AdWindow: the template has no button at {}", kCloseButtonPath);
}

void AdWindow::Present(float countdownSeconds, bool closableAtOnce, std::function<void()> countdownDone,
                       std::function<void()> closedByPlayer) {
    remaining_ = std::max(0.0f, countdownSeconds);
    // No countdown shows -1, so the ShowCountdown call below always rewrites the text left from
    // the previous advertisement.
    shownSeconds_ = -1;
    counting_ = true;
    countdownDone_ = std::move(countdownDone);
    closedByPlayer_ = std::move(closedByPlayer);
    // EndCountdown hid the text at the end of the previous countdown, so it has to be switched on
    // again.
    if (hex::Text* text = countdown_.Get()) text->gameObject().SetActive(true);
    ShowCountdown();
    ShowCloseButton(closableAtOnce);
}

void AdWindow::Detach() {
    countdownDone_ = nullptr;
    closedByPlayer_ = nullptr;
    counting_ = false;
}

bool AdWindow::closeButtonShown() const {
    const hex::Button* button = closeButton_.Get();
    // The whole hierarchy is checked, so a button enabled inside an inactive window counts as not
    // shown.
    return button && button->gameObject().activeInHierarchy();
}

void AdWindow::Update() {
    // Above every window, also one opened after it on its layer (the shop, behind the curtain):
    // an advertisement on screen takes every tap.
    transform().SetAsLastSibling();
    if (!counting_) return;
    // Clamping at 0 keeps a long frame from leaving a negative remainder for remainingSeconds.
    remaining_ = std::max(0.0f, remaining_ - hex::Time::unscaledDeltaTime());
    if (remaining_ > 0.0f) {
        ShowCountdown();
        return;
    }
    EndCountdown();
}

// The text is rewritten only when the whole second shown changes, not every frame.
void AdWindow::ShowCountdown() {
    hex::Text* text = countdown_.Get();
    // Rounding up keeps 0 off the screen while time is left: 4.2 s shows as 5, and 0.3 s as 1.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (!text || seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    text->SetText(std::to_string(seconds));
}

void AdWindow::EndCountdown() {
    // Counting stops and the button appears before the action runs, since the action may close
    // this window or present anew.
    counting_ = false;
    if (hex::Text* text = countdown_.Get()) text->gameObject().SetActive(false);
    ShowCloseButton(true);
    if (auto done = std::exchange(countdownDone_, nullptr)) done();
}

void AdWindow::ShowCloseButton(bool shown) {
    if (hex::Button* button = closeButton_.Get()) button->gameObject().SetActive(shown);
}

void AdWindow::InitMsg() {
    if (hex::Button* button = closeButton_.Get())
        closeListener_ = button->onClick.AddListener([this] { OnCloseClicked(); });
}

void AdWindow::ClearMsg() {
    // The stored id removes just the listener added in InitMsg and leaves others on the button
    // alone.
    if (hex::Button* button = closeButton_.Get()) button->onClick.RemoveListener(closeListener_);
    closeListener_ = 0;
}

void AdWindow::OnCloseClicked() {
    // The click does not run closedByPlayer_ itself; OnPreClose does that, so a click and other
    // ways of closing share one report.
    WindowMgr::Instance().CloseWindow<AdWindow>();
}

// Whatever closes the window while an advertisement is presented (the button, a group close)
// ends that advertisement for the provider.
void AdWindow::OnPreClose() {
    // Dropping the countdown action here means that a window closed early can no longer report a
    // finished countdown.
    countdownDone_ = nullptr;
    counting_ = false;
    if (auto closed = std::exchange(closedByPlayer_, nullptr)) closed();
}

}  // namespace hexgame::TolvGames
