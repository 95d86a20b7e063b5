// What a player sees, checked on frames the real renderer draws: the start screen's label, the
// snake at the centre of a frame in play with the HUD's bars where the layout puts them, and the
// three cards of the card choice.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "GameShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/visual/MeshRenderer.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/Torso.h"

namespace hexapp::rendertest {
namespace {

class GameScreenshotTest : public GameShotFixture {};

TEST_F(GameScreenshotTest, TheStartScreenShowsStartGameInTheLabelsColour) {
    Play(drivertest::kPassTheOpening);
    hex::Text* label = ShownText("START GAME");
    ASSERT_NE(label, nullptr) << "the start screen's label";
    const hex::UiRect rect = hex::RectTransform::Of(label->gameObject())->ScreenRect();
    const hex::Pixels shot = Shot();
    ASSERT_GT(Share(shot, rect, [](std::uint32_t) { return true; }), 0.0) << "the label lies on the screen";
    const double letters = Share(shot, rect, Near(label->color()));
    EXPECT_GT(letters, 0.08) << "its letters are drawn in its colour";
    // And there, not anywhere: the screen as a whole holds far less of that colour.
    const hex::UiRect screen{0.0f, 0.0f, static_cast<float>(shot.width), static_cast<float>(shot.height)};
    EXPECT_LT(Share(shot, screen, Near(label->color())) * 5.0, letters);
}

// The colour of the first shown mesh under an object (a segment shows one damage state).
hex::Color ShownMeshColour(hex::Transform& root) {
    std::vector<hex::MeshRenderer*> renderers;
    root.gameObject().GetComponentsInChildren<hex::MeshRenderer>(renderers);
    for (const hex::MeshRenderer* renderer : renderers) {
        if (renderer->gameObject().activeInHierarchy() && renderer->enabled())
            return renderer->renderMaterial().color();
    }
    ADD_FAILURE() << "no shown mesh under " << root.gameObject().name();
    return {};
}

TEST_F(GameScreenshotTest, AFrameInPlayHasTheSnakeAtTheCentreAndTheHudBarsInTheirPlaces) {
    Play(std::string(drivertest::kPassTheOpening) + "down 540 1020\nframes 1\nmove 700 900\nseconds 1\n");
    const hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
    ASSERT_NE(snake.SnakeHead(), nullptr);
    ASSERT_FALSE(snake.Exorcisms.empty());
    const hex::Color head = ShownMeshColour(*snake.SnakeHead());
    const hex::Color segment = ShownMeshColour(*snake.Exorcisms.front()->Trans);
    const hex::Pixels shot = Shot();

    // The camera follows the head: the middle ninth of the screen shows the head and the first segment.
    const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    const hex::UiRect centre{w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f};
    EXPECT_GT(Share(shot, centre, Shaded(head)), 0.01) << "the head's colour";
    EXPECT_GT(Share(shot, centre, Shaded(segment)), 0.01) << "the first segment's colour";
    const hex::UiRect corner{0.0f, 0.0f, w / 3.0f, h / 3.0f};
    EXPECT_LT(Share(shot, corner, Shaded(segment)), 0.002) << "and not all over the screen";

    // The hit-point bar is full and in its fill colour; the kill progress bar's dark track.
    const char* hpBar = "Win_BattleWindow/Root/HP/Slider/Bar";
    EXPECT_GT(Share(shot, RectAt(hpBar), Near(ImageColour(hpBar))), 0.4) << "the hit-point bar";
    EXPECT_GT(Share(shot, RectAt("Win_BattleWindow/Root/progress bar BG"), Darker(0.3f)), 0.6)
        << "the progress track";
    const hex::UiRect aboveTrack = RectAt("Win_BattleWindow/Root/progress bar BG");
    EXPECT_LT(
        Share(shot,
              {aboveTrack.x, aboveTrack.y - 3.0f * aboveTrack.height, aboveTrack.width, aboveTrack.height},
              Darker(0.3f)),
        0.3)
        << "the ground next to it is light";
}

TEST_F(GameScreenshotTest, TheCardChoiceShowsThreeCardsInTheirSlots) {
    Play(std::string(drivertest::kPassTheOpening) +
         "down 540 1020\nframes 1\ndebug energy 19\ndebug spawn 0 3\ndebug eat\nframes 10\nseconds 1\n");
    const hex::Pixels shot = Shot();
    std::vector<hex::UiRect> cards;
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::string card = fmt::format("Win_CardWindow/Root/Cards/Slot{}/Card", slot);
        const hex::UiRect rect = RectAt(card);
        EXPECT_GT(Share(shot, rect, Near(ImageColour(card + "/Image"))), 0.05) << "the card's frame colour";
        EXPECT_GT(Share(shot, rect, Near(ImageColour(card), 0.06f)), 0.2) << "the card's face";
        for (const hex::UiRect& other : cards)
            EXPECT_TRUE(rect.x >= other.x + other.width || other.x >= rect.x + rect.width) << "side by side";
        cards.push_back(rect);
    }
}

}  // namespace
}  // namespace hexapp::rendertest
