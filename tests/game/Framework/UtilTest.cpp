/*
 * Exercises the Util widget helpers on live game objects. Apart from the test that passes null
 * widgets, the tests build their nodes through Node, call a helper and read the result back from
 * the widget, the component list or the captured log. The log matters as much as the widget: some
 * failures must be reported there, while absent widgets and missing children must leave it empty.
 * The sprite test also changes the process-wide content root and sets the earlier one again at its
 * end.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/resource/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/Framework/Util.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

class UtilTest : public hextest::EngineFixture {
  protected:
    // The parent is a Transform, so callers nest nodes by passing the address of another node's
    // transform().
    hex::GameObject* Node(const char* name, hex::Transform* parent = nullptr) {
        return hex::GameObject::Create(name, parent);
    }
};

TEST_F(UtilTest, TextSettersFillTheLabel) {
    hex::Text* label = Node("Label")->AddComponent<hex::Text>();
    // Lambdas without captures convert to plain function pointers, which lets the different
    // SetText overloads and SetTextFormat share one table.
    struct Case {
        void (*set)(hex::Text*);
        const char* expected;
    };
    // Floats are written in their short form, so 3.0f gives "3" and 0.1f gives "0.1". The date is
    // written without leading zeros, so the seventh of March 2024 gives "2024-3-7".
    const Case cases[] = {
        {[](hex::Text* l) { Util::SetText(l, "START"); }, "START"},
        {[](hex::Text* l) { Util::SetText(l, 2.5f); }, "2.5"},
        {[](hex::Text* l) { Util::SetText(l, 3.0f); }, "3"},
        {[](hex::Text* l) { Util::SetText(l, 0.1f); }, "0.1"},
        {[](hex::Text* l) {
             Util::SetText(l, std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::month{3},
                                                          std::chrono::day{7}});
         },
         "2024-3-7"},
        {[](hex::Text* l) { Util::SetTextFormat(l, "{0}/{1}", 12, 30); }, "12/30"},
        {[](hex::Text* l) { Util::SetTextFormat(l, "LV.{0} x{1}", 3, 1.5f); }, "LV.3 x1.5"},
    };
    // One label serves all the cases, so each setter must also replace the text left by the case
    // before it.
    for (const Case& c : cases) {
        c.set(label);
        EXPECT_EQ(label->text(), c.expected);
    }
    // The language table is empty in this game: the key comes back and the miss is noted.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "error RefLanguage key:START"));
}

TEST_F(UtilTest, AFormatThatDoesNotFitIsLoggedAndShownAsItIs) {
    hex::Text* label = Node("Label")->AddComponent<hex::Text>();
    // The format names two values and receives one. Nothing is filled in, not even {0}: the raw
    // format is shown and a single error is logged.
    Util::SetTextFormat(label, "{0} of {1}", 4);
    EXPECT_EQ(label->text(), "{0} of {1}");
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 1);
}

TEST_F(UtilTest, AbsentWidgetsAreLeftAlone) {
    // With a real label this key is logged as missing from the language table. With a null label
    // not even that line may appear, as the empty log at the end checks.
    Util::SetText(nullptr, "START");
    Util::SetText(nullptr, 1.0f);
    Util::SetTextFormat(nullptr, "{0}", 1);
    Util::SetSprite(nullptr, "Button_0", "UI");
    Util::SetAlpha(nullptr, 0.5f);
    Util::SetScale(nullptr, 2.0f);
    // With no trigger to join, the returned listener id is 0.
    EXPECT_EQ(Util::AddListener(nullptr, hex::EventTriggerType::Drag, [](const hex::PointerEventData&) {}),
              0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UtilTest, SetSpriteLoadsFromTheAtlasAndCanTakeItsSize) {
    hextest::TempDir content;
    std::filesystem::create_directories(content.Path() / "Atlas" / "UI");
    // Six pixels wide, four high and four channels each, 96 bytes in all set to 255, which is
    // opaque white. The uneven sides make a swap of width and height visible in the size check
    // below.
    const std::vector<unsigned char> pixels(6 * 4 * 4, 255);
    ASSERT_NE(
        stbi_write_png((content.Path() / "Atlas/UI/Button_0.png").c_str(), 6, 4, 4, pixels.data(), 6 * 4), 0);
    // The content root is shared by the whole process, so the old value is kept here for the end
    // of the test. The sprites are cleared after each change of root so that none loaded under one
    // root is used under the other.
    const std::filesystem::path previousRoot = hex::Resources::ContentRoot();
    hex::Resources::SetContentRoot(content.Path());
    hex::Sprites::Clear();

    hex::GameObject* node = Node("Icon");
    node->AddComponent<hex::RectTransform>();
    hex::Image* image = node->AddComponent<hex::Image>();
    // The final true asks for the sprite's own size, which turns sizeDelta into the picture's 6 by
    // 4.
    Util::SetSprite(image, "Button_0", "UI", true);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->path, "Atlas/UI/Button_0");
    EXPECT_EQ(node->GetComponent<hex::RectTransform>()->sizeDelta(), glm::vec2(6, 4));

    // A failed load empties the image instead of leaving Button_0 in place, and two errors are
    // logged: one with the short name, one with the full atlas path.
    Util::SetSprite(image, "Missing", "UI");
    EXPECT_FALSE(image->sprite());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Sprite is null UI/Missing"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/Missing, failed!"));
    hex::Resources::SetContentRoot(previousRoot);
    hex::Sprites::Clear();
}

TEST_F(UtilTest, SetAlphaKeepsTheColourAndSetScaleIsUniform) {
    hex::GameObject* node = Node("Icon");
    hex::Image* image = node->AddComponent<hex::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Util::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color(), hex::Color(0.2f, 0.4f, 0.6f, 0.25f));
    Util::SetScale(&node->transform(), 1.5f);
    EXPECT_EQ(node->transform().localScale(), glm::vec3(1.5f));
}

TEST_F(UtilTest, ListenersJoinTheFirstEntryOfTheirTypeAndLeaveByTheirId) {
    hex::EventTrigger* trigger = Node("Joystick")->AddComponent<hex::EventTrigger>();
    std::vector<int> calls;
    const hex::ListenerId first = Util::AddListener(
        trigger, hex::EventTriggerType::Drag, [&](const hex::PointerEventData&) { calls.push_back(1); });
    Util::AddListener(trigger, hex::EventTriggerType::Drag,
                      [&](const hex::PointerEventData&) { calls.push_back(2); });
    Util::AddListener(trigger, hex::EventTriggerType::PointerUp,
                      [&](const hex::PointerEventData&) { calls.push_back(3); });
    // Three listeners but two entries: both Drag listeners share the first entry of that type.
    EXPECT_EQ(trigger->triggers().size(), 2u);

    trigger->Invoke(hex::EventTriggerType::Drag, {});
    Util::RemoveListener(trigger, hex::EventTriggerType::PointerUp,
                         first);  // another type: kept
    Util::RemoveListener(trigger, hex::EventTriggerType::Drag, first);
    trigger->Invoke(hex::EventTriggerType::Drag, {});
    // The first Invoke adds 1 and 2. After the first listener is removed by its id under the right
    // type, the second Invoke adds only 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(UtilTest, AddMissingComponentAddsOnlyWhenAbsent) {
    hex::GameObject* node = Node("Node");
    hex::Text* added = Util::AddMissingComponent<hex::Text>(*node);
    ASSERT_NE(added, nullptr);
    // The second call must hand back the component already there. The count below confirms that no
    // second Text was attached.
    EXPECT_EQ(Util::AddMissingComponent<hex::Text>(*node), added);
    EXPECT_EQ(Util::AddMissingComponent<hex::Text>(node->transform()),
              added);  // through a component
    std::vector<hex::Text*> texts;
    node->GetComponents(texts);
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(UtilTest, GetChildControlFindsByPathAndIsSilentWhenMissing) {
    hex::GameObject* window = Node("Win_BattleWindow");
    hex::GameObject* top = Node("Top", &window->transform());
    hex::GameObject* goldNode = Node("Gold", &top->transform());
    goldNode->AddComponent<hex::RectTransform>();
    hex::Text* gold = goldNode->AddComponent<hex::Text>();
    // The path starts below the window, so the window's own name is not part of it.
    EXPECT_EQ(Util::GetChildControl<hex::Text>(*window, "Top/Gold"), gold);
    EXPECT_EQ(Util::GetChildControl<hex::Transform>(*window, "Top"), &top->transform());
    // Top exists but carries no Text. The lookup does not go on to its child Gold, so the result
    // is null, as it is for a path that leads nowhere.
    EXPECT_EQ(Util::GetChildControl<hex::Text>(*window, "Top"), nullptr);
    EXPECT_EQ(Util::GetChildControl<hex::Text>(*window, "Top/Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace hexgame
