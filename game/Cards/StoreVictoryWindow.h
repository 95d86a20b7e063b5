#pragma once
// The shop between two levels, over the black curtain behind which the next level is prepared:
// three cards for gold (two ordinary ones and a hat), each to be bought once, and one rewarded
// advertisement per visit for 3888 gold, shown as a burst of coins flying to the gold counter.
// Leaving releases the held-back card effects and lifts the curtain.
//
// Controls: "Root/1".."Root/3" (items), "Root/Button/btnReopen" (leave), "Root/Button/btnGetMoney"
// (the advertisement, with its image and shadow), "Root/Gold coin limit/BG" (the gold).
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ui/UiEvent.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Framework/Messages.h"
#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class Button;
class Text;
}  // namespace hex

namespace hexgame {

class StoreVictoryWindow final : public BaseWindowWrapper<StoreVictoryWindow> {
    HEX_COMPONENT(StoreVictoryWindow)

  public:
    static constexpr std::string_view kWindowName = "StoreVictoryWindow";
    static constexpr int kItemCount = 3;
    static constexpr std::string_view kAdPlacement = "getMoney";
    static constexpr std::int32_t kAdGold = 3888;
    static constexpr int kAdCoins = 15;
    static constexpr std::string_view kCoinIcon = "coin_02";
    // World units (see FxCoinProxy) around the button the coins scatter to.
    static constexpr float kCoinScatterRadius = 0.75f;

    static constexpr std::string_view CanADColor = "#FFC200FF";
    static constexpr std::string_view CanADColorShadow = "#FF8400FF";
    static constexpr std::string_view CanntADColor = "#A6A399FF";
    static constexpr std::string_view CanntADColorShadw = "#717171FF";

    StoreVictoryWindow() = default;
    // A copy finds its own controls when it wakes.
    StoreVictoryWindow(const StoreVictoryWindow& other) : BaseWindowWrapper<StoreVictoryWindow>(other) {}

    std::vector<std::unique_ptr<CardShopItemView>> itemProxyList;
    hex::Button* btnClose = nullptr;
    hex::Button* btnADGetMoney = nullptr;
    hex::Text* txtGold = nullptr;

    // Handler of GoldChange: the gold text shows the current gold.
    void RefreshGold(const msg::GoldChange& change);
    void ShowGold();
    // Handler of ShopCard: item i offers card i. A list shorter than the shelf
    // is logged and the shelf stays as it was.
    void RefreshList(const msg::ShopCard& offer);
    void RefreshButtonMoney();
    // Requests the gold advertisement.
    void SeeADGetMoney();
    // What the gold advertisement runs once watched: the gold, the coin burst, and the button
    // greyed out for the rest of the visit.
    void ADGetMoneyReward();
    // Releases the held-back card effects, closes the shop and lifts the curtain.
    void OnCloseClick();
    // count coins of the icon (atlas "UI") from start, scattering, then flying to final.
    void ShowFlyEffect(const glm::vec3& start, const glm::vec3& final, int count, std::string_view iconStr);

  protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOpen() override;

  private:
    void ColourAdButton(std::string_view image, std::string_view shadow);

    hex::ListenerId closeListener_ = 0;
    hex::ListenerId adListener_ = 0;
};

}  // namespace hexgame
