#pragma once
// The full-screen advertisement of the local ad provider: a dark panel over every other window
// with the title "ADVERTISEMENT", a countdown of whole seconds ("Root/Countdown") and a close
// button ("Root/btnClose"). The countdown runs on unscaled time, because the battle is usually
// paused at time scale 0 while an advertisement shows.
//
// The window only presents: the provider says how long the countdown lasts and whether the
// close button is there from the start, and hears when the countdown ends and when the window
// is closed by the player (the button, or anything else closing the window while presented).
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/UI/BaseWindowWrapper.h"

namespace hexgame::TolvGames {

class AdWindow final : public BaseWindowWrapper<AdWindow> {
    HEX_COMPONENT(AdWindow)

  public:
    static constexpr std::string_view kWindowName = "AdWindow";

    AdWindow() = default;
    AdWindow(const AdWindow& other) : BaseWindowWrapper<AdWindow>(other) {}

    // Sets the window up for one advertisement (before it is opened). countdownDone runs once
    // when the countdown reaches 0; closedByPlayer when the player closes the window.
    void Present(float countdownSeconds, bool closableAtOnce, std::function<void()> countdownDone,
                 std::function<void()> closedByPlayer);
    // Forgets the provider's actions (it is closing the window itself, or going away).
    void Detach();

    // Seconds of the countdown left (0 once it ended).
    float remainingSeconds() const { return remaining_; }
    bool closeButtonShown() const;
    hex::Button* closeButton() const { return closeButton_.Get(); }
    hex::Text* countdownText() const { return countdown_.Get(); }

    void Update() override;

  protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

  private:
    void ShowCountdown();
    void EndCountdown();
    void ShowCloseButton(bool shown);
    void OnCloseClicked();

    hex::Ref<hex::Text> countdown_;
    hex::Ref<hex::Button> closeButton_;
    hex::ListenerId closeListener_ = 0;
    float remaining_ = 0.0f;
    int shownSeconds_ = -1;  // the whole second the countdown text shows
    bool counting_ = false;
    std::function<void()> countdownDone_;
    std::function<void()> closedByPlayer_;
};

}  // namespace hexgame::TolvGames
