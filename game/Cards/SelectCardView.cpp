#include "game/Cards/SelectCardView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/CardWindow.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"
#include "game/Services/AdManager.h"

namespace hexgame {
namespace {

constexpr std::string_view kAdPlacement = "card";

void SetShown(hex::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

SelectCardView::SelectCardView(hex::GameObject& obj)
    : Obj(&obj),
      AdButton(Util::GetChildControl<hex::Button>(obj, "AD Button")),
      SelectButton(Util::GetChildControl<hex::Button>(obj, "Button")),
      cartView(Util::GetChildControl<hex::GameObject>(obj, "Card")) {}

void SelectCardView::Refresh(const RefCard& refCard) {
    refCard_ = &refCard;
    Obj->SetActive(true);
    SetShown(SelectButton, true);
    SetShown(AdButton, false);
    cartView.Refresh(refCard);

    // The card, not this view: the advertisement may end after the window has gone.
    const RefCard* card = &refCard;
    doneCallBack_ = [card] { CardWindow::AdCardEarned(card); };
    if (SelectButton) {
        SelectButton->onClick.RemoveAllListeners();
        SelectButton->onClick.AddListener([this] { FreeChoice(); });
    }
    if (AdButton) {
        AdButton->onClick.RemoveAllListeners();
        AdButton->onClick.AddListener([this] { AdChoice(); });
    }
}

void SelectCardView::Clear() {
    Obj->SetActive(false);
}

// The two other cards turn into advertisement offers; this one leaves the table.
void SelectCardView::FreeChoice() {
    if (!refCard_) return;
    Send::Post(msg::GetCard{refCard_});
    CardMgr::Instance().SettleCards();
    if (CardWindow* window = CardWindow::Instance()) window->ADFefresh();
    Taken();
}

void SelectCardView::Taken() {
    Obj->SetActive(false);
    SetShown(SelectButton, false);
    SetShown(AdButton, false);
    if (CardWindow* window = CardWindow::Instance()) window->CentreShownSlots();
}

// A failed or cancelled advertisement leaves the window as it is.
void SelectCardView::AdChoice() {
    TolvGames::AdManager::Instance().ShowRewardAD(kAdPlacement, doneCallBack_);
}

}  // namespace hexgame
