/*
 * Runs the loaders of LocalAssetMgr against a temporary content folder, first with the files
 * missing and then with small files the tests write themselves. A loader joins its own prefix and
 * the given name into a resource path; when nothing is there it returns an empty result and logs
 * an error with that path. The resource and sprite caches and the content root are shared beyond a
 * single test, so the fixture resets them on both sides of each one.
 */
#include "game/Framework/LocalAssetMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/resource/Resources.h"
#include "engine/ui/Sprites.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

// A 1 x 1 RGBA PNG.
constexpr std::uint8_t kTinyPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                     0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                     0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                     0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F,
                                     0x0F, 0x00, 0x02, 0x87, 0x01, 0x80, 0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00,
                                     0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

class LocalAssetMgrTest : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        hex::Resources::ClearCache();
        hex::Sprites::Clear();
        hex::Resources::SetContentRoot(content.Path());
    }
    void TearDown() override {
        hex::Resources::ClearCache();
        hex::Sprites::Clear();
        // The root is process-wide and still names this test's temporary folder, so it goes back
        // to the relative "content" folder.
        hex::Resources::SetContentRoot("content");
    }

    // The parent folders are made first because an ofstream does not create them. Binary mode
    // keeps bytes such as the 0x0D 0x0A in the PNG as they are on every platform. The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before a loader can
    // read it.
    void Write(const std::filesystem::path& relative, std::string_view bytes) {
        const std::filesystem::path file = content.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    }
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes. "Coin"
    // gives {"name": "Coin", "components": []}.
    void WriteTemplate(const std::filesystem::path& relative, std::string_view name) {
        Write(relative, R"({"name": ")" + std::string(name) + R"(", "components": []})");
    }

    hextest::TempDir content;
    LocalAssetMgr assets;
};

TEST_F(LocalAssetMgrTest, EachLoaderReportsItsPathWhenMissing) {
    // The loaders return pointers or optionals; each lambda reduces its result to a bool so that
    // one loop can check them all.
    struct Case {
        std::function<bool(LocalAssetMgr&)> load;  // true when something was loaded
        std::string expectedError;
    };
    // Several loaders share the words "Failed Load_UIPrefab", so the path is what tells their
    // messages apart. The name is only part of it: "Battle" is looked up as ui/Win_Battle, and
    // Load_Asset joins its folder and name with a slash.
    const Case cases[] = {
        {[](LocalAssetMgr& a) { return a.Load_UI("Battle") != nullptr; },
         "Failed UIPrb_Local from ui/Win_Battle"},
        {[](LocalAssetMgr& a) { return a.Load_Prefab("FX/Hit") != nullptr; },
         "Failed Load_UIPrefab from Prefab/FX/Hit"},
        {[](LocalAssetMgr& a) { return a.Load_UIPrefab("Coin") != nullptr; },
         "Failed Load_UIPrefab from ui/Prefab/Coin"},
        {[](LocalAssetMgr& a) { return a.Load_Avatar("Face") != nullptr; },
         "Failed Load_UIPrefab from Atlas/Avatar/Face"},
        {[](LocalAssetMgr& a) { return a.Load_Anim("Spin") != nullptr; },
         "Failed Load_Anim from Atlas/Anim/Spin"},
        {[](LocalAssetMgr& a) { return a.Load_UISprite("UI", "Button_0") != nullptr; },
         "Load_UISprite: sprite = Atlas/UI/Button_0, failed!"},
        {[](LocalAssetMgr& a) { return a.Load_Music("Eat").has_value(); },
         "Failed Load_Music from Sound/Eat"},
        {[](LocalAssetMgr& a) { return a.Load_Asset<hex::GameObject>("Prefab/FX", "Boom") != nullptr; },
         "Failed Load_Asset from Prefab/FX/Boom"},
        {[](LocalAssetMgr& a) { return a.Load_Asset<TextAsset>("refdata", "notes").has_value(); },
         "Failed Load_Asset from refdata/notes"},
        {[](LocalAssetMgr& a) { return a.Load_Scene("Level2") != nullptr; },
         "Failed Load_Scene from Scene/Level2"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        log.Clear();
        EXPECT_FALSE(c.load(assets)) << c.expectedError;
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, c.expectedError)) << c.expectedError;
    }
}

TEST_F(LocalAssetMgrTest, LoadersFindTheirResourcesUnderTheirPrefixes) {
    WriteTemplate("ui/Win_Battle.json", "Battle");
    WriteTemplate("ui/Prefab/Coin.json", "Coin");
    WriteTemplate("Prefab/FX/Hit.json", "Hit");
    // The length is passed explicitly because the image contains zero bytes; a view made from the
    // pointer alone would end at the first of them.
    Write("Atlas/UI/Button_0.png",
          std::string_view(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng));
    // Only the four bytes that open an Ogg page, with no audio after them. That is enough here,
    // because Load_Music answers with the resource path, without extension, rather than with
    // decoded sound.
    Write("Sound/Eat.ogg", "OggS");

    const hex::GameObject* window = assets.Load_UI("Battle");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name(), "Battle");
    EXPECT_NE(assets.Load_UIPrefab("Coin"), nullptr);
    // Both calls arrive at Prefab/FX/Hit and must return the same pointer, not two separately
    // loaded templates.
    EXPECT_EQ(assets.Load_Prefab("FX/Hit"), assets.Load_Asset<hex::GameObject>("Prefab/FX", "Hit"));
    const auto sprite = assets.Load_UISprite("UI", "Button_0");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Atlas/UI/Button_0");
    EXPECT_EQ(assets.Load_Music("Eat"), "Sound/Eat");
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(LocalAssetMgrTest, RefDataCallsBackAtOnceWithTheTextOrWithNothing) {
    Write("refdata/card.txt", "title\nCardID\n1\n");
    int calls = 0;
    std::string seenName;
    std::string seenText;
    // The name and text are copied out, so nothing below relies on the asset outliving the
    // callback. A failed ASSERT_NE leaves only the lambda, not the test, but it does keep the null
    // pointer from being read.
    assets.Load_RefData("card", [&](const TextAsset* asset) {
        ++calls;
        ASSERT_NE(asset, nullptr);
        seenName = asset->name;
        seenText = asset->text;
    });
    // Checked straight after the call, with no frame run in between: the callback has to happen
    // before Load_RefData returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenName, "card");
    EXPECT_EQ(seenText, "title\nCardID\n1\n");

    bool calledWithNothing = false;
    // A missing file still leads to a callback, with null, so a callback has to test the pointer
    // before using it.
    assets.Load_RefData("enemy", [&](const TextAsset* asset) { calledWithNothing = asset == nullptr; });
    EXPECT_TRUE(calledWithNothing);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Failed Load_RefData from refdata/enemy"));
}

TEST_F(LocalAssetMgrTest, NamesThatLeaveTheContentRootLoadNothing) {
    EXPECT_EQ(assets.Load_Prefab("../../outside"), nullptr);
    // The message shows the path as it was joined, with the ".." parts still in it.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Failed Load_UIPrefab from Prefab/../../outside"));
    EXPECT_FALSE(assets.Load_Music("../../etc/passwd").has_value());
}

TEST_F(LocalAssetMgrTest, EditorPathFollowsTheContentRootAndInitTurnsSlashes) {
    // A new manager is needed because the fixture's own assets member is constructed before SetUp
    // sets the content root. This one is built afterwards, and its path already follows the
    // temporary folder before Init is called.
    LocalAssetMgr fresh;
    EXPECT_EQ(fresh.EditorFilePath, content.Path().generic_string() + "/Editor");
    fresh.Init();
    EXPECT_EQ(fresh.EditorFilePath.find('/'), std::string::npos);
}

}  // namespace
}  // namespace hexgame
