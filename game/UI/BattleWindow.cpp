/*
 * Runs the battle HUD between two sources: pointer events, which start, steer and pause the
 * battle, and bus messages, which change the numbers on screen. The pointer handlers store the
 * finger's offset, and Update hands it to the steering once a frame. Hit-point messages set goals
 * that HPupdate eases toward, while gold, kills and energy are written at once. InitCtrl has to
 * find the controls first; the energy handler then lives until OnDestroy, the other handlers from
 * InitMsg to ClearMsg. The eases and the offer timer count game time, so they stand still during a
 * pause.
 */
#include "game/UI/BattleWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"
#include "game/Services/AdManager.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/BloodVolumeWindow.h"
#include "game/UI/HudText.h"
#include "game/UI/MaskItemView.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/WindowControl.h"
#include "game/UI/WindowMgr.h"
#include "game/World/SwellThenRestore.h"

namespace hexgame {
namespace {

// FindControls fills hudGroups_ from these paths by index. "Root/Level" is not among them, so
// hiding the groups leaves the level readable on the start form.
constexpr const char* kHudGroupPaths[] = {"Root/Operating range", "Root/NeedKill",        "Root/HP",
                                          "Root/progress bar BG", "Root/Gold coin limit", "Root/EdgeMarkers"};
constexpr std::string_view kStartTip = "START GAME";
constexpr std::string_view kPausedTip = "PAUSED";
constexpr std::string_view kADPlacement = "card";
constexpr std::string_view kADIconAtlas = "UI";
// Below this share of the head's hit points the low-health overlay shows.
constexpr float kLowHealth = 0.3f;
// Bar eases: the remaining distance shrinks by this factor per second of game time.
constexpr float kBarEaseRate = 5.0f;
// Bar width added per 1000 maximum hit points.
constexpr float kLengthPerThousandHP = BattleWindow::BaseLenght / 3.0f;
// Room kept between the longest bar and the right edge of its panel.
constexpr float kBarEndMargin = 10.0f;
const glm::vec3 kSwellScale{1.5f};
const glm::vec3 kRestScale{1.0f};
constexpr float kSwellSpeed = 10.0f;

// The clamp keeps a slow frame from overshooting: at a rate of 5 per second, a frame of 0.3 s
// gives t = 1.5, which lands on the goal instead of passing it.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

void SetShown(hex::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------------

void BattleWindow::InitCtrl() {
    // Has to come first: everything below works on the pointers it fills in.
    FindControls();
    edgeMarkers_.Bind(*this);
    ShowTip(false);
    SetShown(btnADMerge ? &btnADMerge->gameObject() : nullptr, false);
    // The knob may travel until its edge meets the region's edge: a region 300 wide with a knob
    // 100 wide gives a reach of 100. A knob wider than its region gets 0, never a negative reach.
    if (ctrlRegionRT && joyStick)
        joyStickMaxMoveDis = std::max(0.0f, (ctrlRegionRT->rect().width - joyStick->rect().width) * 0.5f);
    PushProcess(BattleMgr::Instance().KillCount());
    if (imgProgress) imgProgress->SetFillAmount(0.0f);
    ShowGold(0);
    OpenCtrl = false;
    // From creation to destruction: the bar is kept current even while the battle screen is closed.
    Send::On(*this, &BattleWindow::RefreshEnergy);
}

void BattleWindow::FindControls() {
    ctrlRegionRT = FindControl<hex::RectTransform>(*this, "Root/Operating range");
    allRegion = FindControl<hex::EventTrigger>(*this, "Root/OverPoerate");
    joyStick = FindControl<hex::RectTransform>(*this, "Root/Operating range/Joystick");
    btnADMerge = FindControl<hex::Button>(*this, "Root/AD Button");
    imgADMergeProcessBar = FindControl<hex::Image>(*this, "Root/AD Button/Progress bar");
    adIcon_ = FindControl<hex::Image>(*this, "Root/AD Button/icon");
    TipShowItem = FindControl<hex::GameObject>(*this, "Root/Paused");
    Tip = FindControl<hex::Text>(*this, "Root/Paused/Text");
    btnSettings = FindControl<hex::Button>(*this, "Root/Settings");
    imgProgress = FindControl<hex::Image>(*this, "Root/progress bar BG/progress bar");
    txtGold = FindControl<hex::Text>(*this, "Root/Gold coin limit/BG");
    txtNeedKill = FindControl<hex::Text>(*this, "Root/NeedKill/Text");
    NeedKillTR = FindControl<hex::Transform>(*this, "Root/NeedKill");
    HP_TR = FindControl<hex::RectTransform>(*this, "Root/HP/Slider");
    HpSlider = FindControl<hex::Image>(*this, "Root/HP/Slider/Bar");
    HpText = FindControl<hex::Text>(*this, "Root/HP/Slider/Text");
    txtLevel_ = FindControl<hex::Text>(*this, "Root/Level/Text");
    // The bound is the size of hudGroups_, not of the path list, so both must grow together: a
    // missing path would be read past the end of the list, an extra one would be ignored.
    for (std::size_t i = 0; i < hudGroups_.size(); ++i)
        hudGroups_[i] = FindControl<hex::GameObject>(*this, kHudGroupPaths[i]);
}

// ---- Window hooks -----------------------------------------------------------------------------

void BattleWindow::OnPreOpen() {
    ShowGold(CurrencyMgr::Instance().Gold());
    if (imgProgress) imgProgress->SetFillAmount(CardMgr::Instance().EnergyProcess());
    if (BattleMgr::Instance().State() == BattleState::Wait) ShowTip(true);
}

// Kills and hit points may have changed while the window was closed and its handlers removed, so
// both are read afresh. This also decides whether the low-health overlay belongs on screen.
void BattleWindow::OnOpen() {
    PushProcess(BattleMgr::Instance().KillCount());
    FreshHPSlider();
}

void BattleWindow::OnClose() {
    BaseWindow::OnClose();
    // The overlay is opened and closed from FreshHPSlider, which no message reaches once this
    // window is closed, so it has to go along with it.
    WindowMgr::Instance().CloseWindow<BloodVolumeWindow>();
}

void BattleWindow::InitMsg() {
    using hex::EventTriggerType;
    using Pointer = const hex::PointerEventData&;
    // The ids are kept because ClearMsg needs them to take exactly these three listeners off the
    // region again.
    downListener_ =
        Util::AddListener(allRegion, EventTriggerType::PointerDown, [this](Pointer d) { StartInput(d); });
    dragListener_ =
        Util::AddListener(allRegion, EventTriggerType::Drag, [this](Pointer d) { InputChange(d); });
    upListener_ =
        Util::AddListener(allRegion, EventTriggerType::PointerUp, [this](Pointer d) { OverInput(d); });
    if (btnADMerge) btnADMerge->onClick.AddListener([this] { SeeADMerge(); });
    if (btnSettings)
        btnSettings->onClick.AddListener([] { WindowMgr::Instance().OpenWindow<SettingsWindow>(); });
    RegisterBus(true);
}

// One list serves both directions, so a handler added here is also removed on closing and on
// destruction. RefreshEnergy stays out of it because closing must not remove it.
void BattleWindow::RegisterBus(bool on) {
    const auto bind = [this, on](auto handler) { on ? Send::On(*this, handler) : Send::Off(*this, handler); };
    bind(&BattleWindow::RefreshGold);
    bind(&BattleWindow::PushProcess);
    bind(&BattleWindow::FreshHPSliderOn<msg::BeAttack>);
    bind(&BattleWindow::FreshHPSliderOn<msg::SnakeCureHP>);
    bind(&BattleWindow::FreshHPSliderOn<msg::SnakeBodyDestroy>);
    bind(&BattleWindow::FreshHPSliderOn<msg::MergerExorcism>);
}

void BattleWindow::ClearMsg() {
    using hex::EventTriggerType;
    Util::RemoveListener(allRegion, EventTriggerType::PointerDown, downListener_);
    Util::RemoveListener(allRegion, EventTriggerType::Drag, dragListener_);
    Util::RemoveListener(allRegion, EventTriggerType::PointerUp, upListener_);
    // Zero is the value these ids start with, so a closed window holds no id of a removed
    // listener.
    downListener_ = dragListener_ = upListener_ = 0;
    if (btnADMerge) btnADMerge->onClick.RemoveAllListeners();
    if (btnSettings) btnSettings->onClick.RemoveAllListeners();
    RegisterBus(false);
}

// The controls may already be gone with the scene; the bus is not.
void BattleWindow::OnDestroy() {
    // hasOpen turns false when closing starts, and closing runs ClearMsg, which has already taken
    // these handlers off. Only a window destroyed while open still has them registered.
    if (hasOpen) RegisterBus(false);
    Send::Off(*this, &BattleWindow::RefreshEnergy);
    BaseWindowWrapper<BattleWindow>::OnDestroy();
}

// ---- Start form -------------------------------------------------------------------------------

void BattleWindow::isMain() {
    ShowLevel(BattleMgr::Instance().GameLVIndex);
    ShowHudGroups(false);
    Util::SetText(Tip, kStartTip);
    ShowTip(true);
}

// The battle is not started and the banner keeps its text, so the first touch still goes through
// StartInput as usual.
void BattleWindow::PreviewHud() {
    ShowHudGroups(true);
    ShowTip(false);
}

// The banner is already hidden when StartInput gets here; the new text shows when LiftFinger
// brings it back.
void BattleWindow::exitMain() {
    ShowHudGroups(true);
    Util::SetText(Tip, kPausedTip);
}

void BattleWindow::ShowHudGroups(bool show) {
    for (hex::GameObject* group : hudGroups_)
        SetShown(group, show);
}

void BattleWindow::ShowTip(bool show) {
    // The wish is stored even while a window covers the battle, so that Update can bring the
    // banner back once the cover is gone.
    tipWanted_ = show;
    const bool visible = show && !Covered();
    SetShown(TipShowItem, visible);
    // The settings are at hand whenever the battle stands with its tip shown, never mid-play.
    SetShown(btnSettings ? &btnSettings->gameObject() : nullptr, visible);
}

// A window with a dimming mask (the card choice, the shop, a result) lies over the battle: the
// banner would show through between its controls.
bool BattleWindow::Covered() {
    for (const auto& mask : WindowMgr::Instance().maskItemViewList()) {
        // The list can also hold masks that are not in use; those do not count as a cover.
        if (mask->State() == UIMaskState::Use) return true;
    }
    return false;
}

// ---- Touch ------------------------------------------------------------------------------------

void BattleWindow::StartInput(const hex::PointerEventData& data) {
    hex::Log::Info("StartInput");
    hex::Log::Info("point:({:.1f}, {:.1f})", data.position.x, data.position.y);
    BattleMgr::Instance().StartBattle();
    ShowTip(false);
    hex::Time::SetTimeScale(BattleMgr::BattleTimeScale);
    // The point of touch becomes the centre of the stick, wherever in the region it lies. Drags
    // are measured from it, not from the previous event: down at (100, 100) and dragged to (130,
    // 140) in canvas units gives an offset of (30, 40).
    inputCenter = hex::UiScreen::ScreenToCanvas(data.position);
    // Steer skips a zero offset, so a mere tap resumes the battle without turning the snake.
    input = glm::vec2(0.0f);
    OpenCtrl = true;
    exitMain();
}

void BattleWindow::InputChange(const hex::PointerEventData& data) {
    hex::Log::Info("InputChange");
    // LiftFinger can also be called from outside while the finger is still down. Without the
    // check, the drags that follow would fill the offset again during the pause.
    if (OpenCtrl) input = hex::UiScreen::ScreenToCanvas(data.position) - inputCenter;
}

void BattleWindow::OverInput(const hex::PointerEventData& /*data*/) {
    LiftFinger();
}

// Ends the input before anything else, then pauses, and saves last, so the stored run is the
// paused one. Clearing the offset and centring the knob leaves nothing over for the next touch.
void BattleWindow::LiftFinger() {
    OpenCtrl = false;
    BattleMgr::Instance().PauseGame();
    ShowTip(true);
    hex::Time::SetTimeScale(0.0f);
    if (joyStick) joyStick->transform().SetLocalPosition(glm::vec3(0.0f));
    input = glm::vec2(0.0f);
    BattleMgr::Instance().SaveGameData();
}

// Screen x steers along world x, screen y along world z. The offset is passed on before it is
// clamped to the knob's reach, so a long drag turns as firmly as a short one points.
void BattleWindow::Steer() {
    if (!OpenCtrl || input == glm::vec2(0.0f)) return;
    Steering().SetInput(glm::vec3(input.x, 0.0f, input.y), true);
    const float length = glm::length(input);
    // With a reach of 100, an offset of (300, 400) has length 500 and becomes (60, 80): same
    // direction, shorter. The reach is at least 0, so a length above it is never zero and the
    // division holds. The shortened offset stays in input until the next drag event replaces it.
    if (length > joyStickMaxMoveDis) input = input / length * joyStickMaxMoveDis;
    if (joyStick) joyStick->transform().SetLocalPosition(glm::vec3(input.x, input.y, 0.0f));
}

// The snake manager's holder once it is set up; the shared one before.
PlayerInput& BattleWindow::Steering() {
    // Asked anew on each call, so the manager's holder takes over from the shared one as soon as
    // it exists.
    if (PlayerInput* held = PlayerMgr::Instance().playerInput) playerInput = held;
    if (!playerInput) playerInput = &PlayerInput::Instance();
    return *playerInput;
}

void BattleWindow::Update() {
    // Covering windows come and go without telling this one, so the banner's real state is
    // compared with the wanted one every frame. ShowTip runs only when they differ, and this works
    // during a pause too, as no game time is involved.
    if (TipShowItem && TipShowItem->activeSelf() != (tipWanted_ && !Covered())) ShowTip(tipWanted_);
    HPupdate();
    FlyADUpdate();
    Steer();
    edgeMarkers_.Update();
}

// ---- Kill counter, gold -----------------------------------------------------------------------

void BattleWindow::PushProcess(const msg::KillCountChange& count) {
    if (txtNeedKill) txtNeedKill->SetText(fmt::format("{}/{}", count.kills, count.needKill));
    ShowLevel(count.levelIndex);
    if (!NeedKillTR) return;
    // The component is added once and reused after that, so kills in quick succession restart one
    // effect instead of piling up several.
    Util::AddMissingComponent<SwellThenRestore>(NeedKillTR->gameObject())
        ->StartWork(kSwellScale, kRestScale, kSwellSpeed);
}

// Separate from PushProcess because isMain has to show the level without touching the kill
// counter.
void BattleWindow::ShowLevel(std::int32_t levelIndex) {
    if (txtLevel_) txtLevel_->SetText(HudText::Level(levelIndex));
}

void BattleWindow::RefreshGold(const msg::GoldChange& change) {
    ShowGold(change.gold);
}

void BattleWindow::RefreshEnergy(const msg::EnergyChange& change) {
    // The cast avoids integer division, which would show 3 of 4 as an empty bar instead of 0.75.
    if (imgProgress) imgProgress->SetFillAmount(static_cast<float>(change.energy) / change.needEnergy);
}

void BattleWindow::ShowGold(std::int32_t gold) {
    if (txtGold) txtGold->SetText(HudText::Gold(gold));
}

// ---- Hit points -------------------------------------------------------------------------------

void BattleWindow::FreshHPSlider() {
    const PlayerMgr& snake = PlayerMgr::Instance();
    const std::int32_t maxHP = snake.MaxHP();
    // The numbers count toward their new values (HPupdate) rather than jumping to them.
    goalHP_ = {snake.HP, maxHP};
    // A maximum of -1 marks that nothing has been shown yet: the first reading appears at once
    // instead of counting up from zero.
    if (shownHP_.y < 0.0f) shownHP_ = goalHP_;
    ShowHpText();
    // Without a snake (no table, not built yet) there is no maximum: the bar reads empty, and
    // that is no low health to warn of.
    const float share = snake.HPProcess();
    GoalFillCount = share;
    // The length is 120 plus 40 for each 1000 maximum hit points: 3000 give 240, unless the panel
    // ends earlier.
    GoalLenght =
        std::min(static_cast<float>(maxHP) / 1000.0f * kLengthPerThousandHP + BaseLenght, LongestBar());
    // The comparison is strict, so a share of exactly 0.3 closes the overlay.
    if (maxHP > 0 && share < kLowHealth) {
        WindowMgr::Instance().OpenWindow<BloodVolumeWindow>();
    } else {
        WindowMgr::Instance().CloseWindow<BloodVolumeWindow>();
    }
}

// The bar grows with the maximum until it reaches the end of its panel ("Root/HP").
float BattleWindow::LongestBar() {
    hex::Transform* panel = HP_TR ? HP_TR->transform().parent() : nullptr;
    hex::RectTransform* rect = panel ? hex::RectTransform::Of(panel->gameObject()) : nullptr;
    // Without a panel to measure, the length has no upper limit.
    if (!rect) return std::numeric_limits<float>::max();
    // A panel 400 wide leaves 400 - 40 - 10 = 350. In a very narrow panel the bar still keeps its
    // base length.
    return std::max(BaseLenght, rect->rect().width - Positionoff - kBarEndMargin);
}

void BattleWindow::ShowHpText() {
    Util::SetTextFormat(HpText, "{0} / {1}", hex::RoundToInt(shownHP_.x), hex::RoundToInt(shownHP_.y));
}

// The bar's left edge stays at Positionoff while its width eases toward the goal.
void BattleWindow::HPupdate() {
    const float t = hex::Time::deltaTime() * kBarEaseRate;
    if (shownHP_.y >= 0.0f && shownHP_ != goalHP_) {
        // Lerp alone would creep toward the goal and keep the text being rewritten, so the last
        // half point is taken in one step. At t = 0.1, a shown 100 with a goal of 50 moves to 95.
        const auto ease = [t](float shown, float goal) {
            return std::fabs(goal - shown) < 0.5f ? goal : Lerp(shown, goal, t);
        };
        shownHP_ = {ease(shownHP_.x, goalHP_.x), ease(shownHP_.y, goalHP_.y)};
        ShowHpText();
    }
    if (HpSlider && HpSlider->fillAmount() != GoalFillCount)
        HpSlider->SetFillAmount(Lerp(HpSlider->fillAmount(), GoalFillCount, t));
    if (!HP_TR || HP_TR->sizeDelta().x == GoalLenght) return;
    const glm::vec2 size = HP_TR->sizeDelta();
    const float width = Lerp(size.x, GoalLenght, t);
    HP_TR->SetSizeDelta({width, size.y});
    hex::Transform& bar = HP_TR->transform();
    // The position is that of the bar's middle, so it has to move with the width: at 160 wide it
    // sits at 40 + 80 = 120, which leaves the left edge at 40.
    bar.SetLocalPosition({Positionoff + width * 0.5f, bar.localPosition().y, 0.0f});
}

// ---- Advertisement offer ----------------------------------------------------------------------

void BattleWindow::FlyADUpdate() {
    // One timer serves both phases, and showing and hiding each reset it: 30 s without an offer,
    // then up to 10 s with one. Four seconds into the offer its bar stands at 1 - 4 / 10 = 0.6.
    ADMergeTimer += hex::Time::deltaTime();
    if (ADOfferShown()) {
        if (imgADMergeProcessBar) imgADMergeProcessBar->SetFillAmount(1.0f - ADMergeTimer / ADMergeStay);
        if (ADMergeTimer > ADMergeStay) HideADOffer();
    } else if (ADMergeTimer > ADMergeCycle) {
        ShowADOffer();
    }
}

bool BattleWindow::ADOfferShown() const {
    // The button's own active state tells the two phases apart; there is no second flag to keep in
    // step.
    return btnADMerge && btnADMerge->gameObject().activeSelf();
}

void BattleWindow::ShowADOffer() {
    ADMergeTimer = 0.0f;
    // The level is stored with the offer, and SeeADMerge grants this stored level rather than
    // asking the snake again.
    ADMergeLv = PlayerMgr::Instance().GetSecondLv();
    ShowOfferIcon(ADMergeLv);
    SetShown(btnADMerge ? &btnADMerge->gameObject() : nullptr, true);
}

void BattleWindow::ShowOfferIcon(std::int32_t level) {
    if (!adIcon_) return;
    // The cache has slots for levels 0 to 9. Any other level is set by name, without being kept.
    if (level < 0 || static_cast<std::size_t>(level) >= offerIcons_.size()) {
        Util::SetSprite(adIcon_, "Icon_5_" + std::to_string(level), kADIconAtlas);
        return;
    }
    std::shared_ptr<const hex::Sprite>& icon = offerIcons_[static_cast<std::size_t>(level)];
    // A slot that is still empty after a failed load is tried again at the next offer of that
    // level.
    if (!icon)
        icon = LocalAssetMgr::Instance().Load_UISprite(kADIconAtlas, "Icon_5_" + std::to_string(level));
    adIcon_->SetSprite(icon);
}

void BattleWindow::HideADOffer() {
    ADMergeTimer = 0.0f;
    SetShown(btnADMerge ? &btnADMerge->gameObject() : nullptr, false);
}

// The reward arrives later; a handle keeps it from reaching a window that has gone with its scene.
void BattleWindow::SeeADMerge() {
    hex::Ref<BattleWindow> self(this);
    TolvGames::AdManager::Instance().ShowRewardAD(kADPlacement, [self] {
        BattleWindow* window = self.Get();
        if (!window) return;
        PlayerMgr::Instance().ExtendExorcisms(window->ADMergeLv);
        // Also resets the timer, so a full cycle passes after a reward before the next offer.
        window->HideADOffer();
    });
}

}  // namespace hexgame
