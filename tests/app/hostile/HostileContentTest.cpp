// The shipped content with one defect at a time: every defect a table can have, broken and
// wrong templates, a missing window, a card table too short, broken settings. Each time the game
// logs the defect, starts on defaults, plays to its first card choice and saves, and writes
// nothing outside its data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HostileGameFixture.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/RefCard.h"

namespace hexapp::hostile {
namespace {

// A final newline adds no empty line, and empty text gives no lines. A `\r` before the newline
// stays on the line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts `end` after the last line too, so a file without a final newline gains one. With `\r\n` it
// turns a table into its Windows form.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

using Edit = std::function<void(const fs::path& content)>;

// The table's lines (line 1 the comment, line 2 the columns, rows from line 3) changed by `change`.
Edit TableLines(const char* table, std::function<void(std::vector<std::string>&)> change) {
    return [table, change](const fs::path& content) {
        const fs::path file = content / "refdata" / (std::string(table) + ".txt");
        std::vector<std::string> lines = Lines(ReadFile(file));
        change(lines);
        WriteFile(file, Joined(lines));
    };
}

Edit Replace(const char* file, std::function<std::string(const std::string&)> change) {
    return [file, change](const fs::path& content) {
        WriteFile(content / file, change(ReadFile(content / file)));
    };
}

Edit Remove(const char* file) {
    // fs::remove returns false for an absent file and does not throw, so the name has to match the
    // shipped file for the case to mean anything.
    return [file](const fs::path& content) { fs::remove(content / file); };
}

// The brace that closes a JSON object comes at the end of the text, so half of it leaves the
// object open and is a syntax error.
std::string FirstHalf(const std::string& text) {
    return text.substr(0, text.size() / 2);
}

// Brackets 60,000 deep, closed: whole JSON that no reader may walk recursively.
std::string Deep(const std::string&) {
    return std::string(60000, '[') + std::string(60000, ']');
}

// Cell `column` of a tab-separated line set to `value`.
void SetCell(std::string& line, std::size_t column, const std::string& value) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        cells.push_back(cell);
    // Columns count from 0. at() throws when the line has no such cell, so a wrong index fails the
    // test and does not leave the table undamaged.
    cells.at(column) = value;
    line.clear();
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? "\t" : "") + cells[i];
}

// The shipped card table's rows are intact: all fifteen, the last column read whole.
void ExpectTheShippedCards() {
    ASSERT_EQ(hexgame::RefCard::cacheMap.size(), 15u);
    EXPECT_EQ(hexgame::RefCard::GetRef(1)->Price, 1100);
    // Price is the last cell of its line, where a leftover `\r` would stick to the number.
    EXPECT_EQ(hexgame::RefCard::GetRef(15)->Price, 26000);
    EXPECT_EQ(hexgame::RefCard::GetRef(3)->CardType, hexgame::CardType::Income);
}

// One way to damage the content, and what must come of it. Rows fill members by position, so
// `playable` has to be written out where `check` is given.
struct ContentCase {
    // Also the test's name in gtest, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    Edit edit;
    // A warning or error line must hold this; empty where the format defines no message.
    const char* reported;
    // Whether a touch can start the battle (not without the battle screen).
    bool playable = true;
    // Runs after the play-through and before the store is closed; left empty, it is skipped.
    std::function<void()> check = {};
};

const std::vector<ContentCase>& ContentCases() {
    static const std::vector<ContentCase> cases = {
        // Tables.
        {"ColumnLineBlank", TableLines("card", [](auto& l) { l[1] = "  \t "; }),
         "ParseTable fieldCnt null(fieldLine: 2), name: card"},
        {"SnakeColumnLineBlank", TableLines("snake", [](auto& l) { l[1] = " "; }),
         "ParseTable fieldCnt null(fieldLine: 2), name: snake"},
        {"UnknownColumn", TableLines("card", [](auto& l) { SetCell(l[1], 9, "Prise"); }),
         "第3行第Price列数据填写错误"},
        {"BadNumbers",
         TableLines("snake",
                    [](auto& l) {
                        // Letters O where zeros belong, then an empty cell. `reported` is empty
                        // for this case, so what it demands is that the game still starts and
                        // plays.
                        SetCell(l[2], 1, "4OO");
                        SetCell(l[2], 2, "");
                    }),
         ""},
        {"CardPricesAndValuesOutOfRange",
         TableLines("card",
                    [](auto& l) {
                        SetCell(l[2], 8, "-50");
                        SetCell(l[2], 9, "-300");
                        SetCell(l[3], 8, "2147483647");
                        SetCell(l[3], 9, "2147483647");
                    }),
         "RefCard row 3: Price -300 lies outside 0..100000000; 0 is used"},
        {"EnemyBadNumbers", TableLines("enemy", [](auto& l) { SetCell(l[2], 1, "five"); }), ""},
        {"DuplicateId", TableLines("card", [](auto& l) { l.push_back(l[4]); }),
         "An item with the same key has already been added. name:card, id:3"},
        {"ShortRow", TableLines("card", [](auto& l) { l[6] = "5\tAddBody"; }), ""},
        {"SingleCellRow", TableLines("card", [](auto& l) { l.insert(l.begin() + 4, "lonely"); }),
         "这是一个空行,表:card , 行:5"},
        {"EmptyCardTable", Replace("refdata/card.txt", [](auto&) { return std::string(); }),
         "the card table has 0 rows"},
        {"EmptySnakeTable", Replace("refdata/snake.txt", [](auto&) { return std::string(); }),
         "error RefSnake key:1"},
        {"EmptyEnemyTable", Replace("refdata/enemy.txt", [](auto&) { return std::string(); }),
         "error RefEnemy key:1"},
        {"BinaryCardTable", Replace("refdata/card.txt", [](auto& t) { return RandomBytes(t.size(), 1); }),
         "the card table has"},
        {"BinarySnakeTable", Replace("refdata/snake.txt", [](auto& t) { return RandomBytes(t.size(), 2); }),
         "error RefSnake key:1"},
        {"ByteOrderMark", Replace("refdata/card.txt", [](auto& t) { return "\xEF\xBB\xBF" + t; }), "", true,
         ExpectTheShippedCards},
        {"CrLf", Replace("refdata/card.txt", [](auto& t) { return Joined(Lines(t), "\r\n"); }), "", true,
         ExpectTheShippedCards},
        {"FewerThanFifteenCards", TableLines("card", [](auto& l) { l.resize(2 + 4); }),
         "the card table has 4 rows"},
        // Templates.
        {"BrokenHeadTemplate", Replace("Prefab/SnakeHead.json", FirstHalf),
         "Template Prefab/SnakeHead: JSON syntax error"},
        {"BrokenBattleWindow", Replace("ui/Win_BattleWindow.json", FirstHalf),
         "Template ui/Win_BattleWindow: JSON syntax error", false},
        {"BrokenStartLayout", Replace("Scene/Scene_1.json", FirstHalf),
         "Template Scene/Scene_1: JSON syntax error"},
        {"BrokenMaterial", Replace("Materials/LV 1.json", FirstHalf), "LV 1"},
        {"DeepTemplate", Replace("Prefab/Villain_Bow.json", Deep),
         "Template Prefab/Villain_Bow: JSON nested deeper than 256 levels"},
        {"DeepWindow", Replace("ui/Win_CardWindow.json", Deep),
         "Template ui/Win_CardWindow: JSON nested deeper than 256 levels"},
        {"DeepFirstScene", Replace("Scene/Scene_1.json", Deep),
         "Template Scene/Scene_1: JSON nested deeper than 256 levels"},
        {"DeepMaterial", Replace("Materials/LV 1.json", Deep), "JSON nested deeper than 256 levels"},
        {"DeepSettings", Replace("SDKBundle/Settings.json", Deep), "JSON nested deeper than 256 levels"},
        {"TemplateNotAnObject",
         Replace("Prefab/Villain_Bow.json", [](auto&) { return std::string("[1,2]"); }),
         "Template Prefab/Villain_Bow: expected a JSON object"},
        {"UnknownComponentType",
         Replace("Prefab/SnakeBody.json",
                 [](const std::string& text) {
                     nlohmann::json body = nlohmann::json::parse(text);
                     body["components"].push_back({{"type", "NoSuchComponent"}, {"power", 9}});
                     return body.dump(2);
                 }),
         "unknown component type \"NoSuchComponent\""},
        {"CardWindowMissing", Remove("ui/Win_CardWindow.json"), "ui/Win_CardWindow"},
        {"LoadingWindowMissing", Remove("ui/Win_LoadingWindow.json"), "ui/Win_LoadingWindow"},
        {"SpriteOfJunk", Replace("Atlas/UI/panel.png", [](auto& t) { return RandomBytes(t.size(), 3); }),
         "Atlas/UI/panel"},
        // The bundle's settings.
        {"SettingsNotJson", Replace("SDKBundle/Settings.json", FirstHalf),
         "the SDK settings are not a JSON object; using the defaults"},
        {"SettingsOfTheWrongKinds",
         Replace("SDKBundle/Settings.json",
                 [](auto&) {
                     // Whole JSON, so it passes the syntax check that the halved file fails; it is
                     // the kinds of the values that are wrong.
                     return std::string(R"({"interstitialIntervalTime": "soon", "rewardedLoaded": 3})");
                 }),
         "interstitialIntervalTime"},
        {"SettingsMissing", Remove("SDKBundle/Settings.json"), "no settings resource SDKBundle/Settings"},
    };
    return cases;
}

class HostileContentTest : public HostileGameFixture {
  protected:
    // Touch, eat until the card choice opens, take a look at the shop's draw, lift.
    void PlayToTheCardChoice() {
        // The finger stays down through the kills, because lifting it pauses the battle.
        Pointer(GameHost::PointerKind::Down, kMiddle);
        // One kill brings one energy, so this many fill the first level-up, which opens the card
        // choice.
        for (int kill = 0; kill < hexgame::CardMgr::BaseLvUpEnegry; ++kill)
            EatOneEnemy();
        // Called directly, with no result checked: the draw just has to get through a short or
        // damaged card table.
        hexgame::CardMgr::Instance().ShopCard();
        Seconds(0.5f);
        // Lifting pauses and stores the run, so saving is exercised with the defect in place.
        Pointer(GameHost::PointerKind::Up, kMiddle);
        Seconds(0.5f);
    }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContentCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileContentDefectTest : public HostileContentTest,
                                 public ::testing::WithParamInterface<ContentCase> {};

TEST_P(HostileContentDefectTest, TheDefectIsLoggedAndTheGameStartsOnDefaults) {
    const ContentCase& c = GetParam();
    // The edit goes to a copy and comes before the game starts, so the shipped files stay whole
    // and the game meets the defect from its first load on.
    c.edit(CopyOfShippedContent());
    UseContent(Root() / "content");
    OpenStore();
    ASSERT_TRUE(StartGame()) << startError;
    ASSERT_TRUE(ReachStartScreen()) << "the game did not reach its start screen:" << LastLogLines();
    if (c.playable) {
        PlayToTheCardChoice();
        EXPECT_NE(Battle(), hexgame::BattleState::Wait) << "a touch did not start the battle";
    } else {
        // With no battle screen the touch is still sent, to see that the game bears it, but no
        // battle state is expected.
        Pointer(GameHost::PointerKind::Down, kMiddle);
        Seconds(1.0f);
        Pointer(GameHost::PointerKind::Up, kMiddle);
    }
    if (*c.reported != '\0') {
        EXPECT_TRUE(Reported(c.reported)) << "no warning or error holds: " << c.reported << LastLogLines();
    }
    if (c.check) c.check();
    // Closed before the check below, so that files written on closing are covered as well.
    CloseStore();
    ExpectNothingWrittenOutsideTheDataFolder();
}

INSTANTIATE_TEST_SUITE_P(OneDefect, HostileContentDefectTest, ::testing::ValuesIn(ContentCases()),
                         [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

// Without its first scene there is no game to start: the host says so and nothing breaks.
TEST_F(HostileContentTest, ABrokenFirstSceneRefusesTheStartWithAReason) {
    // Replace just builds the edit; the second pair of parentheses runs it on the copied content.
    Replace("Scene/Main.json", FirstHalf)(CopyOfShippedContent());
    UseContent(Root() / "content");
    OpenStore();
    EXPECT_FALSE(StartGame());
    EXPECT_NE(startError.find("Scene/Main"), std::string::npos) << startError;
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Template Scene/Main: JSON syntax error"));
    CloseStore();
    ExpectNothingWrittenOutsideTheDataFolder();
}

}  // namespace
}  // namespace hexapp::hostile
