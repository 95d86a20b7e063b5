// Sprites from the content root, and UI components read from templates.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resource/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hex {
namespace {

// Points the content root at a temporary directory so that tests write their own files and load
// them by relative path. Resource and sprite caches are static and outlive a test, so they are
// cleared on both sides of it.
class UiContentTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        // Component types must be registered before a template naming them, such as "Image", is
        // loaded.
        RegisterUiComponents();
        Resources::ClearCache();
        Sprites::Clear();
        Resources::SetContentRoot(content.Path());
    }
    void TearDown() override {
        // Runs while the temporary directory still exists, since members are destroyed after
        // TearDown. Resetting the root keeps later tests from looking in a deleted directory.
        Resources::ClearCache();
        Sprites::Clear();
        Resources::SetContentRoot("content");
    }

    // Creates the parent directories first, because opening a file for writing does not create
    // them.
    std::filesystem::path File(const std::string& relative) {
        const std::filesystem::path file = content.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        return file;
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a loader opens it.
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A 3 x 2 PNG whose pixel (x, y) is (x * 80, y * 100, 7, 255).
    void WritePng(const std::string& relative) {
        // Indexed as row, column, channel, which gives the contiguous row-by-row layout that the
        // PNG writer expects.
        unsigned char pixels[2][3][4];
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                pixels[y][x][0] = static_cast<unsigned char>(x * 80);
                pixels[y][x][1] = static_cast<unsigned char>(y * 100);
                pixels[y][x][2] = 7;
                pixels[y][x][3] = 255;
            }
        }
        // The last argument is the row stride: 3 pixels of 4 bytes, 12 in all. A failed ASSERT
        // here returns from this helper only, and the calling test goes on.
        ASSERT_NE(stbi_write_png(File(relative).string().c_str(), 3, 2, 4, pixels, 3 * 4), 0);
    }

    hextest::TempDir content;
};

TEST_F(UiContentTest, ASpriteIsDecodedOnceAndShared) {
    WritePng("Atlas/UI/Icon_5_1.png");
    std::shared_ptr<const Sprite> sprite = Sprites::Load("Atlas/UI/Icon_5_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Icon_5_1");
    EXPECT_EQ(sprite->path, "Atlas/UI/Icon_5_1");
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    ASSERT_EQ(sprite->pixels->size(), 3u * 2u * 4u);
    // Row 1, column 2 of a 3-pixel-wide image is pixel 5, so its bytes start at 20. Red is 2 * 80
    // = 160 and green is 1 * 100 = 100, which would expose swapped axes or flipped rows.
    const std::size_t secondRowThirdPixel = (1 * 3 + 2) * 4;
    EXPECT_EQ((*sprite->pixels)[secondRowThirdPixel + 0], 160);
    EXPECT_EQ((*sprite->pixels)[secondRowThirdPixel + 1], 100);
    // Compares pointers, not contents: a second decode of the same file would yield a different
    // object and fail.
    EXPECT_EQ(Sprites::Load("Atlas/UI/Icon_5_1"), sprite);
    EXPECT_EQ(Sprites::Load("Atlas/UI/Icon_5_1.png"), sprite) << "the same file";
    EXPECT_EQ(Sprites::CachedCount(), 1u);

    GameObject* icon = GameObject::Create("Icon");
    icon->AddComponent<RectTransform>();
    Image* image = icon->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(icon->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(3, 2));
    image->SetPreserveAspect(true);
    // A 3:2 sprite in a 300 x 300 square is limited by width: 300 x 200, with the spare 100 split
    // into 50 above and 50 below.
    EXPECT_EQ(image->ContentRect({0, 0, 300, 300}), (UiRect{0, 50, 300, 200})) << "fitted and centred";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UiContentTest, AMissingUnreadableOrUnsafeSpriteIsNullWithTheReason) {
    Write("Atlas/UI/Broken.png", "this is not a png");
    // message is the text looked for in the log. For the broken file it stops before the reason,
    // so the decoder's wording is left open.
    struct Case {
        const char* path;
        const char* message;
    };
    // "Atlas/UI" names an existing directory, yet it is reported as a missing file because the
    // extension is added to the path first.
    const Case cases[] = {
        {"Atlas/UI/Nothing", "Sprite: cannot read Atlas/UI/Nothing.png: no such file"},
        {"Atlas/UI/Broken", "Sprite: cannot read Atlas/UI/Broken.png: "},
        {"../Atlas/UI/Icon", "Sprite: cannot read ../Atlas/UI/Icon.png: unsafe resource path"},
        {"Atlas/UI", "Sprite: cannot read Atlas/UI.png: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without clearing, a message from an earlier case could satisfy the check for this one.
        log.Clear();
        EXPECT_EQ(Sprites::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    // Failed loads leave nothing in the cache, not even a null entry.
    EXPECT_EQ(Sprites::CachedCount(), 0u);

    Image* image = GameObject::Create("Icon")->AddComponent<Image>();
    EXPECT_FALSE(image->LoadSprite("Atlas/UI/Nothing"));
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(UiContentTest, TemplatesSetUiFieldsByNameAndBadValuesAreRepairedAndLogged) {
    // Written before the template is loaded, since loading is when sprites are resolved. No file
    // is written for the ghost sprite, so that one must fail.
    WritePng("Atlas/UI/bar.png");
    // Mixes good values with bad ones: a fill amount above 1, a font size of 0, an unknown trigger
    // type 7 and a missing sprite. The bad ones must not stop the rest from loading.
    Write("ui/Win_Test.json", R"({
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0.5}
      ],
      "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "anchoredPosition": [40, -20], "sizeDelta": [120, 30], "pivot": [0, 0.5]},
          {"type": "Image", "sprite": "Atlas/UI/bar", "color": "#FF000080", "fillMethod": 1, "fillOrigin": 1,
           "fillAmount": 1.5, "raycastTarget": false},
          {"type": "Shadow", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]}]},
        {"name": "Label", "components": [
          {"type": "RectTransform"},
          {"type": "Text", "text": "0/30", "fontSize": 0, "alignment": 4}]},
        {"name": "Pad", "components": [
          {"type": "RectTransform"},
          {"type": "EventTrigger", "triggers": [0, 1, 7]},
          {"type": "Button", "interactable": false}]},
        {"name": "Gold", "components": [{"type": "TextMesh", "text": "+5", "faceCamera": false}]},
        {"name": "Layer", "components": [{"type": "Canvas", "sortOrder": 5}]},
        {"name": "Ghost", "components": [{"type": "Image", "sprite": "Atlas/UI/ghost"}]}
      ]
    })");
    // The prototype is const; the test works on an instance made from it.
    const GameObject* prototype = Resources::LoadTemplate("ui/Win_Test");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ui/Win_Test: Image.fillAmount 1.5 is outside [0, 1]; using 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui/Win_Test: Text.fontSize 0 is below 1; using 14"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui/Win_Test: EventTrigger entry type 7 is not"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite: cannot read Atlas/UI/ghost.png: no such file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui/Win_Test: Image has no sprite \"Atlas/UI/ghost\""));

    // Reading the fields from an instance also checks that they survive the copy, including the
    // repaired ones.
    GameObject* window = Instantiate(*prototype);
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    Transform& bar = *window->transform().Find("Bar");
    EXPECT_EQ(bar.localPosition(), glm::vec3(40, -20, 0)) << "the transform follows the anchored position";
    const Image& image = *bar.gameObject().GetComponent<Image>();
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_EQ(image.sprite()->width, 3);
    EXPECT_EQ(image.spritePath(), "Atlas/UI/bar");
    EXPECT_FLOAT_EQ(image.color().r, 1.0f);
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, so about 0.502 and not
    // exactly one half.
    EXPECT_NEAR(image.color().a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(image.fillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin(), static_cast<int>(FillOrigin::Right));
    // 1.5 was clamped to the nearest allowed value, whereas the font size of 0 below falls back to
    // the default instead.
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_FALSE(image.raycastTarget());
    EXPECT_EQ(bar.gameObject().GetComponent<Shadow>()->effectDistance(), glm::vec2(2, -2));

    const Text& text = *window->transform().Find("Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(text.text(), "0/30");
    EXPECT_EQ(text.fontSize(), Text::kDefaultFontSize);
    EXPECT_EQ(text.alignment(), TextAnchor::MiddleCenter);
    // The template does not set this for the label, so it is the default for Text.
    EXPECT_FALSE(text.raycastTarget());

    GameObject& pad = window->transform().Find("Pad")->gameObject();
    const auto& entries = pad.GetComponent<EventTrigger>()->triggers();
    // Three types were listed, but 7 was dropped, leaving 0 and 1 in their order.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->eventID, EventTriggerType::PointerDown);
    EXPECT_EQ(entries[1]->eventID, EventTriggerType::Drag);
    EXPECT_FALSE(pad.GetComponent<Button>()->interactable());
    EXPECT_FALSE(window->transform().Find("Gold")->gameObject().GetComponent<TextMesh>()->faceCamera());
    EXPECT_EQ(window->transform().Find("Layer")->gameObject().GetComponent<Canvas>()->sortOrder(), 5);
}

}  // namespace
}  // namespace hex
