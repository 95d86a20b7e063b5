/*
 * Checks the path from table text to typed records: a row is loaded into a record, getters turn
 * its cells into values, and static maps keep the records for lookup by key. Getter cases run
 * through one helper that compares the value and the exact errors logged, since which faults are
 * reported and which pass quietly is part of the contract. Later tests load short tables written
 * in place, then language texts, and last the shipped tables. The maps and the current language
 * are static, so tests clear or restore them to stay independent.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "game/Framework/D2TableMgr.h"
#include "game/Framework/RefBase.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/RefLanguage.h"
#include "game/Framework/RefShop.h"
#include "game/Framework/RefSign.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/RefTask.h"
#include "game/Framework/Send.h"
#include "support/TestPaths.h"
#include "tests/game/Framework/TestShape.h"

namespace hexgame {
namespace {

using tabletest::Shape;

// Opens the getters to the tests.
class RefProbe : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefProbe";
    // This name is what the getters put into the table part of their error messages, so ErrorA
    // below has to spell it the same way.
    std::string_view ClassName() const override { return kClassName; }
    using RefBase::GetBool;
    using RefBase::GetEnum;
    using RefBase::GetFloat;
    using RefBase::GetInt;
    using RefBase::GetList;
    using RefBase::GetString;
};

constexpr int kRow = 7;

// The error for a cell that cannot be read: it names the table, row, column and cell text. A
// column that does not exist is reported with an empty cell.
std::string ErrorA(std::string_view column, std::string_view cell) {
    return fmt::format("表\"RefProbe\"：第{}行第{}列数据填写错误: {}", kRow, column, cell);
}
// The error for an unknown enumeration name. It gives column, enumeration and cell but no row, and
// comes with a fallback to the default value.
std::string ErrorB(std::string_view column, std::string_view cell) {
    return fmt::format("字段名{}:填写错误 Shape枚举不存在{}这个值, 将返回一个默认值", column, cell);
}

// One getter call on a row holding `cell` under the column "C" (or no such column), what it
// returns (as text) and the exact errors it logs.
struct GetterCase {
    // No value means that the row lacks the column, which is an error; an empty string is a cell
    // left blank, which is allowed.
    std::optional<std::string> cell;
    std::function<std::string(RefProbe&)> read;
    std::string expected;
    // An empty list is a check too: the getter must then log nothing.
    std::vector<std::string> errors;
};

void RunGetterCases(std::span<const GetterCase> cases) {
    for (const GetterCase& c : cases) {
        SCOPED_TRACE(c.cell ? "cell \"" + *c.cell + "\"" : std::string("column absent"));
        TableRow row;
        // Keeps the row from being empty when "C" is left out, so that the case is about a missing
        // column and not a missing row.
        row.Put("Other", "x");
        if (c.cell) row.Put("C", *c.cell);
        RefProbe probe;
        probe.LoadByLine(row, kRow);
        // The capture starts after the row is loaded, so only the getter's own messages are
        // compared.
        hex::LogCapture log;
        EXPECT_EQ(c.read(probe), c.expected);
        EXPECT_EQ(log.Texts(hex::LogLevel::Error), c.errors);
        probe.ClearData();
    }
}

// fmt prints the shortest text that reads back as the same float, so equal text here means an
// equal value.
std::string Text(float value) {
    return fmt::format("{}", value);
}
template <class T>
std::string Joined(const std::vector<T>& items) {
    return fmt::format("[{}]", fmt::join(items, ","));
}

// A malformed number quietly gives 0; only the missing column is logged. The whole cell must be a
// number, so "12abc" is 0 and not 12. The range ends are exact: 2147483648 is one above the
// largest int32 and gives 0, while -2147483648 still fits.
TEST(RefRecordTest, IntegerCells) {
    const auto read = [](RefProbe& p) { return std::to_string(p.GetInt("C")); };
    const GetterCase cases[] = {
        {std::nullopt, read, "0", {ErrorA("C", "")}},
        {"", read, "0", {}},
        {"42", read, "42", {}},
        {"-3", read, "-3", {}},
        {"+5", read, "5", {}},
        {"12abc", read, "0", {}},
        {"1.5", read, "0", {}},
        {"2147483648", read, "0", {}},
        {"-2147483648", read, "-2147483648", {}},
    };
    RunGetterCases(cases);
}

// A comma is never a decimal point, so "1,5" gives 0 and not 1 or 1.5. Words such as "nan" and
// "inf" are refused, and "1e39" lies beyond the largest float, about 3.4e38; all of these give 0
// without an error.
TEST(RefRecordTest, FloatCellsUseAPointWhateverTheLocale) {
    const auto read = [](RefProbe& p) { return Text(p.GetFloat("C")); };
    const GetterCase cases[] = {
        {std::nullopt, read, "0", {ErrorA("C", "")}},
        {"", read, "0", {}},
        {"1.5", read, "1.5", {}},
        {"-0.25", read, "-0.25", {}},
        {"+2", read, "2", {}},
        {"1e3", read, "1000", {}},
        {".5", read, "0.5", {}},
        {"5.", read, "5", {}},
        {"0.1", read, Text(0.1f), {}},
        {"1,5", read, "0", {}},
        {"abc", read, "0", {}},
        {"nan", read, "0", {}},
        {"inf", read, "0", {}},
        {"1e39", read, "0", {}},
        {"1.5x", read, "0", {}},
        {"e5", read, "0", {}},
    };
    RunGetterCases(cases);
}

// Unlike the numbers, a flag that is neither true nor false is reported. "1" is no flag either, so
// tables have to use the words, in upper or lower case.
TEST(RefRecordTest, BoolAndTextCells) {
    const auto flag = [](RefProbe& p) { return std::string(p.GetBool("C") ? "true" : "false"); };
    const auto text = [](RefProbe& p) { return p.GetString("C"); };
    const GetterCase cases[] = {
        {std::nullopt, flag, "false", {ErrorA("C", "")}},
        {"", flag, "false", {}},
        {"True", flag, "true", {}},
        {"tRUE", flag, "true", {}},
        {"FALSE", flag, "false", {}},
        {"yes", flag, "false", {ErrorA("C", "yes")}},
        {"1", flag, "false", {ErrorA("C", "1")}},
        {std::nullopt, text, "", {ErrorA("C", "")}},
        {"", text, "", {}},
        {"Heal 30%", text, "Heal 30%", {}},
    };
    RunGetterCases(cases);
}

// A missing column logs twice: first that the cell could not be read, then that the empty text
// names no value. A blank cell in an existing column gives the default quietly. Numbers are not
// taken as enumeration values, so "1" is an error.
TEST(RefRecordTest, EnumerationCells) {
    const auto read = [](RefProbe& p) { return std::string(EnumToText(p.GetEnum<Shape>("C"))); };
    const GetterCase cases[] = {
        {std::nullopt, read, "Round", {ErrorA("C", ""), ErrorB("C", "")}},
        {"", read, "Round", {}},
        {"Square", read, "Square", {}},
        {"sQuArE", read, "Square", {}},
        {"Hexagon", read, "Round", {ErrorB("C", "Hexagon")}},
        {"1", read, "Round", {ErrorB("C", "1")}},
    };
    RunGetterCases(cases);
}

// Each separator starts another element, so " 4 ; 0 ;" has three parts and the blank last one
// becomes 0. Blank parts are quiet, but a bad part is logged with the whole cell and replaced by
// the default, leaving its neighbours in place. This is stricter than a single number cell, where
// a bad value is silent.
TEST(RefRecordTest, ListCells) {
    const auto ints = [](RefProbe& p) { return Joined(p.GetList<std::int32_t>("C")); };
    const auto floats = [](RefProbe& p) { return Joined(p.GetList<float>("C")); };
    const auto texts = [](RefProbe& p) { return Joined(p.GetList<std::string>("C")); };
    // Turns the values into their names so that the expected text can be read in the table of
    // cases.
    const auto shapes = [](RefProbe& p) {
        std::vector<std::string> names;
        for (Shape s : p.GetList<Shape>("C"))
            names.push_back(EnumToText(s));
        return Joined(names);
    };
    const auto flags = [](RefProbe& p) {
        std::vector<std::string> words;
        for (bool b : p.GetList<bool>("C"))
            words.push_back(b ? "true" : "false");
        return Joined(words);
    };
    // 8589934592 is 2 to the power 33, too large for 32 bits, so a list read through a narrower
    // type would fail here.
    const auto wide = [](RefProbe& p) { return Joined(p.GetList<std::int64_t>("C")); };
    const GetterCase cases[] = {
        {std::nullopt, ints, "[]", {ErrorA("C", "")}},
        {"", ints, "[]", {}},
        {"1;2;3", ints, "[1,2,3]", {}},
        {" 4 ; 0 ;", ints, "[4,0,0]", {}},
        {"1;x;3", ints, "[1,0,3]", {ErrorA("C", "1;x;3")}},
        {"0.5;;2", floats, "[0.5,0,2]", {}},
        {"0,5;1", floats, "[0,1]", {ErrorA("C", "0,5;1")}},
        {"a; b ;", texts, "[a,b,]", {}},
        {"round;SQUARE", shapes, "[Round,Square]", {}},
        {"round;Oval", shapes, "[Round,Round]", {ErrorA("C", "round;Oval")}},
        {"True;false;", flags, "[true,false,false]", {}},
        {"8589934592;-1", wide, "[8589934592,-1]", {}},
    };
    RunGetterCases(cases);
}

// This overload takes the text itself instead of a column name, so the probe needs no loaded row.
// An empty text gives an empty list, not a list with one default element.
TEST(RefRecordTest, TextListsUseTheGivenSeparator) {
    RefProbe probe;
    hex::LogCapture log;
    EXPECT_EQ(probe.GetList<std::int32_t>("4|5|6", '|'), (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_TRUE(probe.GetList<std::int32_t>("", '|').empty());
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

// The card map is static; clearing it on both sides keeps out cards of earlier tests and leaves
// none behind.
class RefCardTest : public ::testing::Test {
  protected:
    void SetUp() override { RefCard::cacheMap.Clear(); }
    void TearDown() override { RefCard::cacheMap.Clear(); }

    void Load(std::string_view text) {
        D2TableMgr::LoadByTable(RefCard::cacheMap, D2TableMgr::LoadTableByText("card", text, 2, 3));
    }

    static constexpr const char* kColumns =
        "CardID\tCardType\tDesc\tMainIcon\tSecondIcon\tBGColor\tMainColor\tValue\tPrice\n";
    hex::LogCapture log;
};

// The nine cells all differ, so two columns read into each other's fields would be noticed.
TEST_F(RefCardTest, ARowReadsEveryColumn) {
    Load(std::string("cards\n") + kColumns +
         "4\tDevoured\tHeal on kill\tcard_devoured\ticon_fang\t#000000FF\t#FF8400FF\t3\t600\n");
    const RefCard* card = RefCard::GetRef(4);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardID, 4);
    EXPECT_EQ(card->CardType, CardType::Devoured);
    EXPECT_EQ(card->Desc, "Heal on kill");
    EXPECT_EQ(card->MainIcon, "card_devoured");
    EXPECT_EQ(card->SecondIcon, "icon_fang");
    EXPECT_EQ(card->BGColor, "#000000FF");
    EXPECT_EQ(card->MainColor, "#FF8400FF");
    EXPECT_EQ(card->Value, 3);
    EXPECT_EQ(card->Price, 600);
    // The record remembers its line in the text, counted from 1: title, column names, then this
    // row.
    EXPECT_EQ(card->line, 3);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

// An unknown type does not drop the row: card 2 is still in the map, with HealHead as its type and
// one error logged.
TEST_F(RefCardTest, CardTypesAreReadByNameIgnoringCase) {
    Load(std::string("cards\n") + kColumns +
         "1\tincome\td\ti\ts\tb\tm\t10\t5\n2\tPotion\td\ti\ts\tb\tm\t1\t1\n");
    EXPECT_EQ(RefCard::GetRef(1)->CardType, CardType::Income);
    EXPECT_EQ(RefCard::GetRef(2)->CardType, CardType::HealHead);
    EXPECT_EQ(log.Texts(hex::LogLevel::Error),
              (std::vector<std::string>{
                  "字段名CardType:填写错误 CardType枚举不存在Potion这个值, 将返回一个默认值"}));
}

TEST_F(RefCardTest, AMissingColumnIsReportedPerRowAndABadNumberIsSilent) {
    Load(
        "cards\nCardID\tCardType\tDesc\tMainIcon\tSecondIcon\tBGColor\tMainColor\tValue\n"
        "1\tHat\td\ti\ts\tb\tm\t12abc\n2\tHat\td\ti\ts\tb\tm\t2\n");
    ASSERT_EQ(RefCard::cacheMap.size(), 2u);
    EXPECT_EQ(RefCard::GetRef(1)->Price, 0);
    EXPECT_EQ(RefCard::GetRef(1)->Value, 0);
    EXPECT_EQ(log.Texts(hex::LogLevel::Error),
              (std::vector<std::string>{"表\"RefCard\"：第3行第Price列数据填写错误: ",
                                        "表\"RefCard\"：第4行第Price列数据填写错误: "}));
}

// The ids are out of numerical order on purpose: a sorted map would give 2, 5, 9. The rows stop
// after two cells because only the ids matter here.
TEST_F(RefCardTest, CardsEnumerateInTableOrder) {
    Load(std::string("cards\n") + kColumns + "9\tHat\n2\tIncome\n5\tAddBody\n");
    std::vector<std::int32_t> ids;
    for (const auto& [id, card] : RefCard::cacheMap)
        ids.push_back(card->CardID);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{9, 2, 5}));
}

// The error text names the class and the key. RefSnake and RefEnemy, called without an argument,
// look up key 1. The three maps cleared first are ones that other tests fill.
TEST(RefLookupTest, MissingRecordsAreLoggedAndGiveNothing) {
    RefCard::cacheMap.Clear();
    RefSnake::cacheMap.Clear();
    RefEnemy::cacheMap.Clear();
    struct Case {
        std::function<const void*()> lookUp;
        std::string error;
    };
    const Case cases[] = {
        {[] { return RefCard::GetRef(99); }, "error RefCard key:99"},
        {[] { return RefSnake::GetRef(); }, "error RefSnake key:1"},
        {[] { return RefEnemy::GetRef(); }, "error RefEnemy key:1"},
        {[] { return RefShop::GetRef(5); }, "error RefShop key:5"},
        {[] { return RefSign::GetRef(-2); }, "error RefSign key:-2"},
        {[] { return RefTask::GetRef(3); }, "error RefTask key:3"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that every lookup must log exactly its own line.
        hex::LogCapture log;
        EXPECT_EQ(c.lookUp(), nullptr) << c.error;
        EXPECT_EQ(log.Texts(hex::LogLevel::Error), (std::vector<std::string>{c.error}));
    }
}

// The type names are written in mixed case here, "bestscore" and "item", and must still be found.
// Each table goes through the same header and row layout as the cards.
TEST(RefMetaRecordTest, MetaTablesReadTheirEnumerations) {
    RefTask::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    hex::LogCapture log;
    D2TableMgr::LoadByTable(
        RefTask::cacheMap,
        D2TableMgr::LoadTableByText("task", "t\nTaskId\tTaskType\tCondition\n1\tbestscore\t500\n", 2, 3));
    D2TableMgr::LoadByTable(
        RefShop::cacheMap,
        D2TableMgr::LoadTableByText("shop", "t\nItemId\tUnLockType\tParam\tDesc\n2\tGold\t900\tx\n", 2, 3));
    D2TableMgr::LoadByTable(
        RefSign::cacheMap,
        D2TableMgr::LoadTableByText("sign", "t\nDay\tRewardType\tRewardNum\n1\titem\t3\n", 2, 3));
    EXPECT_EQ(RefTask::GetRef(1)->TaskType, TaskType::BestScore);
    EXPECT_EQ(RefTask::GetRef(1)->Condition, 500);
    EXPECT_EQ(RefShop::GetRef(2)->UnLockType, UnLockType::Gold);
    EXPECT_EQ(RefShop::GetRef(2)->Param, 900);
    EXPECT_EQ(RefSign::GetRef(1)->RewardType, RewardType::Item);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
    // No fixture cleans up for this test, so it empties the static maps itself.
    RefTask::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
}

// A listener for the language message; Send calls On for the object registered with it, and the
// count shows how often.
struct LangChangeCounter {
    int count = 0;
    void On(const msg::LangChange& /*change*/) { ++count; }
};

class RefLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { RefLanguage::cacheMap.Clear(); }
    // The current language is static like the map, and the first test below expects to begin in
    // English.
    void TearDown() override {
        RefLanguage::cacheMap.Clear();
        RefLanguage::SetCurLang(SystemLanguage::English);
    }

    // The lookup key is the key of the map, while the record's field called Key holds the English
    // text. The map takes ownership of the record.
    static void Add(const std::string& key, const std::string& english, const std::string& chinese) {
        auto record = std::make_unique<RefLanguage>();
        record->Key = english;
        record->CN = chinese;
        RefLanguage::cacheMap.Put(key, std::move(record));
    }
    hex::LogCapture log;
};

// A missing text is logged only as information, since the key can still be shown in its place. An
// empty key is not looked up as an error at all: it gives an empty text and no line.
TEST_F(RefLanguageTest, AKeyWithoutRecordIsItsOwnText) {
    EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English);
    EXPECT_EQ(RefLanguage::GetValue("START"), "START");
    EXPECT_EQ(log.Texts(hex::LogLevel::Info), (std::vector<std::string>{"error RefLanguage key:START"}));
    log.Clear();
    EXPECT_EQ(RefLanguage::GetValue(""), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefLanguageTest, RecordsGiveTheTextOfTheCurrentLanguage) {
    // The cells hold a backslash followed by an n, as a table cell would; GetValue turns the two
    // characters into a real line break.
    Add("HELLO", "Hello\\nthere", "你好\\n朋友");
    Add("BLANK", "Blank", "");
    EXPECT_EQ(RefLanguage::GetValue("HELLO"), "Hello\nthere");

    LangChangeCounter changes;
    Send::On(changes, &LangChangeCounter::On);
    RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
    // The counter stops listening here, so the later language changes in this test do not disturb
    // the count, and no registration is left when the local object ends.
    Send::Off(changes, &LangChangeCounter::On);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "Set Language :ChineseSimplified"));

    EXPECT_EQ(RefLanguage::GetValue("HELLO"), "你好\n朋友");
    // Chinese and ChineseSimplified both read the CN column; ChineseTraditional has no text of its
    // own and gets the English one.
    RefLanguage::SetCurLang(SystemLanguage::Chinese);
    EXPECT_EQ(RefLanguage::GetValue("HELLO"), "你好\n朋友");
    RefLanguage::SetCurLang(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(RefLanguage::GetValue("HELLO"), "Hello\nthere");

    RefLanguage::SetCurLang(SystemLanguage::Chinese);
    // Changing the language writes a log line itself, so the log is emptied before the silence of
    // the fallback is checked.
    log.Clear();
    EXPECT_EQ(RefLanguage::GetValue("BLANK"), "BLANK");  // an empty cell falls back to the key, quietly
    EXPECT_TRUE(log.Lines().empty());
}

// None of these patterns has a record, so each key serves as its own pattern. Places are filled by
// index, not by order. "{2}" with a single value has nothing to fill it, so the pattern comes back
// unchanged and an error is logged.
TEST_F(RefLanguageTest, ParametersFillThePattern) {
    EXPECT_EQ(RefLanguage::GetValueParam("+{0}%", 30), "+30%");
    EXPECT_EQ(RefLanguage::GetValueParam("{1} of {0}", 9, "hats"), "hats of 9");
    EXPECT_EQ(RefLanguage::GetValueParam("{2}", 1), "{2}");
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "does not fit its values"));
}

// The shipped tables: card, enemy and snake, as start-up loads them.
class ContentTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearMaps();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
    }
    void TearDown() override {
        ClearMaps();
        hex::Resources::SetContentRoot("content");
    }
    static void ClearMaps() {
        RefCard::cacheMap.Clear();
        RefEnemy::cacheMap.Clear();
        RefSnake::cacheMap.Clear();
    }
    // A colour is '#' and eight hexadecimal digits, nine characters in all; the six-digit form is
    // refused.
    static bool IsColour(const std::string& text) {
        if (text.size() != 9 || text[0] != '#') return false;
        return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    }
    hex::LogCapture log;
};

TEST_F(ContentTablesTest, InitBasicLoadsTheShippedTablesCleanly) {
    RefDataMgr loader;
    loader.InitBasic();
    // The counter is back at 0 when InitBasic returns, so the tables can be read at once without
    // waiting for a frame.
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0)
        << ::testing::PrintToString(log.Texts(hex::LogLevel::Error));
    EXPECT_EQ(log.Count(hex::LogLevel::Warning), 0);
    // The whole list is compared, which fixes the loading order as card, enemy, snake along with
    // the number of records in each.
    const std::vector<std::string> expectedInfo{
        "LoadTable:<card> start ...",  "LoadTable:<card> end !!! cnt:15",
        "LoadTable:<enemy> start ...", "LoadTable:<enemy> end !!! cnt:1",
        "LoadTable:<snake> start ...", "LoadTable:<snake> end !!! cnt:1"};
    EXPECT_EQ(log.Texts(hex::LogLevel::Info), expectedInfo);

    // Six ordinary cards, one of each kind, then nine hats with values 1 to 9.
    ASSERT_EQ(RefCard::cacheMap.size(), 15u);
    const CardType ordinary[] = {CardType::HealHead, CardType::HealBody, CardType::Income,
                                 CardType::Devoured, CardType::AddBody,  CardType::AddSpeed};
    // Goes by position in the map, which is table order, so moving a row in the shipped card table
    // fails here even if its contents are right.
    for (std::size_t position = 0; position < 15; ++position) {
        const RefCard& card = *RefCard::cacheMap.At(position).second;
        SCOPED_TRACE(card.CardID);
        if (position < 6) {
            EXPECT_EQ(card.CardType, ordinary[position]);
            EXPECT_GT(card.Value, 0);
        } else {
            EXPECT_EQ(card.CardType, CardType::Hat);
            // The hats follow the six ordinary cards, so position 6 has value 6 - 5 = 1 and
            // position 14 has value 9.
            EXPECT_EQ(card.Value, static_cast<int>(position) - 5);
        }
        EXPECT_FALSE(card.Desc.empty());
        EXPECT_FALSE(card.MainIcon.empty());
        EXPECT_FALSE(card.SecondIcon.empty());
        EXPECT_TRUE(IsColour(card.BGColor)) << card.BGColor;
        EXPECT_TRUE(IsColour(card.MainColor)) << card.MainColor;
        EXPECT_GT(card.Price, 0);
    }

    const RefSnake* snake = RefSnake::GetRef();
    const RefEnemy* enemy = RefEnemy::GetRef();
    ASSERT_NE(snake, nullptr);
    ASSERT_NE(enemy, nullptr);
    // A fresh head (level 1) survives three missile strikes of 100.
    EXPECT_GT(snake->HeadBaseHP + snake->HeadLvUpHP, 300);
    EXPECT_GT(snake->BodyBaseHP + snake->BodyLvUpHP, 0);
    EXPECT_GT(enemy->BaseNum, 0);
    EXPECT_GT(enemy->BaseDamage, 0);
}

TEST_F(ContentTablesTest, MissingTablesLeaveEmptyMapsAndAreReported) {
    hextest::TempDir empty;
    // Replaces the content root chosen in SetUp with a folder that holds no tables; TearDown sets
    // the default again.
    hex::Resources::SetContentRoot(empty.Path());
    RefDataMgr loader;
    loader.InitBasic();
    // Failed loads have to be counted off as well, or anything waiting for this to reach 0 would
    // wait for ever.
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(RefCard::cacheMap.empty());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Failed Load_RefData from refdata/card"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "Failed Load_RefData from refdata/snake"));
    EXPECT_EQ(RefSnake::GetRef(), nullptr);
}

}  // namespace
}  // namespace hexgame
