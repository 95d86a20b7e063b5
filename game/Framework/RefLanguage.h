#pragma once
// Texts by key, with the current language (meta feature: the game loads no language table, so
// every lookup gives back its key and logs the miss).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Framework/EnumText.h"
#include "game/Framework/RefBase.h"

namespace hexgame {

// The platform's language codes the game tells apart; other codes pass through as numbers.
enum class SystemLanguage : std::int32_t {
    Chinese = 6,
    English = 10,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

inline constexpr std::array<EnumEntry<SystemLanguage>, 4> kSystemLanguageEntries{{
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
}};
constexpr std::string_view EnumTypeName(SystemLanguage) {
    return "SystemLanguage";
}
constexpr std::span<const EnumEntry<SystemLanguage>> EnumEntries(SystemLanguage) {
    return kSystemLanguageEntries;
}

class RefLanguage : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefLanguage";

    static RefMap<std::string, RefLanguage> cacheMap;

    static SystemLanguage CurLang() { return curLang; }
    // Logs "Set Language :<name>", stores the language and posts LangChange.
    static void SetCurLang(SystemLanguage language);

    // The text of the key in the current language ("\n" written as backslash-n becomes a line
    // feed). An empty key gives empty text; a key without text gives the key itself, and a key
    // without a record also logs "error RefLanguage key:<key>" on the information channel.
    static std::string GetValue(std::string_view key);

    // GetValue(key) used as a format pattern ("{0}", "{1}", ...) for the values. A pattern that
    // does not fit the values is logged and shown unformatted.
    template <class... Values>
    static std::string GetValueParam(std::string_view key, const Values&... values) {
        const std::string pattern = GetValue(key);
        fmt::dynamic_format_arg_store<fmt::format_context> arguments;
        (arguments.push_back(values), ...);
        try {
            return fmt::vformat(pattern, arguments);
        } catch (const fmt::format_error& error) {
            hex::Log::Error("RefLanguage: pattern of \"{}\" does not fit its values: {}", key, error.what());
            return pattern;
        }
    }

    std::string_view GetFirstKeyName() const override { return "Key"; }
    std::string_view ClassName() const override { return kClassName; }
    void LoadByLine(const TableRow& row, int rowNumber) override;

    std::string Key;
    std::string CN;

  private:
    static bool IsChinese(SystemLanguage language);
    static std::string WithLineFeeds(std::string_view text);

    static SystemLanguage curLang;
};

}  // namespace hexgame
