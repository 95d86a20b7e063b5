/*
 * Turns JSON text or single key/value pairs into SDKSettings values through three constant tables,
 * one per value type, that pair a key with a pointer to the member it sets. FromJson starts from
 * the defaults and hands the members of the document to ReadMember one at a time, so a bad value
 * costs only its own setting. Set takes the same route for a value given as text, and IsKey merely
 * asks the tables. The lookups try seconds, then texts, then flags, and stop at the first table
 * that knows the key.
 */
#include "game/Services/SDKSettings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resource/JsonValue.h"
#include "game/Framework/TextParse.h"
#include "engine/resource/JsonReader.h"

namespace hexgame {
namespace {

// Seconds: finite and not negative.
struct SecondsField {
    std::string_view name;
    // A pointer to member, so one piece of code can write whichever float the matching row names.
    float SDKSettings::*member;
};
struct TextField {
    std::string_view name;
    std::string SDKSettings::*member;
    // When true, ReadMember reports a refused value without quoting it.
    bool secret;
};
struct FlagField {
    std::string_view name;
    bool SDKSettings::*member;
};

// A row here is what makes a key known to FromJson, Set and IsKey alike; a member without a row
// can be reached by none of them.
constexpr std::array kSecondsFields{
    SecondsField{"interstitialIntervalTime", &SDKSettings::interstitialIntervalTime},
    SecondsField{"adCountdownSeconds", &SDKSettings::adCountdownSeconds},
    SecondsField{"adReloadSeconds", &SDKSettings::adReloadSeconds},
};
constexpr std::array kTextFields{
    TextField{"rewardedAdUnitId", &SDKSettings::rewardedAdUnitId, false},
    TextField{"interstitialAdUnitId", &SDKSettings::interstitialAdUnitId, false},
    TextField{"analyticsGameKey", &SDKSettings::analyticsGameKey, false},
    TextField{"analyticsSecretKey", &SDKSettings::analyticsSecretKey, true},
};
constexpr std::array kFlagFields{
    FlagField{"rewardedLoaded", &SDKSettings::rewardedLoaded},
    FlagField{"interstitialLoaded", &SDKSettings::interstitialLoaded},
};

// Linear search by exact, case-sensitive name. The result points into a constant table and so
// stays valid; null means the key is not in this table.
template <class Field, std::size_t N>
const Field* FindField(const std::array<Field, N>& fields, std::string_view key) {
    for (const Field& field : fields) {
        if (field.name == key) return &field;
    }
    return nullptr;
}

// The finite test also turns away NaN and infinity; zero is accepted.
bool IsSeconds(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

// "1" and "0" are settled before ParseBool sees the text, so " 1 " gives true after trimming.
// Empty when the text is no flag at all.
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string_view trimmed = TextParse::TrimWhite(text);
    if (trimmed == "1") return true;
    if (trimmed == "0") return false;
    return TextParse::ParseBool(trimmed);
}

// One member of the settings document; an unknown key or a refused value is logged and changes
// nothing.
void ReadMember(SDKSettings& settings, const std::string& key, const nlohmann::json& value,
                std::string_view source) {
    if (const SecondsField* field = FindField(kSecondsFields, key)) {
        float seconds = 0.0f;
        if (hex::ReadJsonValue(value, seconds) && IsSeconds(seconds)) {
            settings.*field->member = seconds;
        } else {
            // The member has not been written at this point, so the value printed as the one in
            // use is the default.
            hex::Log::Error("{}: {} is {}, expected a number of seconds of at least 0; using {}", source, key,
                            hex::JsonExcerpt(value), settings.*field->member);
        }
        return;
    }
    if (const TextField* field = FindField(kTextFields, key)) {
        std::string text;
        if (hex::ReadJsonValue(value, text)) {
            settings.*field->member = std::move(text);
        } else if (field->secret) {
            hex::Log::Error("{}: {} is not a text; it stays unset", source, key);
        } else {
            hex::Log::Error("{}: {} is {}, expected a text; using \"{}\"", source, key,
                            hex::JsonExcerpt(value), settings.*field->member);
        }
        return;
    }
    if (const FlagField* field = FindField(kFlagFields, key)) {
        bool flag = false;
        if (hex::ReadJsonValue(value, flag)) {
            settings.*field->member = flag;
        } else {
            hex::Log::Error("{}: {} is {}, expected true or false; using {}", source, key,
                            hex::JsonExcerpt(value), settings.*field->member);
        }
        return;
    }
    hex::Log::Warning("{}: unknown setting {} is ignored", source, key);
}

}  // namespace

SDKSettings SDKSettings::FromJson(std::string_view text, std::string_view source) {
    SDKSettings settings;
    // Nesting is checked on the raw text first, so a document that is too deep never reaches the
    // parser.
    if (std::string problem; !hex::WithinJsonDepth(text, problem)) {
        hex::Log::Error("{}: the SDK settings are refused ({}); using the defaults", source, problem);
        return settings;
    }
    // The last argument switches exceptions off: malformed text yields a discarded value, which
    // the next test catches together with arrays and bare values.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        hex::Log::Error("{}: the SDK settings are not a JSON object; using the defaults", source);
        return settings;
    }
    for (const auto& member : document.items())
        ReadMember(settings, member.key(), member.value(), source);
    return settings;
}

bool SDKSettings::Set(std::string_view key, std::string_view value) {
    if (const SecondsField* field = FindField(kSecondsFields, key)) {
        const std::optional<float> seconds = TextParse::ParseFloat(value);
        if (!seconds || !IsSeconds(*seconds)) {
            hex::Log::Error("SDK setting {}: \"{}\" is not a number of seconds of at least 0", key, value);
            return false;
        }
        // The member is written only after the parse and the range check have passed, which is
        // what keeps the old value on failure.
        this->*field->member = *seconds;
        return true;
    }
    if (const TextField* field = FindField(kTextFields, key)) {
        // Any text is accepted here, the empty one included, so this branch cannot fail.
        this->*field->member = std::string(value);
        return true;
    }
    if (const FlagField* field = FindField(kFlagFields, key)) {
        const std::optional<bool> flag = ParseFlag(value);
        if (!flag) {
            hex::Log::Error("SDK setting {}: \"{}\" is not true, false, 1 or 0", key, value);
            return false;
        }
        this->*field->member = *flag;
        return true;
    }
    // The value is not echoed: a misspelt key may well be the secret one.
    hex::Log::Error("SDK setting {} is unknown; its value is ignored", key);
    return false;
}

bool SDKSettings::IsKey(std::string_view key) {
    return FindField(kSecondsFields, key) || FindField(kTextFields, key) || FindField(kFlagFields, key);
}

}  // namespace hexgame
