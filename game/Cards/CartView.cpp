/*
 * Draws a card record onto a face object. The constructor looks the controls up once and keeps
 * plain pointers to them; Refresh shows the face and then writes texts, icons and colours. The
 * record itself is not kept, so a changed card or snake level shows only after another Refresh.
 */
#include "game/Cards/CartView.h"

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {
namespace {

constexpr std::string_view kAtlas = "UI";

void SetColour(hex::Image* image, std::string_view hex) {
    if (!image) return;
    hex::Color colour;
    ToolMgr::Instance().HexToColor(hex, colour);
    image->SetColor(colour);
}

void SetIcon(hex::Image* image, std::string_view name) {
    if (image) image->SetSprite(LocalAssetMgr::Instance().Load_UISprite(kAtlas, name));
}

}  // namespace

CartView::CartView(hex::GameObject* obj) : Obj(obj) {
    // A null face leaves the control pointers at their null initialisers.
    if (!Obj) return;
    BG = Obj->GetComponent<hex::Image>();
    imgBG_2 = Util::GetChildControl<hex::Image>(*Obj, "Image");
    imgBG_1 = Util::GetChildControl<hex::Image>(*Obj, "Image/BG_1");
    txtBg_1 = Util::GetChildControl<hex::Text>(*Obj, "Image/BG_1/Text");
    describe = Util::GetChildControl<hex::Text>(*Obj, "Image/Text");
    bigIcon = Util::GetChildControl<hex::Image>(*Obj, "Image/Image/Icon");
    smlIcon = Util::GetChildControl<hex::Image>(*Obj, "Image/Image/Text/Image");
    smlIconDescribe = Util::GetChildControl<hex::Text>(*Obj, "Image/Image/Text");
}

void CartView::Refresh(const RefCard& refCard) {
    // A face hidden earlier is shown again here, so a caller need not do it first.
    if (Obj) Obj->SetActive(true);
    ShowTexts(refCard);
    hex::Log::Info("refCard.MainIcon:{}", refCard.MainIcon);
    ShowIcons(refCard);
    ShowColours(refCard);
}

std::string CartView::IconName(const RefCard& refCard) {
    if (refCard.CardType != CardType::AddBody) return refCard.MainIcon;
    // A MainIcon of "body" with a second level of 3 gives "body_3". ApplyCard reads the level
    // again when the segment is added, so a face drawn earlier may show an older one.
    return fmt::format("{}_{}", refCard.MainIcon, PlayerMgr::Instance().GetSecondLv());
}

void CartView::ShowTexts(const RefCard& refCard) {
    if (describe) describe->SetText(refCard.Desc);
    // Written for every card first, for example "+15%" for Value 15. The hat and AddBody lines
    // below overwrite it, so they have to stay after it.
    Util::SetText(smlIconDescribe, fmt::format("+{0}%", refCard.Value));
    if (txtBg_1) txtBg_1->SetText(refCard.Title);
    if (refCard.CardType == CardType::Hat) Util::SetText(smlIconDescribe, "?!");
    if (refCard.CardType == CardType::AddBody) Util::SetText(smlIconDescribe, "+1");
}

void CartView::ShowIcons(const RefCard& refCard) {
    SetIcon(bigIcon, IconName(refCard));
    SetIcon(smlIcon, refCard.SecondIcon);
}

void CartView::ShowColours(const RefCard& refCard) {
    SetColour(BG, refCard.BGColor);
    SetColour(imgBG_2, refCard.MainColor);
    SetColour(imgBG_1, refCard.MainColor);
}

}  // namespace hexgame
