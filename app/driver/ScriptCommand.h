#pragma once
// One line of a driver script, parsed: what to do and its arguments. Which fields a kind uses is
// listed beside it; the others keep their defaults.
#include <cstdint>
#include <string>

namespace hexapp {

struct ScriptCommand {
    enum class Kind {
        Frames,   // count
        Seconds,  // seconds
        Down,     // x, y: screen pixels, origin top left
        Move,     // x, y
        Up,
        Click,           // path
        AdRewarded,      // on
        AdInterstitial,  // on
        AdFinish,
        AdClose,
        AdFail,
        DebugSpawn,  // x, y: the offset from the head along world x and z
        DebugEat,
        DebugHitHead,     // amount: the damage
        DebugHitSegment,  // count: the segment index from 0; amount: the damage
        DebugGold,        // amount
        DebugEnergy,      // amount
        DebugShoot,       // path: "arrow", "laser" or "missile"
        Dump,
        Store,
        Quit,
        Exit,
    };

    Kind kind = Kind::Dump;
    long count = 0;
    float seconds = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t amount = 0;
    bool on = false;
    std::string path;
};

}  // namespace hexapp
