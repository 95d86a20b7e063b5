#pragma once
// The card choice, opened by the card manager when the energy bar is full: three cards side by
// side. The player takes one for free; each of the two others then offers itself for a rewarded
// advertisement, beside "no thanks". Taking a card posts GetCard and takes its slot off the
// table; the window stays open while an offer is left, so both other cards can be had for an
// advertisement each. Leaving requests an interstitial and releases the held-back card effects.
// The battle stays paused until the player touches the battle screen again.
//
// Controls: "Root/Cards/1" (the slot template, hidden; three clones are laid out side by side
// under its parent) and "Root/NoThanksButton".
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "game/Cards/SelectCardView.h"
#include "game/Framework/Messages.h"
#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class Button;
class GameObject;
}  // namespace hex

namespace hexgame {

class CardWindow final : public BaseWindowWrapper<CardWindow> {
    HEX_COMPONENT(CardWindow)

  public:
    static constexpr std::string_view kWindowName = "CardWindow";
    static constexpr int kSlotCount = 3;
    // Horizontal gap between two slots, in reference units.
    static constexpr float kSlotGap = 24.0f;

    CardWindow() = default;
    // A copy builds its own slots when it wakes.
    CardWindow(const CardWindow& other) : BaseWindowWrapper<CardWindow>(other) {}

    // Slots 0, 1, 2, in creation order.
    std::vector<std::unique_ptr<SelectCardView>> cartViewStore;
    hex::Button* NoThanksButton = nullptr;

    // Handler of SelectCard: slot i shows card i; no advertisement offer and
    // no way out until one card is taken.
    void RefreshCard(const msg::SelectCard& offer);
    // After the free choice: every slot offers its card for an advertisement; "no thanks" shows.
    void ADFefresh();
    // Requests an interstitial, closes the window and releases the held-back card effects.
    void CloseCardWindow();
    // The shown slots side by side, centred where the template stands (the two cards left after
    // the free choice close up).
    void CentreShownSlots();
    // A watched advertisement's card: taken, its slot off the table; the window closes once no
    // offer is left. Arriving after the window has closed, the card still applies in full.
    static void AdCardEarned(const RefCard* card);

  protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

  private:
    void BuildSlots(hex::GameObject& slotTemplate);
    void PlaceSlot(std::size_t slot, int place, int places);

    glm::vec2 slotCentre_{0.0f};
    float slotStep_ = 0.0f;
    bool AnyOfferLeft() const;
};

}  // namespace hexgame
