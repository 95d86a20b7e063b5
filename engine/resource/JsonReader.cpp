/*
 * Measures nesting with a flat scan before the parser sees the text, and turns the parser's own
 * exceptions into a false result with a message.
 */
#include "engine/resource/JsonReader.h"

#include <fmt/format.h>

namespace hex {

// For "[[1],[2]]" depth runs 1, 2, 1, 2, 1, 0, so the result is 2.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    const auto onMark = [&](char c) {
        if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, so it cannot offset later openers; the parser
            // reports the mismatch.
            --depth;
        }
        return true;
    };
    ScanJsonStructure(text, onMark, [](std::size_t) {});
    return deepest > limit ? limit + 1 : deepest;
}

bool WithinJsonDepth(std::string_view text, std::string& problem) {
    if (JsonNestingDepth(text) <= kMaxJsonDepth) return true;
    problem = fmt::format("JSON nested deeper than {} levels", kMaxJsonDepth);
    return false;
}

bool ReadJson(std::string_view text, nlohmann::json& out, std::string& problem) {
    if (!WithinJsonDepth(text, problem)) return false;
    try {
        // The assignment happens only after a complete parse, so a failure leaves out unchanged.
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
