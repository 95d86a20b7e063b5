#pragma once
// How an autopilot plays. The careful one (the default) steers at the nearest enemy anywhere, away
// from every falling bomb, and takes the first card. A newcomer plays as a first-time player
// would: it chases only enemies it can see on the screen, notices a falling bomb late or not at
// all, and takes a card and buys shop items at random.
#include <optional>
#include <string_view>

namespace hexapp {

enum class AutopilotStyle { Careful, Newcomer };

inline std::string_view AutopilotStyleName(AutopilotStyle style) {
    return style == AutopilotStyle::Newcomer ? "newcomer" : "careful";
}

// "careful" or "newcomer"; none for anything else.
inline std::optional<AutopilotStyle> ParseAutopilotStyle(std::string_view text) {
    if (text == "careful") return AutopilotStyle::Careful;
    if (text == "newcomer") return AutopilotStyle::Newcomer;
    return std::nullopt;
}

}  // namespace hexapp
