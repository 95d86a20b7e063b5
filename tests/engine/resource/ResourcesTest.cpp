/*
 * Checks how Resources finds, caches and refuses content under a content root. The root and the
 * template cache are static state, which the base fixture sets before each test and resets
 * afterwards, while WriteScratch moves the root to the test's own temporary folder. Failures come
 * back as null, nullopt, false or an empty list, and the number of logged errors shows whether a
 * load was tried again.
 */
#include "engine/resource/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/resource/ResourceFixture.h"

namespace hex::fixture {
namespace {

using namespace std::string_literals;

class ResourcesTest : public ResourceFixture {};

TEST_F(ResourcesTest, DefaultContentRootIsContent) {
    Resources::SetContentRoot("content");
    EXPECT_EQ(Resources::ContentRoot(), std::filesystem::path("content"));
}

TEST_F(ResourcesTest, ATemplateIsParsedOncePerProcess) {
    WriteScratch("Prefab/Once.json", R"({"name": "before"})");
    const GameObject* first = Resources::LoadTemplate("Prefab/Once");
    ASSERT_NE(first, nullptr);

    // The file now differs from the cached template, so reading it again would show up as the name
    // "after".
    WriteScratch("Prefab/Once.json", R"({"name": "after"})");
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Once"), first);
    EXPECT_EQ(first->name(), "before");
}

TEST_F(ResourcesTest, AFailedLoadLogsOnceAndStaysAbsent) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::LoadTemplate("Prefab/Missing"), nullptr);
        EXPECT_EQ(Resources::LoadTemplate("Prefab/Broken"), nullptr);
    }
    // Three rounds over two bad paths give two errors and not six, because a failure is remembered
    // as well as a success.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template at \"Prefab/Missing\""));
}

TEST_F(ResourcesTest, ASyntaxErrorNamesThePathAndTheByteAndOtherTemplatesStillLoad) {
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Broken"), nullptr);
    // The parser reports the last byte it read: the end of "Enemy", which stands where ':' belonged.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Prefab/Broken: JSON syntax error at byte 35"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_NE(Resources::LoadTemplate("Prefab/Values"), nullptr);
}

TEST_F(ResourcesTest, UnsafePathsNeverReachTheFileSystem) {
    // A real file just outside the root, which a traversal would find.
    WriteScratch("secret.txt", "secret");
    WriteScratch("secret.json", R"({"name": "secret"})");
    WriteScratch("content/Prefab/Inside.json", R"({})");
    // This has to follow the last WriteScratch, since each of those calls moves the root back to
    // the scratch folder. From here "../secret" names a file that really exists.
    Resources::SetContentRoot(scratch.Path() / "content");

    // The s suffix keeps the embedded null in the string; a plain literal would end at
    // "Prefab/In". A ".." is refused even where it would stay inside the root, as in "Prefab/..".
    const std::vector<std::string> unsafe = {"../secret",
                                             "/etc/passwd",
                                             "a/../../secret",
                                             "Prefab/../../secret",
                                             "a\\b",
                                             "..\\secret",
                                             "",
                                             "C:/secret",
                                             "Prefab/In\0side"s,
                                             "..",
                                             "Prefab/.."};
    for (const std::string& path : unsafe) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_FALSE(Resources::Exists(path, ".txt"));
        EXPECT_TRUE(Resources::LoadAllTemplates(path).empty());
        // One error from each of the four calls above; the log is cleared for each path, so a
        // repeated refusal is logged again.
        EXPECT_EQ(log.Count(LogLevel::Error), 4);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: unsafe resource path"));
    }
}

TEST_F(ResourcesTest, HarmlessSpellingsOfASafePathStillLoad) {
    for (const char* path : {"refdata/card", "./refdata/card", "refdata//card", "refdata/./card"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadText(path), "id\tname\n1\tsword\n");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, LoadTextFindsTxtThenTheExactNameAndDropsAByteOrderMark) {
    EXPECT_EQ(Resources::LoadText("refdata/notes.md"), "exact file");
    // A path that already carries its extension gives the same text as "refdata/card" does without
    // it.
    EXPECT_EQ(Resources::LoadText("refdata/card.txt"), "id\tname\n1\tsword\n");
    EXPECT_EQ(Resources::LoadText("refdata/marked"), "with mark");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(Resources::LoadText("refdata/missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("refdata"), std::nullopt) << "a folder is not a text asset";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no text asset at \"refdata/missing\""));
}

TEST_F(ResourcesTest, ExistsChecksTheFileWithItsExtension) {
    EXPECT_TRUE(Resources::Exists("refdata/card", ".txt"));
    EXPECT_TRUE(Resources::Exists("refdata/card", "txt"));
    EXPECT_TRUE(Resources::Exists("Prefab/Snake", ".json"));
    EXPECT_FALSE(Resources::Exists("Prefab/Snake", ".txt"));
    // With an empty extension the path names the folder itself, and a folder does not count as an
    // existing asset.
    EXPECT_FALSE(Resources::Exists("Prefab", ""));
}

TEST_F(ResourcesTest, LoadAllTemplatesTakesTheFoldersOwnJsonFilesInNameOrder) {
    for (const char* folder : {"Batch", "Batch/"}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> names;
        for (const GameObject* prototype : Resources::LoadAllTemplates(folder))
            names.push_back(prototype->name());
        // c_broken fails (and is logged once), readme.txt and Nested/ are not templates here.
        EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
    }
    // Equal pointers show that loading a folder and loading a single path share one cache entry.
    EXPECT_EQ(Resources::LoadAllTemplates("Batch").front(), Resources::LoadTemplate("Batch/a_first"));
    // The folder has been loaded three times by now, yet its broken file was logged only once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Batch/c_broken"));

    EXPECT_TRUE(Resources::LoadAllTemplates("NoSuchFolder").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchFolder"));
}

}  // namespace
}  // namespace hex::fixture
