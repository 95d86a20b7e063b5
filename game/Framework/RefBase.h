#pragma once
// Base of every reference record (a typed row of a table). A record reads its columns through
// the typed getters below while `lineValue` points at its row; defects are logged per cell and
// replaced by zero values, so a record is stored even when some of its cells were bad.
//
//   error A  表"{0}"：第{1}行第{2}列数据填写错误: {3}   class, row number, column, cell text
//   error B  字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值   column, enumeration, cell
//
// `lineValue` is one shared slot: records are read one at a time, on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/OrderedMap.h"
#include "game/Framework/TextParse.h"

namespace hexgame {

// One row of a table: column name -> trimmed cell text, in column order.
using TableRow = OrderedMap<std::string, std::string>;

// A record class's cache: key -> record, in table order.
template <class K, class T>
using RefMap = OrderedMap<K, std::unique_ptr<T>>;

// Element kinds a list column may hold.
template <class T>
concept RefListElement = NamedEnum<T> || std::is_same_v<T, std::string> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

class RefBase {
  public:
    static constexpr std::string_view kClassName = "RefBase";

    RefBase() = default;
    virtual ~RefBase() = default;

    // Name of the key column.
    virtual std::string_view GetFirstKeyName() const { return "refbase"; }
    // Remembers the row and its number; subclasses call this first, then read their columns.
    virtual void LoadByLine(const TableRow& row, int rowNumber);
    // The record class's name, for messages ("RefCard").
    virtual std::string_view ClassName() const { return kClassName; }

    // Lets go of the row.
    void ClearData();

    // The row being read, or null.
    static const TableRow* lineValue;
    // Row number the record was read from (the first data row is 3).
    int line = 0;

  protected:
    std::int32_t GetInt(std::string_view column) const;
    float GetFloat(std::string_view column) const;
    bool GetBool(std::string_view column) const;
    std::string GetString(std::string_view column) const;

    template <NamedEnum E>
    E GetEnum(std::string_view column) const {
        const std::string* cell = FindCell(column);
        if (cell == nullptr) {
            ReportCell(column, {});
            ReportEnum(column, EnumNameOf<E>(), {});
            return E{};
        }
        if (cell->empty()) return E{};
        if (const std::optional<E> value = ParseEnumName<E>(*cell)) return *value;
        ReportEnum(column, EnumNameOf<E>(), *cell);
        return E{};
    }

    // The cell split at ';', each part converted; a part that does not convert is reported and
    // kept as the zero value.
    template <RefListElement T>
    std::vector<T> GetList(std::string_view column) const {
        const std::string* cell = FindCell(column);
        if (cell == nullptr) {
            ReportCell(column, {});
            return {};
        }
        return SplitList<T>(column, *cell, ';');
    }
    // The text split at the separator, parts converted as above.
    template <RefListElement T>
    std::vector<T> GetList(std::string_view text, char separator) const {
        return SplitList<T>({}, text, separator);
    }

    // The record stored under the id, or null after logging "error <class> key:<id>".
    template <class T>
    static const T* LookUp(const RefMap<std::int32_t, T>& map, std::int32_t id) {
        if (const std::unique_ptr<T>* found = map.Find(id)) return found->get();
        hex::Log::Error("error {} key:{}", T::kClassName, id);
        return nullptr;
    }

    // The cell of the column in the row being read, or null when the table has no such column.
    const std::string* FindCell(std::string_view column) const;

  private:
    void ReportCell(std::string_view column, std::string_view cell) const;
    void ReportEnum(std::string_view column, std::string_view enumName, std::string_view cell) const;

    template <RefListElement T>
    std::vector<T> SplitList(std::string_view column, std::string_view text, char separator) const {
        std::vector<T> items;
        if (text.empty()) return items;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(separator, start);
            const std::string_view part =
                text.substr(start, end == std::string_view::npos ? end : end - start);
            const std::optional<T> value = ConvertElement<T>(TextParse::TrimWhite(part));
            if (!value) ReportCell(column, text);
            items.push_back(value.value_or(T{}));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return items;
    }

    template <RefListElement T>
    static std::optional<T> ConvertElement(std::string_view part) {
        if (part.empty()) return T{};
        if constexpr (NamedEnum<T>) {
            return ParseEnumName<T>(part);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(part);
        } else if constexpr (std::is_same_v<T, bool>) {
            return TextParse::ParseBool(part);
        } else if constexpr (std::is_same_v<T, float>) {
            return TextParse::ParseFloat(part);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return TextParse::ParseInt64(part);
        } else {
            return TextParse::ParseInt32(part);
        }
    }
};

}  // namespace hexgame
