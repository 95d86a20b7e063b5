/*
 * Tests the table format in two stages. LoadTableByText splits tab-separated text into rows of
 * named cells, and LoadByTable then builds one record per row and files it in a RefMap under the
 * value of its first key column. Two small record classes, one keyed by an integer and one by an
 * enumeration, stand for real ones. The tests fix which layouts are accepted, which rows are
 * dropped with which message, and that the order of the table survives both stages.
 */
#include "tests/game/Framework/TestShape.h"
#include "game/Framework/D2TableMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Framework/EnumText.h"

namespace hexgame {
namespace {

// Rows of a parsed table as "identity: cell|cell|..." in table order.
std::vector<std::string> Describe(const ParsedTable& table) {
    // Flattening a table to strings lets a single comparison cover the identities, the cells and
    // the order of the rows.
    std::vector<std::string> rows;
    for (const auto& [identity, row] : table) {
        std::string text = identity + ":";
        bool first = true;
        for (const auto& [column, value] : row) {
            text += (first ? " " : "|") + value;
            first = false;
        }
        rows.push_back(text);
    }
    return rows;
}

ParsedTable Parse(std::string_view text, int fieldLine = 2, int contentLine = 3) {
    return D2TableMgr::LoadTableByText("widget", text, fieldLine, contentLine);
}

// A record of a small table, with an integer key.
class RefWidget : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefWidget";
    std::string_view GetFirstKeyName() const override { return "Id"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override {
        // The getters below are given just a column name, so the base has to take the row first.
        RefBase::LoadByLine(row, rowNumber);
        Id = GetInt("Id");
        Name = GetString("Name");
        // A row with this name stands for a record that cannot be built; the loader is expected to
        // catch the exception and carry on with the next row.
        if (Name == "explode") throw std::runtime_error("widget refused to be built");
    }
    std::int32_t Id = 0;
    std::string Name;
};

using tabletest::Shape;

// A record keyed by an enumeration.
class RefShape : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefShape";
    // The key column is named after the enumeration. Its text becomes the map key and is not kept
    // in the record, which stores just the corners.
    std::string_view GetFirstKeyName() const override { return "Shape"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override {
        RefBase::LoadByLine(row, rowNumber);
        Corners = GetInt("Corners");
    }
    std::int32_t Corners = 0;
};

// Every defect of the format, with what survives and the message it gives.
TEST(TableTest, EachDefectIsReportedAndSkipped) {
    struct Case {
        const char* defect;
        std::string text;
        std::vector<std::string> rows;
        std::string error;  // empty: no error at all
        int fieldLine = 2;
        int contentLine = 3;
    };
    const Case cases[] = {
        {"no defect", "title\nId\tName\n1\tone\n2\ttwo\n", {"1: 1|one", "2: 2|two"}, ""},
        {"field line blank",
         "title\n   \n1\tone\n",
         {},
         "ParseTable fieldCnt null(fieldLine: 2), name: widget"},
        {"field line missing before the first row",
         "title\nx\n1\tone\nId\tName\n",
         {},
         "ParseTable fieldCnt null(fieldLine: 4), name: widget",
         4,
         3},
        {"data line without a tab",
         "title\nId\tName\n1\tone\nlonely\n3\tthree\n",
         {"1: 1|one", "3: 3|three"},
         "这是一个空行,表:widget , 行:4"},
        {"duplicate first cell",
         "title\nId\tName\n1\tone\n1\tuno\n",
         {"1: 1|one"},
         "ParseTable An item with the same key has already been added. name:widget, id:1, line:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defect);
        hex::LogCapture log;
        EXPECT_EQ(Describe(Parse(c.text, c.fieldLine, c.contentLine)), c.rows);
        if (c.error.empty()) {
            EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
        } else {
            // The full log is printed on failure, since otherwise a changed wording would show up
            // as a bare false.
            EXPECT_TRUE(log.Contains(hex::LogLevel::Error, c.error))
                << "logged: " << ::testing::PrintToString(log.Texts(hex::LogLevel::Error));
        }
    }
}

TEST(TableTest, AMissingResourceGivesAnEmptyTableQuietly) {
    hex::LogCapture log;
    // A null asset counts as an empty table, without any message from this stage.
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    EXPECT_TRUE(log.Lines().empty());
    const TextAsset asset{"card", "t\nCardID\n5\n"};
    EXPECT_EQ(Describe(D2TableMgr::LoadTable(&asset, 2, 3)), (std::vector<std::string>{"5: 5"}));
}

TEST(TableTest, LayoutVariantsGiveTheSameRows) {
    const std::vector<std::string> expected{"1: 1|one", "2: 2|two"};
    const char* variants[] = {
        "title\nId\tName\n1\tone\n2\ttwo",                    // no final line feed
        "title\r\nId\tName\r\n1\tone\r\n2\ttwo\r\n",          // carriage returns
        "title\n\n\nId\tName\n1\tone\n\n2\ttwo\n\n",          // empty lines do not count
        "\xEF\xBB\xBFtitle\nId\tName\n1\t one \n2\ttwo\t\n",  // BOM, padded cell, trailing tab
    };
    for (const char* text : variants)
        EXPECT_EQ(Describe(Parse(text)), expected) << text;

    // A line of blanks still counts: here it is line 2, so the column names are on line 3 and
    // out of place.
    hex::LogCapture log;
    EXPECT_TRUE(Parse("title\n  \nId\tName\n1\tone\n").empty());
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "fieldCnt null"));
    // The same text is read correctly once the two line numbers are moved down by one.
    EXPECT_EQ(Describe(Parse("title\n  \nId\tName\n1\tone\n", 3, 4)), (std::vector<std::string>{"1: 1|one"}));
}

TEST(TableTest, ColumnNamesAreTrimmedAndShortRowsPadded) {
    // The blanks around "Id" and the carriage return after "B" must not become part of the names,
    // or a getter asking for "Id" would miss its column. The row has two cells for three columns,
    // so B is there but empty.
    const ParsedTable table = Parse("t\n Id \tA\tB\r\n7\tx\n");
    ASSERT_EQ(table.size(), 1u);
    const TableRow& row = *table.Find("7");
    std::vector<std::string> columns;
    for (const auto& [column, value] : row)
        columns.push_back(column + "=" + value);
    EXPECT_EQ(columns, (std::vector<std::string>{"Id=7", "A=x", "B="}));
}

TEST(TableTest, ASingleWordIsARowOnlyInAOneColumnTable) {
    hex::LogCapture log;
    // With a single column there is nothing to separate, so a line without a tab is a proper row
    // here, unlike "lonely" in the defect cases.
    EXPECT_EQ(Describe(Parse("t\nId\nalpha\nbeta\n")),
              (std::vector<std::string>{"alpha: alpha", "beta: beta"}));
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST(TableTest, RowsBeforeTheContentLineAreIgnored) {
    EXPECT_EQ(Describe(Parse("Id\tName\nskipped\trow\n1\tone\n", 1, 3)),
              (std::vector<std::string>{"1: 1|one"}));
}

TEST(TableTest, RecordsKeepTableOrderAndALaterKeyReplacesInPlace) {
    hex::LogCapture log;
    // "7" and " 7" are different rows to the parser but the same integer key to the records.
    const ParsedTable table = Parse("t\nId\tName\n7\tfirst\n3\tthree\n 7\tsecond\nx\tnot a number\n");
    ASSERT_EQ(table.size(), 4u);

    RefMap<std::int32_t, RefWidget> widgets;
    EXPECT_TRUE(D2TableMgr::LoadByTable(widgets, table));
    std::vector<std::string> order;
    for (const auto& [key, widget] : widgets)
        order.push_back(std::to_string(key) + "=" + widget->Name + "@" + std::to_string(widget->line));
    // Four rows give three records. The second 7 takes over the place of the first, and brings its
    // own name and its line number 5. The key "x" cannot be read as an integer and becomes 0
    // without an error.
    EXPECT_EQ(order, (std::vector<std::string>{"7=second@5", "3=three@4", "0=not a number@6"}));
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "LoadTable:<widget> end !!! cnt:3"));
    // The static reference to the current row must be null again once the load has ended.
    EXPECT_EQ(RefBase::lineValue, nullptr);
}

TEST(TableTest, ARecordThatCannotBeBuiltIsReportedAndSkipped) {
    struct Case {
        const char* what;
        // The two cases use maps of different types, so each builds its own map inside the
        // function and returns just the number of records that survived.
        std::function<std::size_t(const ParsedTable&)> load;
        std::string text;
        std::string failure;
        std::string rowError;
    };
    const Case cases[] = {
        {"record refuses its row",
         [](const ParsedTable& t) {
             RefMap<std::int32_t, RefWidget> map;
             D2TableMgr::LoadByTable(map, t);
             return map.size();
         },
         "t\nId\tName\n1\tone\n2\texplode\n3\tthree\n", "widget refused to be built",
         "widget表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"},
        {"enumeration key that is no value",
         [](const ParsedTable& t) {
             RefMap<Shape, RefShape> map;
             D2TableMgr::LoadByTable(map, t);
             return map.size();
         },
         "t\nShape\tCorners\nround\t0\nTriangle\t3\nSQUARE\t4\n", "\"Triangle\"",
         "shape表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hex::LogCapture log;
        // In both texts the middle one of three rows fails, so 2 shows that the row after it was
        // still loaded.
        EXPECT_EQ(c.load(Parse(c.text)), 2u);
        const std::vector<std::string> errors = log.Texts(hex::LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.failure), std::string::npos) << errors[0];
        EXPECT_EQ(errors[1], c.rowError);
        // This has to hold after a failed row as well, not just after a smooth load.
        EXPECT_EQ(RefBase::lineValue, nullptr);
    }
}

TEST(TableTest, EnumerationKeysIgnoreCase) {
    hex::LogCapture log;
    RefMap<Shape, RefShape> shapes;
    D2TableMgr::LoadByTable(shapes, Parse("t\nShape\tCorners\nround\t0\nSQUARE\t4\n"));
    ASSERT_NE(shapes.Find(Shape::Square), nullptr);
    EXPECT_EQ((*shapes.Find(Shape::Square))->Corners, 4);
    // At counts in table order, and "round" is the first row.
    EXPECT_EQ(shapes.At(0).first, Shape::Round);
}

TEST(TableTest, ShortNamesDropThePrefixAndLowerTheCase) {
    EXPECT_EQ(D2TableMgr::ShortName("RefCard"), "card");
    EXPECT_EQ(D2TableMgr::ShortName("RefEnemy"), "enemy");
    EXPECT_EQ(D2TableMgr::TableName<RefWidget>(), "widget");
    // With nothing after the prefix the short name is empty; the call still has to cope with it.
    EXPECT_EQ(D2TableMgr::ShortName("Ref"), "");
}

}  // namespace
}  // namespace hexgame
