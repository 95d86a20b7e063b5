/*
 * Sells one card from a shop slot. SetData puts a card on sale and RefreshButton matches the
 * button to the current gold. OnClick hands the card to the card manager by message, takes the
 * gold and has the run stored, so this class applies no card effect itself.
 */
#include "game/Cards/CardShopItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"

namespace hexgame {

CardShopItemView::CardShopItemView(hex::GameObject& item)
    : itemGo(&item),
      cartView(Util::GetChildControl<hex::GameObject>(item, "1")),
      btnClick(Util::GetChildControl<hex::Button>(item, "btnBuy")),
      Price(Util::GetChildControl<hex::Text>(item, "btnBuy/Text")),
      HasSell(Util::GetChildControl<hex::GameObject>(item, "sold out")) {
    BindClick();
}

void CardShopItemView::BindClick() {
    if (!btnClick) return;
    // SetData binds the same button again, so the old listener goes first; otherwise one click
    // would run OnClick twice.
    btnClick->onClick.RemoveAllListeners();
    btnClick->onClick.AddListener([this] { OnClick(); });
}

void CardShopItemView::SetData(const RefCard& card) {
    // Must be set before RefreshButton, which returns early without a card.
    refCard = &card;
    cartView.Refresh(card);
    if (Price) Price->SetText(std::to_string(card.Price));
    if (HasSell) HasSell->SetActive(false);
    if (btnClick) btnClick->gameObject().SetActive(true);
    BindClick();
    RefreshButton();
}

void CardShopItemView::RefreshButton() {
    if (!refCard || !btnClick) return;
    auto* image = btnClick->GetComponent<hex::Image>();
    if (!image) return;
    const bool affordable = CurrencyMgr::Instance().Gold() >= refCard->Price;
    image->SetSprite(
        LocalAssetMgr::Instance().Load_UISprite("UI", affordable ? kAffordableSprite : kTooDearSprite));
}

void CardShopItemView::OnClick() {
    if (!refCard) return;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // RefreshButton changes only the sprite, so a click can still arrive with too little gold.
    // Gold equal to the price is enough.
    if (currency.Gold() < refCard->Price) return;
    Send::Post(msg::GetCard{refCard});
    if (HasSell) HasSell->SetActive(true);
    if (btnClick) btnClick->gameObject().SetActive(false);
    // Gold is read again because GetCard handlers have run since the check.
    currency.SetGold(SaturatingSub(currency.Gold(), refCard->Price));
    // Follows the payment so that the stored run holds both the card and its cost.
    CardMgr::Instance().SettleCards();
    if (StoreVictoryWindow* shop = StoreVictoryWindow::Instance()) shop->RefreshButtonMoney();
}

}  // namespace hexgame
