#include "engine/resource/JsonReader.h"

#include <fmt/format.h>

namespace hex {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool WithinJsonDepth(std::string_view text, std::string& problem) {
    if (JsonNestingDepth(text) <= kMaxJsonDepth) return true;
    problem = fmt::format("JSON nested deeper than {} levels", kMaxJsonDepth);
    return false;
}

bool ReadJson(std::string_view text, nlohmann::json& out, std::string& problem) {
    if (!WithinJsonDepth(text, problem)) return false;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        problem = fmt::format("JSON syntax error at byte {}: {}", e.byte, e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double's range is not a syntax error but out_of_range.
        problem = fmt::format("unreadable JSON: {}", e.what());
    }
    return false;
}

}  // namespace hex
