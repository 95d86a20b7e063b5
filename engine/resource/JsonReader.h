#pragma once
// Every JSON text the game reads (content, recordings, stored lists) goes through here: parsed
// without exceptions, and refused before parsing when arrays and objects nest deeper than
// kMaxJsonDepth, so hostile text (60,000 brackets) cannot exhaust the stack in the parser or in
// whatever walks the value afterwards. The game's own files nest a few dozen levels at most.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hex {

constexpr int kMaxJsonDepth = 256;

// The deepest nesting of arrays and objects in the text (brackets inside strings do not count);
// the scan stops once it passes `limit`, returning limit + 1.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// False with `problem` set ("JSON nested deeper than 256 levels") for text too deep to parse.
bool WithinJsonDepth(std::string_view text, std::string& problem);

// False with `problem` set ("JSON syntax error at byte 12: ...", "unreadable JSON: ...", "JSON
// nested deeper than 256 levels") when the text is no JSON the game accepts.
bool ReadJson(std::string_view text, nlohmann::json& out, std::string& problem);

}  // namespace hex
