#pragma once
// One card face, drawn from a card record: colours, type name, description, the main icon and
// the small value label with its icon. The card choice and the shop share it. Controls under the
// face object:
//   (the face itself)       BG               image, BGColor
//   Image                   imgBG_2          image, MainColor
//   Image/BG_1              imgBG_1          image, MainColor
//   Image/BG_1/Text         txtBg_1          the card's Title
//   Image/Text              describe         Desc
//   Image/Image/Icon        bigIcon          MainIcon (with the second level for AddBody)
//   Image/Image/Text/Image  smlIcon          SecondIcon
//   Image/Image/Text        smlIconDescribe  "+Value%", "+1" for AddBody, "?!" for a hat
// A missing control is skipped; the face is still drawn.
#include <string>

namespace hex {
class GameObject;
class Image;
class Text;
}  // namespace hex

namespace hexgame {

class RefCard;

class CartView {
  public:
    explicit CartView(hex::GameObject* obj);

    hex::GameObject* Obj = nullptr;
    hex::Image* BG = nullptr;
    hex::Image* imgBG_2 = nullptr;
    hex::Image* imgBG_1 = nullptr;
    hex::Text* txtBg_1 = nullptr;
    hex::Text* describe = nullptr;
    hex::Image* bigIcon = nullptr;
    hex::Image* smlIcon = nullptr;
    hex::Text* smlIconDescribe = nullptr;

    void Refresh(const RefCard& refCard);

    // The main icon's sprite name for the card: MainIcon, and for AddBody MainIcon + "_" + the
    // snake's second level, read now.
    static std::string IconName(const RefCard& refCard);

  private:
    void ShowTexts(const RefCard& refCard);
    void ShowIcons(const RefCard& refCard);
    void ShowColours(const RefCard& refCard);
};

}  // namespace hexgame
