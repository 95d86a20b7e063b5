/*
 * Runs a shop window: messages fill the item slots and the gold text, while clicks either leave
 * the shop or request an advertisement that pays gold. InitCtrl has to find the controls first,
 * because InitMsg hooks its click handlers onto them and ClearMsg takes the same handlers off
 * again. The window holds no gold amount of its own; ShowGold reads CurrencyMgr afresh at each
 * call. The stored listener ids let the paid-out advertisement button be disarmed while the close
 * button keeps working.
 */
#include "game/Cards/StoreVictoryWindow.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleMgr.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Cards/FxCoinProxy.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"
#include "game/Services/AdManager.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

// The layout writes a UI node's transform lazily: resolve it (and its parents) before reading.
glm::vec3 WorldPositionOf(hex::Component& control) {
    hex::RectTransform::FrameOf(control.transform());
    return control.transform().position();
}

hex::Color ColourOf(std::string_view hex) {
    hex::Color colour;
    ToolMgr::Instance().HexToColor(hex, colour);
    return colour;
}

}  // namespace

void StoreVictoryWindow::InitCtrl() {
    // The scene children are numbered from 1 and the list from 0, so "Root/1" becomes
    // itemProxyList[0].
    for (int i = 1; i <= kItemCount; ++i) {
        const std::string path = "Root/" + std::to_string(i);
        if (auto* item = Util::GetChildControl<hex::GameObject>(gameObject(), path)) {
            itemProxyList.push_back(std::make_unique<CardShopItemView>(*item));
        } else {
            // A missing child is logged and skipped, which leaves the list shorter than
            // kItemCount; loops over the items must therefore go by the list's own size.
            hex::Log::Error("StoreVictoryWindow: no item \"{}\"", path);
        }
    }
    btnClose = Util::GetChildControl<hex::Button>(gameObject(), "Root/Button/btnReopen");
    btnADGetMoney = Util::GetChildControl<hex::Button>(gameObject(), "Root/Button/btnGetMoney");
    txtGold = Util::GetChildControl<hex::Text>(gameObject(), "Root/Gold coin limit/BG");
}

// The advertisement button is armed again on every visit.
void StoreVictoryWindow::InitMsg() {
    Send::On(*this, &StoreVictoryWindow::RefreshGold);
    Send::On(*this, &StoreVictoryWindow::RefreshList);
    // The id is kept so that ClearMsg can take off this one listener and leave others on the
    // button alone.
    if (btnClose) closeListener_ = btnClose->onClick.AddListener([this] { OnCloseClick(); });
    if (btnADGetMoney) adListener_ = btnADGetMoney->onClick.AddListener([this] { SeeADGetMoney(); });
    ColourAdButton(CanADColor, CanADColorShadow);
}

void StoreVictoryWindow::ClearMsg() {
    Send::Off(*this, &StoreVictoryWindow::RefreshGold);
    Send::Off(*this, &StoreVictoryWindow::RefreshList);
    // adListener_ may already be 0 by now, since ADGetMoneyReward drops that listener in the
    // middle of a visit.
    if (btnClose) btnClose->onClick.RemoveListener(closeListener_);
    if (btnADGetMoney) btnADGetMoney->onClick.RemoveListener(adListener_);
    closeListener_ = 0;
    adListener_ = 0;
}

// RefreshGold runs only when a GoldChange arrives, so the first amount has to be written here.
void StoreVictoryWindow::OnOpen() {
    ShowGold();
}

void StoreVictoryWindow::RefreshGold(const msg::GoldChange& /*change*/) {
    ShowGold();
}

void StoreVictoryWindow::ShowGold() {
    if (txtGold) txtGold->SetText(std::to_string(CurrencyMgr::Instance().Gold()));
}

void StoreVictoryWindow::RefreshList(const msg::ShopCard& offer) {
    const CardList* cards = offer.cards;
    // The whole offer is refused before a slot is touched: with 2 cards for 3 slots, nothing is
    // updated rather than the first two.
    if (!cards || cards->size() < kItemCount) {
        hex::Log::Error("商店物品数量不足");
        return;
    }
    // Both bounds matter: the shelf can be short of a slot, and cards beyond the last slot are
    // ignored. A null entry leaves its slot as it was.
    for (std::size_t i = 0; i < itemProxyList.size() && i < cards->size(); ++i) {
        if ((*cards)[i]) itemProxyList[i]->SetData(*(*cards)[i]);
    }
}

void StoreVictoryWindow::RefreshButtonMoney() {
    for (const std::unique_ptr<CardShopItemView>& item : itemProxyList)
        item->RefreshButton();
}

// The reward may come after the window has gone (another scene): it goes through a handle.
void StoreVictoryWindow::SeeADGetMoney() {
    const hex::Ref<StoreVictoryWindow> window(this);
    TolvGames::AdManager::Instance().ShowRewardAD(kAdPlacement, [window] {
        if (StoreVictoryWindow* shop = window.Get()) shop->ADGetMoneyReward();
    });
}

void StoreVictoryWindow::ADGetMoneyReward() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // With 100 gold in hand the new balance is 3988. The balance is set and saved before the
    // display work, so the texts and item buttons refreshed below already see it.
    currency.SetGold(SaturatingAdd(currency.Gold(), kAdGold));
    BattleMgr::Instance().SaveGameData();
    ShowGold();
    RefreshButtonMoney();
    // The burst needs both ends, the button as start and the gold text as target; the gold is paid
    // even if either is missing.
    if (btnADGetMoney && txtGold) {
        ShowFlyEffect(WorldPositionOf(*btnADGetMoney), WorldPositionOf(*txtGold), kAdCoins, kCoinIcon);
    }
    // Grey colour alone would not stop clicks; removing the listener does. InitMsg adds it again
    // on the next visit.
    if (btnADGetMoney) btnADGetMoney->onClick.RemoveListener(adListener_);
    adListener_ = 0;
    ColourAdButton(CanntADColor, CanntADColorShadw);
}

void StoreVictoryWindow::OnCloseClick() {
    CardMgr::Instance().SettleCards();
    // No member is used after this call, so the rest of the handler does not depend on the window
    // still existing.
    WindowMgr::Instance().CloseWindow<StoreVictoryWindow>();
    if (auto* black = BlackWindow::Instance()) black->CloseBlack({});
}

void StoreVictoryWindow::ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count,
                                       std::string_view iconStr) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    hex::Transform* canvas = root ? root->systemCanvas() : nullptr;
    for (int i = 0; i < count; ++i) {
        hex::GameObject* coin = ObjectPool::Instance().Get("Particle", "FxFly");
        // Each round asks for the same template, so one miss ends the burst instead of repeating
        // the request.
        if (!coin) return;  // the pool has logged the missing template
        auto* proxy = Util::AddMissingComponent<FxCoinProxy>(*coin);
        // Without a canvas the coin keeps the parent it came with and is still launched.
        if (canvas) coin->transform().SetParent(canvas, true);
        proxy->SetData(iconStr);
        proxy->Spawn(start, final, kCoinScatterRadius, 1.0f);
    }
}

// Image and shadow are looked up separately, so a button with only one of them is still recoloured
// in part.
void StoreVictoryWindow::ColourAdButton(std::string_view image, std::string_view shadow) {
    if (!btnADGetMoney) return;
    if (auto* graphic = btnADGetMoney->GetComponent<hex::Image>()) graphic->SetColor(ColourOf(image));
    if (auto* effect = btnADGetMoney->GetComponent<hex::Shadow>()) effect->SetEffectColor(ColourOf(shadow));
}

}  // namespace hexgame
