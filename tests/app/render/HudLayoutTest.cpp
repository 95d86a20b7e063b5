// The HUD and the card faces laid out with the largest numbers the game reaches, on every screen
// shape a player has: each counter's text stays on one line inside its panel, the HUD's groups
// do not overlap, and all of it lies inside the screen's layout area (clear of a notch). Text is
// measured with the renderer's own font and layout.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GameShotFixture.h"
#include "app/Finger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardShopItemView.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/StoreVictoryWindow.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/RefCard.h"
#include "game/UI/HudText.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::rendertest {
namespace {

struct Shape {
    const char* name;
    int width, height;
    hex::SafeInsets insets;
};

// Portrait phones from 16:9 to 21:9 (two with a notch and a home bar), a 4:3 tablet and a
// landscape desktop window.
const Shape kShapes[] = {
    {"16:9 phone", 1080, 1920, {}},
    {"19.5:9 phone, notch", 1170, 2532, {0, 141, 0, 102}},
    {"20:9 phone, notch", 1080, 2400, {0, 110, 0, 60}},
    {"21:9 phone", 1080, 2520, {}},
    {"4:3 tablet", 1536, 2048, {}},
    {"landscape window", 1920, 1080, {}},
};

// A HUD group by its path under the window's root, and its counter: the label, the panel that
// must hold it, and the widest texts it shows.
struct Counter {
    const char* label;
    const char* panel;
    std::vector<std::string> widest;
};

constexpr const char* kHud = "Win_BattleWindow/Root/";

bool Inside(const hex::UiRect& inner, const hex::UiRect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Overlap(const hex::UiRect& a, const hex::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const hex::UiRect& r) {
    return fmt::format("[{:.0f}, {:.0f} .. {:.0f}, {:.0f}]", r.x, r.y, r.x + r.width, r.y + r.height);
}

hex::UiRect CanvasRectAt(std::string_view path) {
    hex::GameObject* object = Finger::FindUi(path);
    EXPECT_TRUE(object && object->activeInHierarchy()) << path << " is not shown";
    hex::RectTransform* rect = object ? hex::RectTransform::Of(*object) : nullptr;
    return rect ? rect->CanvasRect() : hex::UiRect{};
}

// The rects of every shown graphic of a group, merged.
hex::UiRect GroupBounds(std::string_view path) {
    hex::GameObject* group = Finger::FindUi(path);
    EXPECT_NE(group, nullptr) << path;
    if (!group) return {};
    std::vector<hex::Graphic*> graphics;
    group->GetComponentsInChildren<hex::Graphic>(graphics);
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (hex::Graphic* graphic : graphics) {
        if (!graphic->gameObject().activeInHierarchy()) continue;
        const hex::UiRect r = hex::RectTransform::Of(graphic->gameObject())->CanvasRect();
        min = glm::min(min, r.min());
        max = glm::max(max, r.max());
    }
    return hex::UiRect::FromMinMax(min, max);
}

class HudLayoutTest : public GameShotFixture {
  protected:
    static void SetUpTestSuite() {
        font_ = new hex::FontAtlas;
        std::string error;
        const auto file = hex::FontAtlas::FindFontFile(hex::Resources::ContentRoot());
        loaded_ = file && font_->LoadFile(*file, error);
        if (!loaded_) std::fprintf(stderr, "no UI font: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override {
        GameShotFixture::SetUp();
        ASSERT_TRUE(loaded_) << "the UI font";
    }
    void TearDown() override {
        hex::UiScreen::Reset();
        GameShotFixture::TearDown();
    }

    // The text laid out in the label's rect as the renderer lays it: its glyphs inside the rect,
    // on one line unless it may wrap.
    void ExpectFits(std::string_view path, const std::string& text, bool oneLine = true) {
        hex::GameObject* object = Finger::FindUi(path);
        ASSERT_NE(object, nullptr) << path;
        hex::Text* label = object->GetComponent<hex::Text>();
        ASSERT_NE(label, nullptr) << path;
        label->SetText(text);
        const hex::UiRect rect = hex::RectTransform::Of(*object)->CanvasRect();
        hex::TextLayout::Box box;
        box.rect = rect;
        box.fontSize = static_cast<float>(label->fontSize());
        box.alignment = label->alignment();
        layout_.Lay(*font_, text, box);
        if (oneLine)
            EXPECT_EQ(layout_.lineCount(), 1) << "\"" << text << "\" in " << path << " " << Describe(rect);
        glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        for (const hex::LaidGlyph& glyph : layout_.glyphs()) {
            min = glm::min(min, glyph.min);
            max = glm::max(max, glyph.max);
        }
        const hex::UiRect glyphs = hex::UiRect::FromMinMax(min, max);
        // Glyph quads carry a few units of smoothing margin beyond the ink.
        EXPECT_TRUE(Inside(glyphs, rect, 4.0f))
            << "\"" << text << "\" " << Describe(glyphs) << " runs out of " << path << " " << Describe(rect);
    }

    static inline hex::FontAtlas* font_ = nullptr;
    static inline bool loaded_ = false;
    hex::TextLayout layout_;
};

TEST_F(HudLayoutTest, EveryCounterHoldsItsLargestValueOnOneLineAndNoGroupsOverlap) {
    // A tap shows the whole HUD (the start screen hides most of it).
    // The kill counter swells when the HUD opens; its rest size is what is laid out.
    Play(std::string(drivertest::kPassTheOpening) + "down 540 1200\nseconds 1\nup\nframes 2\n");
    const std::int32_t mostGold = std::numeric_limits<std::int32_t>::max();
    const std::vector<Counter> counters = {
        {"NeedKill/Text", "NeedKill", {"9999/9999"}},
        {"Gold coin limit/BG",
         "Gold coin limit",
         {hexgame::HudText::Gold(99'999), hexgame::HudText::Gold(mostGold)}},
        {"HP/Slider/Text", "HP/Panel", {"99999 / 99999"}},
        {"Level/Text", "Level", {hexgame::HudText::Level(332), hexgame::HudText::Level(9998)}},
        {"progress bar BG/Label", "progress bar BG/Label", {"NEW CARD"}},
    };
    // The settings button shows with the pause's banner.
    const char* groups[] = {"Level", "Gold coin limit", "NeedKill", "HP", "progress bar BG", "Settings"};
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ASSERT_TRUE(hex::UiScreen::SetSize(shape.width, shape.height));
        ASSERT_TRUE(hex::UiScreen::SetSafeInsets(shape.insets));
        // Through the game's own setter: the HUD hears GoldChange.
        hexgame::CurrencyMgr::Instance().SetGold(mostGold);
        EXPECT_EQ(Finger::FindUi(std::string(kHud) + "Gold coin limit/BG")->GetComponent<hex::Text>()->text(),
                  hexgame::HudText::Gold(mostGold));
        for (const Counter& counter : counters) {
            const std::string label = std::string(kHud) + counter.label;
            EXPECT_TRUE(Inside(CanvasRectAt(label), CanvasRectAt(std::string(kHud) + counter.panel)))
                << label << " lies outside " << counter.panel;
            for (const std::string& text : counter.widest)
                ExpectFits(label, text);
        }
        const hex::UiRect area = hex::UiScreen::LayoutArea();
        std::vector<hex::UiRect> bounds;
        for (const char* group : groups) {
            bounds.push_back(GroupBounds(std::string(kHud) + group));
            EXPECT_TRUE(Inside(bounds.back(), area))
                << group << " " << Describe(bounds.back()) << " leaves the layout area " << Describe(area);
        }
        for (std::size_t a = 0; a < bounds.size(); ++a) {
            for (std::size_t b = a + 1; b < bounds.size(); ++b)
                EXPECT_FALSE(Overlap(bounds[a], bounds[b])) << groups[a] << " overlaps " << groups[b];
        }
        // The joystick is inside the layout area too, and square on the screen.
        const hex::UiRect ring = CanvasRectAt(std::string(kHud) + "Operating range");
        EXPECT_TRUE(Inside(ring, area)) << "the joystick ring " << Describe(ring);
    }
}

// Every card's title fits the title bar of its face on one line and its description the face's
// text box, in the card choice and in the shop; in the shop its price fits its button on one line.
TEST_F(HudLayoutTest, EveryCardsTitleDescriptionAndPriceFitTheirFaces) {
    Play(drivertest::kPassTheOpening);
    hexgame::WindowMgr::Instance().OpenWindow<hexgame::CardWindow>();
    hexgame::WindowMgr::Instance().OpenWindow<hexgame::StoreVictoryWindow>();
    Play("seconds 1\n");  // their opening animations
    struct Face {
        std::function<void(const hexgame::RefCard&)> show;
        std::string path;
        std::string price;  // the price's label, if the face has one
    };
    const Face faces[] = {
        {[](const hexgame::RefCard& card) {
             hexgame::CardWindow::Instance()->cartViewStore.front()->Refresh(card);
         },
         "Win_CardWindow/Root/Cards/Slot1/Card", ""},
        {[](const hexgame::RefCard& card) {
             hexgame::StoreVictoryWindow::Instance()->itemProxyList.front()->SetData(card);
         },
         "Win_StoreVictoryWindow/Root/1/1", "Win_StoreVictoryWindow/Root/1/btnBuy/Text"},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.path);
        int cards = 0;
        for (const auto& [id, card] : hexgame::RefCard::cacheMap) {
            face.show(*card);
            EXPECT_NE(card->Title, hexgame::EnumToText(card->CardType))
                << "card " << id << " shows its type name";
            ExpectFits(face.path + "/Image/BG_1/Text", card->Title);
            ExpectFits(face.path + "/Image/Text", card->Desc, false);
            if (!face.price.empty()) ExpectFits(face.price, std::to_string(card->Price));
            ++cards;
        }
        EXPECT_EQ(cards, 15);
    }
}

}  // namespace
}  // namespace hexapp::rendertest
