#pragma once
// Process-wide settings the entry component fixes at start-up and the platform layer applies
// when it opens the window (screen sleep, swap interval). Kept free of any engine type so the
// platform code can read it without knowing the game.
#include <string>

namespace hexgame {

struct ProcessSettings {
    // Culture for number parsing and formatting; empty until start-up fixes it.
    std::string culture;
    std::string uiCulture;
    // The screen never dims or sleeps while the game runs.
    bool screenNeverSleeps = false;
    // Display refreshes per presented frame; 0 leaves the platform's default.
    int vSyncCount = 0;

    static ProcessSettings& Current();
};

}  // namespace hexgame
