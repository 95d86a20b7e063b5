/*
 * Builds one mutable settings object on first use and shares it.
 */
#include "game/Framework/ProcessSettings.h"

namespace hexgame {

ProcessSettings& ProcessSettings::Current() {
    static ProcessSettings settings;
    return settings;
}

}  // namespace hexgame
