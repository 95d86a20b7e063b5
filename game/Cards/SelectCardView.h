#pragma once
// One slot of the card choice: a clone of the slot template holding a card face, the button
// that takes the card for free and the one that takes it for a rewarded advertisement. Each
// Refresh binds both buttons to the card just shown.
//
// Slot controls: "Card" (the face), "Button" (free choice), "AD Button" (advertisement choice).
#include <functional>

#include "game/Cards/CartView.h"

namespace hex {
class Button;
class GameObject;
}  // namespace hex

namespace hexgame {

class RefCard;

class SelectCardView {
  public:
    explicit SelectCardView(hex::GameObject& obj);

    hex::GameObject* Obj = nullptr;
    hex::Button* AdButton = nullptr;
    hex::Button* SelectButton = nullptr;
    CartView cartView;

    // Shows the card with its select button (the advertisement button hidden).
    void Refresh(const RefCard& refCard);
    // Hides the slot.
    void Clear();
    // The card has been taken: the slot leaves the table.
    void Taken();

    // The card shown, or null before the first Refresh.
    const RefCard* card() const { return refCard_; }
    // What the advertisement runs once it has been watched: take the card (CardWindow::AdCardEarned).
    // Made once per Refresh and handed to every advertisement request of that card.
    const std::function<void()>& doneCallBack() const { return doneCallBack_; }

  private:
    void FreeChoice();
    void AdChoice();

    const RefCard* refCard_ = nullptr;
    std::function<void()> doneCallBack_;
};

}  // namespace hexgame
