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
        hex::Log::Error("CardWindow: no slot template \"Root/Cards/1\"; no card can be shown");
    }
    NoThanksButton = Util::GetChildControl<hex::Button>(gameObject(), "Root/NoThanksButton");
}

// The template stays hidden; its clones sit side by side, centred on where it stands.
void CardWindow::BuildSlots(hex::GameObject& slotTemplate) {
    slotTemplate.SetActive(false);
    hex::Transform* parent = slotTemplate.transform().parent();
    hex::RectTransform* templateRect = hex::RectTransform::Of(slotTemplate);
    for (int i = 0; i < kSlotCount; ++i) {
        hex::GameObject* slot = gameObject().scene().Instantiate(slotTemplate, parent, true);
        // Named by place, so a script or a tester can address each slot.
        slot->SetName("Slot" + std::to_string(i + 1));
        if (templateRect) {
            if (hex::RectTransform* rect = hex::RectTransform::Of(*slot)) {
                const float step = templateRect->sizeDelta().x + kSlotGap;
                rect->SetAnchoredPosition(
                    templateRect->anchoredPosition() +
                    glm::vec2(step * static_cast<float>(i - (kSlotCount - 1) / 2), 0.0f));
            }
        }
        cartViewStore.push_back(std::make_unique<SelectCardView>(*slot));
    }
}

void CardWindow::InitMsg() {
    if (NoThanksButton) NoThanksButton->onClick.AddListener([this] { CloseCardWindow(); });
    Send::RegisterMsg(SendType::SelectCard, BroadcastCallBack{this, &CardWindow::RefreshCard});
}

void CardWindow::ClearMsg() {
    if (NoThanksButton) NoThanksButton->onClick.RemoveAllListeners();
    Send::UnregisterMsg(SendType::SelectCard, BroadcastCallBack{this, &CardWindow::RefreshCard});
}

void CardWindow::OnClose() {
    BaseWindow::OnClose();
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore)
        slot->Clear();
}

void CardWindow::RefreshCard(const MsgPayload& args) {
    const CardList* cards = args.Get<const CardList*>(0);
    if (!cards) {
        hex::Log::Error("CardWindow: SelectCard without a card list");
        return;
    }
    if (cards->size() > cartViewStore.size()) {
        hex::Log::Error("CardWindow: {} cards offered, {} are shown", cards->size(), cartViewStore.size());
    }
    const std::size_t shown = std::min(cards->size(), cartViewStore.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (!(*cards)[i]) continue;
        cartViewStore[i]->Refresh(*(*cards)[i]);
        SetShown(cartViewStore[i]->AdButton, false);
    }
    SetShown(NoThanksButton, false);
}

void CardWindow::ADFefresh() {
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore) {
        SetShown(slot->SelectButton, false);
        SetShown(slot->AdButton, true);
        if (slot->SelectButton) slot->SelectButton->onClick.RemoveAllListeners();
    }
    SetShown(NoThanksButton, true);
}

void CardWindow::AdCardEarned(const RefCard* card) {
    Send::SendMsg(SendType::GetCard, card);
    CardWindow* window = WindowMgr::Instance().IsOpen<CardWindow>() ? Instance() : nullptr;
    if (!window) {
        CardMgr::Instance().CardDelayEffect();
        return;
    }
    bool taken = false;
    for (const std::unique_ptr<SelectCardView>& slot : window->cartViewStore) {
        if (slot->card() != card || !slot->Obj->activeSelf()) continue;
        slot->Taken();
        taken = true;
    }
    // A card of another opening leaves this one as it is; its effects go with this one's.
    if (taken && !window->AnyOfferLeft()) window->CloseCardWindow();
}

bool CardWindow::AnyOfferLeft() const {
    for (const std::unique_ptr<SelectCardView>& slot : cartViewStore) {
        if (slot->Obj->activeSelf() && slot->AdButton && slot->AdButton->gameObject().activeSelf()) return true;
    }
    return false;
}

void CardWindow::CloseCardWindow() {
    TolvGames::AdManager::Instance().ShowInterstitialAD();
    WindowMgr::Instance().CloseWindow<CardWindow>();
    CardMgr::Instance().CardDelayEffect();
}

}  // namespace hexgame
