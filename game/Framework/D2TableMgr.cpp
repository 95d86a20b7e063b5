/*
 * Turns tab-separated text into a ParsedTable and supplies the plain helpers that the
 * record-loading templates call. LoadTable hands its resource's name and text to LoadTableByText,
 * which runs a TableParser made for that one text. Parse walks the lines in order, and ReadColumns
 * must have filled the column list before ReadRow can pair cells with names, so the column line
 * has to precede the first non-blank content line.
 */
#include "game/Framework/D2TableMgr.h"

#include <algorithm>
#include <vector>

namespace hexgame {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at the separator; with `dropEmpty` zero-length pieces are left out.
std::vector<std::string_view> Split(std::string_view text, char separator, bool dropEmpty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The "<=" lets a separator at the very end yield a last empty piece: "a\t" gives "a" and "".
    // When no separator is left, end becomes the text size, so start passes it and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (!dropEmpty || !part.empty()) parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

class TableParser {
  public:
    TableParser(std::string_view name, int fieldLine, int contentLine)
        : name_(name), fieldLine_(fieldLine), contentLine_(contentLine) {}

    ParsedTable Parse(std::string_view text) {
        // Left in place, the mark would become part of the first line's first cell.
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        int lineNumber = 0;
        for (const std::string_view piece : Split(text, '\n', true)) {
            ++lineNumber;
            if (TextParse::TrimWhite(piece).empty()) continue;
            if (lineNumber == fieldLine_) {
                if (!ReadColumns(piece)) break;
            } else if (lineNumber >= contentLine_) {
                if (!haveColumns_) {
                    hex::Log::Error("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine_, name_);
                    break;
                }
                ReadRow(piece, lineNumber);
            }
        }
        // Moves the result out, so a parser serves a single Parse call.
        return std::move(table_);
    }

  private:
    bool ReadColumns(std::string_view piece) {
        columns_.clear();
        for (const std::string_view part : Split(piece, '\t', false)) {
            const std::string name(TextParse::TrimWhite(part));
            // A repeated name still takes its position in the list, so the columns after it stay
            // lined up with their cells.
            if (std::find(columns_.begin(), columns_.end(), name) != columns_.end())
                hex::Log::Error("ParseTable duplicate column \"{0}\", the first one is used, name:{1}", name,
                                name_);
            columns_.push_back(name);
        }
        if (columns_.empty()) {
            hex::Log::Error("ParseTable fieldCnt <= 0, name:{0}", name_);
            return false;
        }
        haveColumns_ = true;
        return true;
    }

    void ReadRow(std::string_view piece, int lineNumber) {
        const std::vector<std::string_view> parts = Split(piece, '\t', false);
        // With three columns, "7" splits into one part and is rejected, while "7\t" gives two and
        // is kept with its third cell empty. In a one-column table a row without a tab is normal.
        if (parts.size() <= 1 && parts.size() < columns_.size()) {
            hex::Log::Error("这是一个空行,表:{0} , 行:{1}", name_, lineNumber);
            return;
        }
        TableRow row;
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            std::string value =
                k < parts.size() ? std::string(TextParse::TrimWhite(parts[k])) : std::string();
            row.TryAdd(columns_[k], std::move(value));
        }
        // Taken untrimmed, unlike the stored cells, so "7" and "7 " are different identities. The
        // first part exists even for an empty piece, because Split keeps empty parts here.
        const std::string identity(parts[0]);
        if (!table_.TryAdd(identity, std::move(row)).second) {
            hex::Log::Error(
                "ParseTable An item with the same key has already been added. name:{0}, id:{1}, line:{2}",
                name_, identity, lineNumber);
        }
    }

    std::string_view name_;
    int fieldLine_;
    int contentLine_;
    std::vector<std::string> columns_;
    bool haveColumns_ = false;
    ParsedTable table_;
};

}  // namespace

ParsedTable D2TableMgr::LoadTable(const TextAsset* resource, int fieldLine, int contentLine) {
    if (resource == nullptr) return {};
    return LoadTableByText(resource->name, resource->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view name, std::string_view text, int fieldLine,
                                        int contentLine) {
    return TableParser(name, fieldLine, contentLine).Parse(text);
}

std::string D2TableMgr::ShortName(std::string_view className) {
    return TextParse::ToLowerAscii(className.size() > 3 ? className.substr(3) : std::string_view());
}

bool D2TableMgr::Fail(std::string* failure, std::string message) {
    if (failure != nullptr) *failure = std::move(message);
    return false;
}

// The row number counts parsed rows from kFirstRowNumber, so it can differ from the text's line
// number when blank or rejected lines came earlier.
void D2TableMgr::ReportRecordFailure(std::string_view shortName, int rowNumber, std::string_view failure) {
    hex::Log::Error("{0}", failure);
    hex::Log::Error("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", shortName, rowNumber);
}

}  // namespace hexgame
