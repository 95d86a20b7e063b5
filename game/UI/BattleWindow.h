#pragma once
// The battle screen and the game's only steering input. A touch in the input region starts or
// resumes the battle and its drag becomes the joystick offset that steers the snake; lifting the
// finger pauses (time scale 0) and saves the run. It shows the head's hit points as a bar that
// grows with the maximum, the level's kill counter, the gold and the card energy, and every 30 s
// of play offers a rewarded advertisement for a body segment. isMain puts it into the reduced
// "START GAME" form that waits for the first touch of a level.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/UiEvent.h"
#include "game/Framework/Messages.h"
#include "game/UI/EdgeMarkers.h"
#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class Button;
class EventTrigger;
class GameObject;
class Image;
struct Sprite;
class RectTransform;
class Text;
class Transform;
struct PointerEventData;
}  // namespace hex

namespace hexgame {

class PlayerInput;
class PlayerMgr;

class BattleWindow final : public BaseWindowWrapper<BattleWindow> {
    HEX_COMPONENT(BattleWindow)

  public:
    static constexpr std::string_view kWindowName = "BattleWindow";
    static constexpr float ADMergeCycle = 30.0f;
    static constexpr float ADMergeStay = 10.0f;
    static constexpr float BaseLenght = 120.0f;
    static constexpr float Positionoff = 40.0f;

    BattleWindow() = default;
    BattleWindow(const BattleWindow& other) : BaseWindowWrapper<BattleWindow>(other) {}

    glm::vec2 input{0.0f};
    glm::vec2 inputCenter{0.0f};
    hex::RectTransform* ctrlRegionRT = nullptr;
    hex::EventTrigger* allRegion = nullptr;
    hex::RectTransform* joyStick = nullptr;
    PlayerInput* playerInput = nullptr;
    float joyStickMaxMoveDis = 0.0f;
    bool OpenCtrl = false;
    hex::Button* btnADMerge = nullptr;
    hex::Image* imgADMergeProcessBar = nullptr;
    std::int32_t ADMergeLv = 1;
    float ADMergeTimer = 0.0f;
    hex::GameObject* TipShowItem = nullptr;
    // The energy bar; its fill follows EnergyChange.
    hex::Image* imgProgress = nullptr;
    hex::Text* txtGold = nullptr;
    hex::Text* txtNeedKill = nullptr;
    hex::Transform* NeedKillTR = nullptr;
    hex::RectTransform* HP_TR = nullptr;
    hex::Image* HpSlider = nullptr;
    float GoalFillCount = 1.0f;
    float GoalLenght = BaseLenght;
    hex::Text* HpText = nullptr;
    hex::Text* Tip = nullptr;
    // Opens the settings; shown with the tip (start screen and pause).
    hex::Button* btnSettings = nullptr;

    // The reduced start form: HUD groups hidden, "START GAME" shown; the next touch starts.
    void isMain();
    // What lifting the finger does: the battle pauses (time scale 0, "PAUSED") and the run is stored.
    void LiftFinger();
    // The HUD's groups shown over the start form, its tip hidden (the first-run guide points at
    // them); isMain hides them again.
    void PreviewHud();

    void Update() override;
    // A HUD that goes with its scene while open leaves no handler behind on the bus.
    void OnDestroy() override;

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    // Touch handling of the input region. Positions are screen pixels; the offset is kept in
    // canvas units, so the knob follows the finger whatever the screen's scale.
    void StartInput(const hex::PointerEventData& data);
    void InputChange(const hex::PointerEventData& data);
    void OverInput(const hex::PointerEventData& data);
    void Steer();
    PlayerInput& Steering();

    // Shows the HUD groups again and arms the tip for the next pause.
    void exitMain();
    void ShowHudGroups(bool show);
    void ShowTip(bool show);
    static bool Covered();

    // Message handlers (the kill counter also on creation and opening, with the current count).
    void PushProcess(const msg::KillCountChange& count);
    void FreshHPSlider();
    // A hit, a heal, a lost or merged segment: the bar is read again.
    template <class E>
    void FreshHPSliderOn(const E& /*change*/) {
        FreshHPSlider();
    }
    void RefreshGold(const msg::GoldChange& change);
    void RefreshEnergy(const msg::EnergyChange& change);

    // Per-frame eases of the hit-point bar and the advertisement offer's cycle.
    void HPupdate();
    float LongestBar();
    void ShowHpText();
    void FlyADUpdate();
    void ShowADOffer();
    void ShowOfferIcon(std::int32_t level);
    void HideADOffer();
    bool ADOfferShown() const;
    void SeeADMerge();

    // The message handlers, registered (on) or removed.
    void RegisterBus(bool on);
    void FindControls();
    void ShowGold(std::int32_t gold);
    void ShowLevel(std::int32_t levelIndex);

    // The hit points and their maximum as the text shows them, easing toward the snake's
    // (a maximum of -1: none shown yet).
    glm::vec2 shownHP_{0.0f, -1.0f};
    glm::vec2 goalHP_{0.0f};
    hex::ListenerId downListener_ = 0;
    hex::ListenerId dragListener_ = 0;
    hex::ListenerId upListener_ = 0;
    hex::Image* adIcon_ = nullptr;
    // "Root/Level/Text": the level the player is on, shown on the start screen too.
    hex::Text* txtLevel_ = nullptr;
    // The tip is meant to show (paused or at the start), unless a window covers the battle.
    bool tipWanted_ = false;
    // The offer's segment icons by level, loaded once each: an offer every 40 s allocates nothing.
    std::array<std::shared_ptr<const hex::Sprite>, 10> offerIcons_{};
    // The groups the start form hides: operating range, kill counter, hit points, energy, gold,
    // the markers toward enemies out of view.
    std::array<hex::GameObject*, 6> hudGroups_{};
    EdgeMarkers edgeMarkers_;
};

}  // namespace hexgame
