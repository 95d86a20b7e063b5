/*
 * Turns a text key into display text: under a Chinese language it comes from the record's CN
 * column, otherwise from the key itself. LoadByLine fills a record from its row, GetValue finds it
 * in cacheMap, and curLang, set by SetCurLang, picks the column at each lookup.
 */
#include "game/Framework/RefLanguage.h"

#include "game/Framework/Send.h"

namespace hexgame {

RefMap<std::string, RefLanguage> RefLanguage::cacheMap;
SystemLanguage RefLanguage::curLang = SystemLanguage::English;

void RefLanguage::SetCurLang(SystemLanguage language) {
    hex::Log::Info("Set Language :{}", EnumToText(language));
    curLang = language;
    // Posted after curLang is stored, so a handler that calls GetValue gets the new language.
    Send::Post(msg::LangChange{});
}

bool RefLanguage::IsChinese(SystemLanguage language) {
    // ChineseTraditional is not matched, so it shows keys as English does.
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified;
}

std::string RefLanguage::WithLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is copied unchanged; the four characters
        // a\nb become three.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

std::string RefLanguage::GetValue(std::string_view key) {
    if (key.empty()) return {};
    const std::unique_ptr<RefLanguage>* found = cacheMap.Find(key);
    if (found == nullptr) {
        hex::Log::Info("error RefLanguage key:{}", key);
        return std::string(key);
    }
    const RefLanguage& record = **found;
    std::string text = WithLineFeeds(IsChinese(curLang) ? record.CN : record.Key);
    if (text.empty()) return std::string(key);
    return text;
}

void RefLanguage::LoadByLine(const TableRow& row, int rowNumber) {
    RefBase::LoadByLine(row, rowNumber);
    Key = GetString("Key");
    CN = GetString("CN");
}

}  // namespace hexgame
