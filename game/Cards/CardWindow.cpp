/*
 * Shows the offered cards in cloned slots and leads the player from the free card to the
 * advertised ones. InitCtrl builds the slots, and RefreshCard fills them when a SelectCard message
 * arrives. ADFefresh then switches them to advertisement offers, AdCardEarned takes each card
 * earned that way, and CloseCardWindow hands over to the card manager. The active flag of a slot's
 * object decides whether it still counts, both for the layout and for the offers left.
 */
#include "game/Cards/CardWindow.h"

#include <string>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"
#include "game/Services/AdManager.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

void SetShown(hex::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void CardWindow::InitCtrl() {
    if (auto* slotTemplate = Util::GetChildControl<hex::GameObject>(gameObject(), "Root/Cards/1")) {
        BuildSlots(*slotTemplate);
    } else {
        // Without the template cartViewStore stays empty, so the loops over the slots do nothing.
        hex::Log::Error("CardWindow: no slot template \"Root/Cards/1\"; no card can be shown");
    }
    NoThanksButton = Util::GetChildControl<hex::Button>(gameObject(), "Root/NoThanksButton");
}

// The template stays hidden; its clones sit side by side, centred on where it stands.
void CardWindow::BuildSlots(hex::GameObject& slotTemplate) {
    slotTemplate.SetActive(false);
    hex::Transform* parent = slotTemplate.transform().parent();
    if (hex::RectTransform* templateRect = hex::RectTransform::Of(slotTemplate)) {
        slotCentre_ = templateRect->anchoredPosition();
        // The step is measured centre to centre: a template 300 wide with the gap of 24 gives 324.
        slotStep_ = templateRect->sizeDelta().x + kSlotGap;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        hex::GameObject* slot = gameObject().scene().Instantiate(slotTemplate, parent, true);
        // Named by place, so a script or a tester can address each slot.
        slot->SetName("Slot" + std::to_string(i + 1));
        cartViewStore.push_back(std::make_unique<SelectCardView>(*slot));
    }
    for (int i = 0; i < kSlotCount; ++i)
        PlaceSlot(static_cast<std::size_t>(i), i, kSlotCount);
}

void CardWindow::PlaceSlot(std::size_t slot, int place, int places) {
    hex::RectTransform* rect = hex::RectTransform::Of(*cartViewStore[slot]->Obj);
    if (!rect) return;
    // Places are spread evenly around the centre. With a step of 324, three places get offsets
    // -324, 0 and 324, and two get -162 and 162.
    const float offset = slotStep_ * (static_cast<float>(place) - static_cast<float>(places - 1) * 0.5f);
    rect->SetAnchoredPosition(slotCentre_ + glm::vec2(offset, 0.0f));
}

void CardWindow::CentreShownSlots() {
    int places = 0;
    // The total is needed before any slot can be placed, as every offset depends on it; hence two
    // passes.
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore)
        places += slot->Obj->activeSelf() ? 1 : 0;
    int place = 0;
    for (std::size_t i = 0; i < cartViewStore.size(); ++i) {
        // The place advances only for shown slots: with slot 1 hidden, slots 0 and 2 take places 0
        // and 1 of 2, so no hole is left.
        if (cartViewStore[i]->Obj->activeSelf()) PlaceSlot(i, place++, places);
    }
}

void CardWindow::InitMsg() {
    if (NoThanksButton) NoThanksButton->onClick.AddListener([this] { CloseCardWindow(); });
    Send::On(*this, &CardWindow::RefreshCard);
}

void CardWindow::ClearMsg() {
    // Mirrors InitMsg: whatever is registered there has to be removed here too.
    if (NoThanksButton) NoThanksButton->onClick.RemoveAllListeners();
    Send::Off(*this, &CardWindow::RefreshCard);
}

void CardWindow::OnClose() {
    BaseWindow::OnClose();
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore)
        slot->Clear();
}

void CardWindow::RefreshCard(const msg::SelectCard& offer) {
    const CardList* cards = offer.cards;
    if (!cards) {
        hex::Log::Error("CardWindow: SelectCard without a card list");
        return;
    }
    if (cards->size() > cartViewStore.size()) {
        hex::Log::Error("CardWindow: {} cards offered, {} are shown", cards->size(), cartViewStore.size());
    }
    // The smaller size keeps the index valid in both lists; cards beyond the slots are dropped
    // after the log entry above.
    const std::size_t shown = std::min(cards->size(), cartViewStore.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (!(*cards)[i]) continue;
        cartViewStore[i]->Refresh(*(*cards)[i]);
        SetShown(cartViewStore[i]->AdButton, false);
    }
    CentreShownSlots();
    SetShown(NoThanksButton, false);
}

void CardWindow::ADFefresh() {
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore) {
        SetShown(slot->SelectButton, false);
        SetShown(slot->AdButton, true);
        // With its listeners gone, the free button cannot give a second card, even if it is shown
        // again.
        if (slot->SelectButton) slot->SelectButton->onClick.RemoveAllListeners();
    }
    SetShown(NoThanksButton, true);
}

void CardWindow::AdCardEarned(const RefCard* card) {
    // Posted before the window is looked at, so the card is applied whether or not the window is
    // still open.
    Send::Post(msg::GetCard{card});
    CardWindow* window = WindowMgr::Instance().IsOpen<CardWindow>() ? Instance() : nullptr;
    if (!window) {
        // No closing of this window will follow to release a heal or segment card, so the queue
        // runs now.
        CardMgr::Instance().CardDelayEffect();
        return;
    }
    bool taken = false;
    for (const std::unique_ptr<SelectCardView>& slot : window->cartViewStore) {
        // Cards are matched by record address, and a hidden slot is passed over because its card
        // is already off the table.
        if (slot->card() != card || !slot->Obj->activeSelf()) continue;
        slot->Taken();
        taken = true;
    }
    // A card of another opening leaves this one as it is; its effects go with this one's.
    if (taken && !window->AnyOfferLeft()) window->CloseCardWindow();
}

bool CardWindow::AnyOfferLeft() const {
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore) {
        // A slot without an advertisement button is no offer, so it cannot hold the window open.
        if (slot->Obj->activeSelf() && slot->AdButton && slot->AdButton->gameObject().activeSelf())
            return true;
    }
    return false;
}

void CardWindow::CloseCardWindow() {
    TolvGames::AdManager::Instance().ShowInterstitialAD();
    WindowMgr::Instance().CloseWindow<CardWindow>();
    // Comes after the close, so the held-back effects run, and the run is stored, once the window
    // has been told to go.
    CardMgr::Instance().SettleCards();
}

}  // namespace hexgame
