#pragma once
// Tab-separated tables: text -> parsed table (ordered rows of column -> cell) -> typed records.
//
// Layout: lines split at line feeds, completely empty pieces dropped before numbering (lines
// count from 1, a line of blanks or a lone carriage return still counts); line `fieldLine` names
// the columns; every later line from `contentLine` on is a row whose first cell, as written, is
// its identity. Cells are trimmed of white space; short rows are padded with empty cells.
//
// Defects are logged and skipped, so one bad row never costs the rest of the table; only a
// missing column line ends the parse:
//   no column names before the first row  "ParseTable fieldCnt null(fieldLine: {0}), name: {1}"
//   column line without names             "ParseTable fieldCnt <= 0, name:{0}"
//   a row without any tab (2+ columns)    "这是一个空行,表:{0} , 行:{1}"
//   duplicate identity                    "ParseTable An item with the same key has already been
//                                          added. name:{0}, id:{1}, line:{2}" (later row dropped)
//   record construction failed            the failure, then
//                                          "{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行"
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/OrderedMap.h"
#include "game/Framework/RefBase.h"
#include "game/Framework/TextAsset.h"
#include "game/Framework/TextParse.h"

namespace hexgame {

// Row identity -> row, in the order of the text.
using ParsedTable = OrderedMap<std::string, TableRow>;

class D2TableMgr {
  public:
    // The first data row's number in messages, whatever `contentLine` is.
    static constexpr int kFirstRowNumber = 3;

    // An absent resource gives an empty table without a message (the loader has logged it).
    static ParsedTable LoadTable(const TextAsset* resource, int fieldLine, int contentLine);
    // `name` is used only in messages.
    static ParsedTable LoadTableByText(std::string_view name, std::string_view text, int fieldLine,
                                       int contentLine);

    // The table's short name: the record class's name without its first three characters, in
    // lower case (RefCard -> "card").
    static std::string ShortName(std::string_view className);
    template <class T>
    static std::string TableName() {
        return ShortName(T::kClassName);
    }

    // Fills the map from the rows, in order; rows whose record cannot be built are logged and
    // skipped. Always true.
    template <class K, class T>
    static bool LoadByTable(RefMap<K, T>& map, const ParsedTable& table) {
        const std::string shortName = TableName<T>();
        int rowNumber = kFirstRowNumber;
        for (const auto& entry : table) {
            std::string failure;
            if (!LoadGenericLineBySelf(map, entry.second, rowNumber, &failure))
                ReportRecordFailure(shortName, rowNumber, failure);
            ++rowNumber;
        }
        hex::Log::Info("LoadTable:<{0}> end !!! cnt:{1}", shortName, map.size());
        return true;
    }

    // Builds one record from the row and stores it under its key: a record already under that
    // key is replaced in its place. False, with `failure` saying why, when no record was built.
    template <class K, class T>
    static bool LoadGenericLineBySelf(RefMap<K, T>& map, const TableRow& row, int rowNumber,
                                      std::string* failure = nullptr) {
        auto record = std::make_unique<T>();
        const std::string keyColumn(record->GetFirstKeyName());
        K key{};
        if (!ConvertKey(row.Find(keyColumn), keyColumn, key, failure)) return false;
        try {
            RowScope scope(*record);
            record->LoadByLine(row, rowNumber);
        } catch (const std::exception& error) {
            if (failure != nullptr) *failure = error.what();
            return false;
        }
        map.Put(std::move(key), std::move(record));
        return true;
    }

  private:
    // Releases the shared row however reading ends.
    class RowScope {
      public:
        explicit RowScope(RefBase& record) : record_(record) {}
        ~RowScope() { record_.ClearData(); }
        RowScope(const RowScope&) = delete;
        RowScope& operator=(const RowScope&) = delete;

      private:
        RefBase& record_;
    };

    template <class K>
    static bool ConvertKey(const std::string* cell, std::string_view column, K& key, std::string* failure) {
        if constexpr (std::is_same_v<K, std::int32_t>) {
            key = cell != nullptr ? TextParse::ParseInt32(*cell).value_or(0) : 0;
            return true;
        } else if constexpr (std::is_same_v<K, std::string>) {
            if (cell == nullptr)
                return Fail(failure, "the key column \"" + std::string(column) + "\" is missing");
            key = *cell;
            return true;
        } else if constexpr (NamedEnum<K>) {
            const std::optional<K> value = cell != nullptr ? ParseEnumName<K>(*cell) : std::nullopt;
            if (!value) {
                return Fail(failure, "key \"" + (cell != nullptr ? *cell : std::string()) +
                                         "\" of column \"" + std::string(column) + "\" is no " +
                                         std::string(EnumNameOf<K>()) + " value");
            }
            key = *value;
            return true;
        } else {
            key = K{};
            return true;
        }
    }

    static bool Fail(std::string* failure, std::string message);
    static void ReportRecordFailure(std::string_view shortName, int rowNumber, std::string_view failure);
};

}  // namespace hexgame
