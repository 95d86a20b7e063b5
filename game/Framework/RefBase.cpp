/*
 * Reads typed cells from the row that LoadByLine put in the static slot, for whichever record
 * asks. A missing column, or no row at all, is reported and yields zero, false or empty text.
 */
#include "game/Framework/RefBase.h"

namespace hexgame {

const TableRow* RefBase::lineValue = nullptr;

void RefBase::LoadByLine(const TableRow& row, int rowNumber) {
    // Only the address is kept, so the row must outlive the reads that follow.
    lineValue = &row;
    line = rowNumber;
}

void RefBase::ClearData() {
    lineValue = nullptr;
}

const std::string* RefBase::FindCell(std::string_view column) const {
    return lineValue != nullptr ? lineValue->Find(column) : nullptr;
}

void RefBase::ReportCell(std::string_view column, std::string_view cell) const {
    hex::Log::Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", ClassName(), line, column, cell);
}

void RefBase::ReportEnum(std::string_view column, std::string_view enumName, std::string_view cell) const {
    hex::Log::Error("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", column, enumName, cell);
}

std::int32_t RefBase::GetInt(std::string_view column) const {
    const std::string* cell = FindCell(column);
    if (cell == nullptr) {
        ReportCell(column, {});
        return 0;
    }
    // A cell that does not parse also ends as 0, so callers cannot tell it from a written 0.
    return TextParse::ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view column) const {
    const std::string* cell = FindCell(column);
    if (cell == nullptr) {
        ReportCell(column, {});
        return 0.0f;
    }
    return TextParse::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view column) const {
    const std::string* cell = FindCell(column);
    if (cell == nullptr) {
        ReportCell(column, {});
        return false;
    }
    // A blank cell is a plain false; without this exit it would go to the parser and could be
    // reported as an error.
    if (cell->empty()) return false;
    if (const std::optional<bool> value = TextParse::ParseBool(*cell)) return *value;
    ReportCell(column, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view column) const {
    const std::string* cell = FindCell(column);
    if (cell == nullptr) {
        ReportCell(column, {});
        return {};
    }
    return *cell;
}

}  // namespace hexgame
