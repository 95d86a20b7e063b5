#pragma once
// One item of the victory shop: a card face, its price on the buy button and the "sold out"
// mark. A card can be bought once, when the gold covers its price; the button's sprite shows
// whether it does ("Button_2") or not ("Button_0").
//
// Item controls: "1" (the face), "btnBuy", "btnBuy/Text" (the price), "sold out".
#include "game/Cards/CartView.h"

namespace hex {
class Button;
class GameObject;
class Text;
}  // namespace hex

namespace hexgame {

class RefCard;

class CardShopItemView {
  public:
    static constexpr std::string_view kAffordableSprite = "Button_2";
    static constexpr std::string_view kTooDearSprite = "Button_0";

    // Finds the controls; the buy button's click buys.
    explicit CardShopItemView(hex::GameObject& item);

    hex::GameObject* itemGo = nullptr;
    CartView cartView;
    hex::Button* btnClick = nullptr;
    // The card on sale; null until SetData.
    const RefCard* refCard = nullptr;
    hex::Text* Price = nullptr;
    hex::GameObject* HasSell = nullptr;

    // Puts the card on sale: face, price, buy button shown and restyled.
    void SetData(const RefCard& card);
    // The buy button's sprite for the current gold.
    void RefreshButton();
    // Buys the card when the gold covers its price: GetCard, "sold out", gold paid.
    void OnClick();

  private:
    void BindClick();
};

}  // namespace hexgame
