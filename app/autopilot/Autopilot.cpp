/*
 * Plays the game as a bot through one finger: before each frame it looks at what is open and
 * answers the first thing that needs it. The checks run in a fixed order, and one that returns
 * true ends the turn; only with nothing in the way does the bot touch the battle and steer. A
 * finger still held from the battle is lifted first, and the button is tapped in a later frame.
 * Taps share one cooldown and a hit test, and a refused tap is simply tried again. Random choices
 * draw from one seeded generator, so adding or removing a draw shifts those after it.
 */
#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/visual/Camera.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/SelectCardView.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Enemies/Missile.h"
#include "game/Enemies/RandomLaunchMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Services/AdWindow.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/GuideWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexapp {
namespace {

using hexgame::BattleMgr;
using hexgame::BattleState;
using hexgame::WindowMgr;
using AdKind = hexgame::TolvGames::LocalAdProvider::AdKind;

constexpr float kFallbackBlastRadius = 2.0f;

// The radius of the sphere a landing bomb damages, from the explosion it shows.
float BlastRadius() {
    // Worked out on the first call and kept for the rest of the process. If the prefab or its
    // collider is not there at that moment, the fallback stays for good.
    static const float radius = [] {
        const std::string path = std::string(hexgame::Missile::kExplosionFolder) + "/" +
                                 std::string(hexgame::Missile::kExplosionName);
        const hex::GameObject* explosion = hexgame::LocalAssetMgr::Instance().Load_Prefab(path);
        const auto* blast = explosion ? explosion->GetComponent<hex::SphereCollider>() : nullptr;
        return blast ? blast->radius() : kFallbackBlastRadius;
    }();
    return radius;
}

// Walks up the parents. An object counts as under itself and null is under nothing, so a ray that
// meets a label inside a button counts as a hit on the button.
bool IsUnder(const hex::GameObject* object, const hex::GameObject& ancestor) {
    for (const hex::Transform* node = object ? &object->transform() : nullptr; node; node = node->parent()) {
        if (&node->gameObject() == &ancestor) return true;
    }
    return false;
}

bool IsShown(const hex::Component* control) {
    return control && control->gameObject().activeInHierarchy();
}

template <class Window>
bool IsOpen() {
    return WindowMgr::Instance().IsOpen<Window>();
}

// Whether a world point is inside the picture of the view.
bool OnScreen(const hex::CameraView& view, const glm::vec3& point) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(point, 1.0f);
    // Comparing with w saves the division, but holds only for a positive w; a point behind a
    // perspective camera has a negative one. With w = 4, x = 3 is inside and x = 5 is outside.
    if (clip.w <= 0.0f) return false;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

}  // namespace

Autopilot::Autopilot(AutopilotStyle style, std::uint64_t seed, std::ostream* playLog)
    : style_(style), choices_(seed), tally_(playLog) {}

void Autopilot::BeforeFrame(GameHost& game) {
    // A finger is bound to one game, so another host gets a new one that starts lifted.
    if (game_ != &game) {
        game_ = &game;
        finger_.emplace(game);
    }
    // Stands before the early returns, so the tally is told of frames spent in windows too.
    tally_.BeforeFrame();
    if (hexgame::GameStateMgr::Instance().CurState() != hexgame::GameState::Main) return;
    // The order decides when several windows are open: an advertisement is handled before the
    // defeat window whose revive it may belong to.
    if (CloseAdvertisement()) return;
    if (ReadGuide()) return;
    if (AnswerDefeat()) return;
    if (ChooseCard()) return;
    if (GoOnAfterVictory()) return;
    if (Shop()) return;
    if (IsOpen<hexgame::BlackWindow>()) {
        LiftFinger();
        return;
    }
    Play();
}

const AutopilotSummary& Autopilot::Summary() {
    tally_.Observe();
    return tally_.summary();
}

double Autopilot::Now() const {
    // Tap cooldowns and waits run on this clock, while the press timer in Play uses Time::time();
    // never compare values of the two.
    return hex::Time::unscaledTimeAsDouble();
}

// ---- Windows ---------------------------------------------------------------------------------

bool Autopilot::CloseAdvertisement() {
    hexgame::TolvGames::LocalAdProvider* ads = hexgame::SDKBundle::LocalProvider();
    if (!ads || ads->Showing() == AdKind::None) {
        // A negative time means no advertisement is being seen, so the next one starts with its
        // full patience.
        adSeenSince_ = -1.0;
        return false;
    }
    const double now = Now();
    if (adSeenSince_ < 0.0) adSeenSince_ = now;
    // Renewed in each frame the advertisement shows, so AnswerDefeat counts its wait from the end
    // of it, not from its start.
    lastAdAt_ = now;
    if (LiftFinger()) return true;
    // A rewarded advertisement shows its close button when it has been watched to the end.
    hexgame::TolvGames::AdWindow* window =
        IsOpen<hexgame::TolvGames::AdWindow>() ? hexgame::TolvGames::AdWindow::Instance() : nullptr;
    if (window && window->closeButtonShown() && Tap(window->closeButton())) return true;
    if (now - adSeenSince_ > kAdPatienceSeconds) {
        ads->Showing() == AdKind::Rewarded ? ads->Finish() : ads->Close();
        adSeenSince_ = -1.0;
    }
    // True even when nothing was tapped: the windows underneath get no touch while an
    // advertisement shows.
    return true;
}

// Asks for a revive first and restarts if the window is still there after the wait. With the
// revive tapped at 10 s and an advertisement last seen at 40 s, the restart comes once more than
// kReviveWaitSeconds have passed since 40 s.
bool Autopilot::AnswerDefeat() {
    if (!IsOpen<hexgame::GameOverWindow>()) {
        NoteDefeatWindowClosed();
        return false;
    }
    defeatWindowOpen_ = true;
    if (LiftFinger()) return true;
    const hexgame::GameOverWindow* window = hexgame::GameOverWindow::Instance();
    // Stays set when the window closes after a revive, so the next defeat in the same run goes to
    // the restart.
    if (!reviveUsed_) {
        if (Tap(window->btnRevice)) {
            reviveUsed_ = true;
            choice_ = Choice::Revive;
            choiceAt_ = Now();
        }
    } else if (choice_ != Choice::Restart && Now() - std::max(choiceAt_, lastAdAt_) > kReviveWaitSeconds) {
        // No revive this run (used, or its advertisement did not come): start again.
        if (Tap(window->btnReopen)) choice_ = Choice::Restart;
    }
    return true;
}

// The outcome is counted when the window closes, not at the tap, because a revive that was asked
// for may not come. If a restart follows it, choice_ has been overwritten and only the restart
// counts.
void Autopilot::NoteDefeatWindowClosed() {
    // This runs in many frames without a defeat window; the flag lets only the first one after it
    // closes count.
    if (!defeatWindowOpen_) return;
    defeatWindowOpen_ = false;
    if (choice_ == Choice::Revive) tally_.CountRevive();
    if (choice_ == Choice::Restart) {
        tally_.CountRestart();
        reviveUsed_ = false;
    }
    choice_ = Choice::None;
}

bool Autopilot::ChooseCard() {
    if (!IsOpen<hexgame::CardWindow>()) {
        // Forgets the slot, so the next offer gets a choice of its own.
        cardSlot_ = -1;
        return false;
    }
    if (LiftFinger()) return true;
    const hexgame::CardWindow* window = hexgame::CardWindow::Instance();
    if (IsShown(window->NoThanksButton)) {
        Tap(window->NoThanksButton);
    } else if (!window->cartViewStore.empty()) {
        // Picked once per offer and kept, because Tap may refuse for several frames and a fresh
        // draw in each would change the card aimed at.
        if (cardSlot_ < 0)
            cardSlot_ = style_ == AutopilotStyle::Newcomer
                            ? static_cast<int>(RandomIndex(window->cartViewStore.size()))
                            : 0;
        Tap(window->cartViewStore[static_cast<std::size_t>(cardSlot_)]->SelectButton);
    }
    return true;
}

// Each coach mark is read and tapped away, as a new player would.
bool Autopilot::ReadGuide() {
    if (!IsOpen<hexgame::GuideWindow>()) return false;
    if (LiftFinger()) return true;
    // The result can be ignored: if the tap is refused, the window is still open in the next frame
    // and is tapped again.
    Tap(hexgame::GuideWindow::Instance()->btnNext);
    return true;
}

bool Autopilot::GoOnAfterVictory() {
    if (!IsOpen<hexgame::GameVictoryWindow>()) return false;
    if (LiftFinger()) return true;
    Tap(hexgame::GameVictoryWindow::Instance()->btnNextLv);
    return true;
}

bool Autopilot::Shop() {
    if (!IsOpen<hexgame::StoreVictoryWindow>()) return false;
    if (LiftFinger()) return true;
    const hexgame::StoreVictoryWindow* shop = hexgame::StoreVictoryWindow::Instance();
    // Gold and the list are read anew on each call, so the bot buys one card at a time. With 50
    // gold, cards at 30 and 40 both qualify; once 30 is paid, the 20 left buys neither and the
    // shop is closed.
    const std::int32_t gold = hexgame::CurrencyMgr::Instance().Gold();
    std::vector<const hex::Button*> affordable;
    for (const std::unique_ptr<hexgame::CardShopItemView>& item : shop->itemProxyList) {
        if (item->refCard && IsShown(item->btnClick) && gold >= item->refCard->Price)
            affordable.push_back(item->btnClick);
    }
    if (affordable.empty()) {
        Tap(shop->btnClose);
        return true;
    }
    // The careful bot buys in the shop's order; a newcomer whatever catches its eye.
    const std::size_t pick = style_ == AutopilotStyle::Newcomer ? RandomIndex(affordable.size()) : 0;
    Tap(affordable[pick]);
    return true;
}

std::size_t Autopilot::RandomIndex(std::size_t count) {
    // Both bounds are included, so a count of 3 gives 0, 1 or 2. count must be at least 1, or
    // count - 1 wraps round to the largest size_t; both callers test for an empty list first.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(choices_);
}

// ---- Touch -----------------------------------------------------------------------------------

bool Autopilot::Tap(const hex::Button* button) {
    if (!button || Now() < nextTapAt_ || !button->IsInteractable()) return false;
    hex::RectTransform* rect = hex::RectTransform::Of(button->gameObject());
    // Something lying over the button would take the click, so the ray at its centre must reach
    // the button or a child of it.
    if (!rect || !Hits(*button, rect->ScreenRect().center())) return false;
    std::string error;
    if (!finger_->Click(*button, error)) return false;
    // Only a click that went through starts the cooldown; a refused one may be tried in the next
    // frame.
    nextTapAt_ = Now() + kTapCooldownSeconds;
    return true;
}

bool Autopilot::Hits(const hex::Component& control, glm::vec2 bottomLeft) {
    if (!control.gameObject().activeInHierarchy()) return false;
    return IsUnder(game_->pointerEvents().Raycast(bottomLeft), control.gameObject());
}

// True means that the lift was this frame's action, and callers with a button to tap leave the tap
// for later.
bool Autopilot::LiftFinger() {
    if (!finger_->IsDown()) return false;
    finger_->Up();
    return true;
}

// ---- Battle ----------------------------------------------------------------------------------

void Autopilot::Play() {
    if (!IsOpen<hexgame::BattleWindow>()) return;
    const BattleState state = BattleMgr::Instance().State();
    if (!finger_->IsDown()) {
        if (state != BattleState::GameOver) Press();
        return;
    }
    if (state == BattleState::Game) {
        if (hex::Time::time() - pressedAtGameTime_ >= kLiftEverySeconds) {
            LiftFinger();  // the battle pauses and is stored; the next frame touches again
            return;
        }
        Steer();
        return;
    }
    // Held, yet the battle does not run (the press landed elsewhere): touch again.
    if (game_->frame() - pressedAtFrame_ > 2) LiftFinger();
}

void Autopilot::Press() {
    const hexgame::BattleWindow* hud = hexgame::BattleWindow::Instance();
    if (!hud || !hud->allRegion) return;
    // The first point whose ray reaches the touch region is used. If all are covered, nothing is
    // pressed and the next frame tries again.
    for (const glm::vec2 point : kPressPoints) {
        if (!Hits(*hud->allRegion, Finger::ToBottomLeft(point))) continue;
        pressAt_ = point;
        finger_->Down(point);
        pressedAtGameTime_ = hex::Time::time();
        // Play gives the press two frames to start the battle: pressed in frame 100, it is held
        // through 102 and lifted in 103 if the battle still does not run.
        pressedAtFrame_ = game_->frame();
        dragAt_ = point;
        Steer();
        return;
    }
}

void Autopilot::Steer() {
    if (!hexgame::PlayerMgr::Instance().SnakeHead()) return;
    // Measured from where the finger went down, not from the last drag, so the offsets do not add
    // up.
    const glm::vec2 at = pressAt_ + AutopilotSteering::ScreenOffset(SteeringDirection(), kDragPixels);
    const glm::vec2 rounded{std::round(at.x), std::round(at.y)};
    // Directions that round to the same pixel send no move: 299.6 and 300.4 are both 300. This
    // keeps the pointer events, and a recording of them, few.
    if (rounded == dragAt_) return;
    dragAt_ = rounded;
    finger_->Move(rounded);
}

glm::vec2 Autopilot::SteeringDirection() {
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    // The head must exist here; Steer has checked it.
    const hex::Transform& head = *snake.SnakeHead();
    const glm::vec3 position = head.position();
    const glm::vec3 forward = head.forward();
    // Has to come before Choose, which is given the bombs_ filled here.
    SeeBombs();
    return steering_.Choose({position.x, position.z}, {forward.x, forward.z}, snake.Speed(), Prey(position),
                            bombs_, hex::Time::deltaTime());
}

// The nearest enemy (on the ground plane); a newcomer knows only those on the screen.
std::optional<glm::vec2> Autopilot::Prey(const glm::vec3& head) const {
    const bool seesAll = style_ == AutopilotStyle::Careful;
    // The careful bot never reads the view, so it skips the search for the camera.
    const hex::CameraView view =
        hex::CameraView::Of(seesAll ? nullptr : game_->scene().FindObjectOfType<hex::Camera>(),
                            hex::UiScreen::width(), hex::UiScreen::height());
    std::optional<glm::vec2> prey;
    float nearest = std::numeric_limits<float>::max();
    for (const hexgame::EnemyMgr::Entry& entry : hexgame::EnemyMgr::Instance().Enemys) {
        const hex::GameObject* unit = entry.second ? entry.second->unit.Get() : nullptr;
        if (!unit) continue;
        const glm::vec3 at = unit->transform().position();
        if (!seesAll && !OnScreen(view, at)) continue;
        const glm::vec2 apart{at.x - head.x, at.z - head.z};
        // The squared distance is enough to compare: 3 and 4 apart give 25, with no root needed.
        // On a tie the earlier entry stays.
        const float distance = apart.x * apart.x + apart.y * apart.y;
        if (distance < nearest) {
            nearest = distance;
            prey = glm::vec2(at.x, at.z);
        }
    }
    return prey;
}

// The falling bombs the bot knows of, into bombs_.
void Autopilot::SeeBombs() {
    bombs_.clear();
    stillFalling_.clear();
    for (const std::unique_ptr<hexgame::LaunchCore>& strike :
         hexgame::RandomLaunchMgr::Instance().Launchings) {
        const auto* missile = dynamic_cast<const hexgame::Missile*>(strike.get());
        if (!missile) continue;
        // timer is used as the part of the fall already done: at 0.75 with a reaction time of 2 s,
        // 0.25 * 2 = 0.5 s are left. Past 1 the result is held at 0.
        const float secondsLeft = std::max(0.0f, 1.0f - missile->timer) * hexgame::Missile::reactionTime();
        const glm::vec2 marker{missile->centerPos.x, missile->centerPos.z};
        if (NoticesBomb(missile, marker, secondsLeft)) bombs_.push_back({marker, BlastRadius(), secondsLeft});
    }
    // Strikes not met in this pass drop out, so the memory holds only what is still falling.
    seenStrikes_.swap(stillFalling_);
}

// The careful bot sees every bomb at once. A newcomer decides once per strike whether it will
// notice it at all, and then only in its last moments.
bool Autopilot::NoticesBomb(const void* strike, glm::vec2 marker, float secondsLeft) {
    if (style_ == AutopilotStyle::Careful) return true;
    SeenStrike seen{strike, marker, false};
    // The address alone is not enough, since a new strike may be given the memory of an old one;
    // the marker tells them apart.
    const auto known = std::find_if(seenStrikes_.begin(), seenStrikes_.end(), [&](const SeenStrike& s) {
        return s.strike == strike && s.marker == marker;
    });
    if (known != seenStrikes_.end()) {
        seen.noticed = known->noticed;
    } else {
        // Drawn once per strike. A draw in each frame would make noticing almost certain: at a
        // chance of 0.5, three draws already give 0.875.
        seen.noticed = std::uniform_real_distribution<double>(0.0, 1.0)(choices_) < kNewcomerNoticeChance;
    }
    // Kept even when the strike goes unnoticed, or the next frame would draw for it again.
    stillFalling_.push_back(seen);
    return seen.noticed && secondsLeft <= kNewcomerNoticeSeconds;
}

}  // namespace hexapp
