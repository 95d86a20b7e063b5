#pragma once
// Every JSON text the game reads (content, recordings, stored lists) goes through here: parsed
// without exceptions, and refused before parsing when arrays and objects nest deeper than
// kMaxJsonDepth, so hostile text (60,000 brackets) cannot exhaust the stack in the parser or in
// whatever walks the value afterwards. The game's own files nest a few dozen levels at most.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hex {

constexpr int kMaxJsonDepth = 256;

// One pass over the text's structure, strings skipped: every '[', '{', ']', '}' and ',' outside a
// string goes to onMark(char), which returns false to stop the scan; every closed string's length
// (the bytes between its quotes, escapes as written) goes to onString(std::size_t).
template <class OnMark, class OnString>
void ScanJsonStructure(std::string_view text, OnMark onMark, OnString onString) {
    bool inString = false;
    bool escaped = false;
    std::size_t stringLength = 0;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                onString(stringLength);
                continue;
            }
            ++stringLength;
            continue;
        }
        if (c == '"') {
            inString = true;
            stringLength = 0;
        } else if (c == '[' || c == '{' || c == ']' || c == '}' || c == ',') {
            if (!onMark(c)) return;
        }
    }
}

// The deepest nesting of arrays and objects in the text (brackets inside strings do not count);
// the scan stops once it passes `limit`, returning limit + 1.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// False with `problem` set ("JSON nested deeper than 256 levels") for text too deep to parse.
bool WithinJsonDepth(std::string_view text, std::string& problem);

// False with `problem` set ("JSON syntax error at byte 12: ...", "unreadable JSON: ...", "JSON
// nested deeper than 256 levels") when the text is no JSON the game accepts.
bool ReadJson(std::string_view text, nlohmann::json& out, std::string& problem);

}  // namespace hex
