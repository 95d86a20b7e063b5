#pragma once
// A text resource: its name (the last segment of its path, "card" for "refdata/card") and text.
#include <string>

namespace hexgame {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace hexgame
