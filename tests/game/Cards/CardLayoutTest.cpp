// The shipped card windows laid out on the reference portrait screen: every control they look up
// is there, every button is thumb-sized and on screen, and the figures that matter are large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/StoreVictoryWindow.h"

namespace hexgame::cardtest {
namespace {

// Brings each card window up in a running battle and checks the rectangles its controls occupy on
// a 1080 by 1920 screen. Both tests follow the same path: open the window, fill it with cards, let
// half a second of frames pass, then measure. The helpers look only at the state they are called
// in, so a window whose buttons change has to be measured once per state. The card faces are
// walked in slot order with a running right edge, which catches overlaps as well as faces off the
// screen.
class CardLayoutTest : public CardFixture {
  protected:
    // Every button of the window, with all slots and items shown, inside the screen and at least
    // 160 reference units tall.
    void ExpectThumbSizedButtons(BaseWindow& window) {
        std::vector<hex::Button*> buttons;
        window.gameObject().GetComponentsInChildren(buttons, true);
        EXPECT_FALSE(buttons.empty());
        for (hex::Button* button : buttons) {
            // The list also holds buttons that are switched off, here or by a parent. They are
            // skipped, so a control hidden at the time of the call goes unmeasured.
            if (!button->gameObject().activeInHierarchy()) continue;
            const hex::UiRect rect = hex::RectTransform::Of(button->gameObject())->ScreenRect();
            const std::string name(button->gameObject().name());
            EXPECT_GE(rect.height, 160.0f) << name;
            EXPECT_GE(rect.x, 0.0f) << name;
            EXPECT_GE(rect.y, 0.0f) << name;
            EXPECT_LE(rect.x + rect.width, 1080.0f) << name;
            EXPECT_LE(rect.y + rect.height, 1920.0f) << name;
        }
    }
    static void ExpectLarge(const hex::Text* label, const char* what) {
        // A fatal assertion leaves only this helper, not the test that called it. It keeps the
        // next line from following a null label.
        ASSERT_NE(label, nullptr) << what;
        EXPECT_GE(label->fontSize(), 40) << what;
    }
    static void ExpectComplete(const CartView& face) {
        EXPECT_NE(face.BG, nullptr);
        EXPECT_NE(face.imgBG_2, nullptr);
        EXPECT_NE(face.imgBG_1, nullptr);
        EXPECT_NE(face.txtBg_1, nullptr);
        EXPECT_NE(face.describe, nullptr);
        EXPECT_NE(face.bigIcon, nullptr);
        EXPECT_NE(face.smlIcon, nullptr);
        ExpectLarge(face.smlIconDescribe, "value label");
    }
};

TEST_F(CardLayoutTest, TheCardChoiceHasItsControlsSideBySideAndThumbSized) {
    battle().StartBattle();
    CardMgr::Instance().SetEnergy(CardMgr::BaseLvUpEnegry - 1);
    Kill(1);
    RunSeconds(0.5f);
    CardWindow& window = *CardWindow::Instance();
    ASSERT_EQ(window.cartViewStore.size(), 3u);
    ASSERT_NE(window.NoThanksButton, nullptr);
    float lastRight = 0.0f;
    for (const auto& slot : window.cartViewStore) {
        EXPECT_NE(slot->AdButton, nullptr);
        EXPECT_NE(slot->SelectButton, nullptr);
        ExpectComplete(slot->cartView);
        const hex::UiRect face = hex::RectTransform::Of(*slot->cartView.Obj)->ScreenRect();
        // Faces may touch but not overlap: after one that ends at 350, the next passes at 350 and
        // fails at 349. The starting value 0 holds the first face to the left screen edge.
        EXPECT_GE(face.x, lastRight);
        lastRight = face.x + face.width;
    }
    EXPECT_LE(lastRight, 1080.0f);
    ExpectThumbSizedButtons(window);
    // Measured a second time because ADFefresh may change which buttons are active.
    window.ADFefresh();
    ExpectThumbSizedButtons(window);
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "Atlas/UI"));
}

TEST_F(CardLayoutTest, TheShopHasItsControlsThreeItemsAcrossAndLargeFigures) {
    WindowMgr::Instance().OpenWindow<StoreVictoryWindow>();
    // The drawn cards go out once over the message bus, so the window is opened first to be there
    // when they are sent.
    CardMgr::Instance().ShopCard();
    RunSeconds(0.5f);
    StoreVictoryWindow& shop = *StoreVictoryWindow::Instance();
    ASSERT_EQ(shop.itemProxyList.size(), 3u);
    ASSERT_NE(shop.btnClose, nullptr);
    ASSERT_NE(shop.btnADGetMoney, nullptr);
    EXPECT_NE(shop.btnADGetMoney->GetComponent<hex::Shadow>(), nullptr);
    ExpectLarge(shop.txtGold, "gold");
    float lastRight = 0.0f;
    for (const auto& item : shop.itemProxyList) {
        ExpectComplete(item->cartView);
        ExpectLarge(item->Price, "price");
        ASSERT_NE(item->HasSell, nullptr);
        const hex::UiRect face = hex::RectTransform::Of(*item->cartView.Obj)->ScreenRect();
        EXPECT_GE(face.x, lastRight);
        lastRight = face.x + face.width;
    }
    EXPECT_LE(lastRight, 1080.0f);
    ExpectThumbSizedButtons(shop);
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "Atlas/UI"));
}

}  // namespace
}  // namespace hexgame::cardtest
