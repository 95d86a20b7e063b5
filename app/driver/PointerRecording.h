#pragma once
// A recording of a run's pointer events, as JSON lines: first the header
//   {"seed":N,"dt":S,"version":1}
// then one line per event, in the order the game heard them:
//   {"frame":F,"kind":"down|move|up","id":I,"x":X,"y":Y}
// and, when the recorded run ended normally, a last line {"end":F} with the frame count it ended at.
// F is the frame the event was queued in (it reaches the game at that frame's start); X and Y
// are screen pixels with the origin bottom-left, written exactly, so a replay feeds the very
// same values.
//
// A recording is data from outside: Read checks every line and names the first wrong one.
// Nothing in it is ever taken as a path or a command.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/GameHost.h"

namespace hexapp {

class PointerRecording {
  public:
    static constexpr int kVersion = 1;
    // Bounds that keep a damaged or hostile file from asking for days of frames or absurd values.
    static constexpr long kMaxFrame = 100'000'000;
    static constexpr int kMaxPointerId = 1 << 16;
    static constexpr float kMaxCoordinate = 1.0e6f;

    struct Event {
        long frame = 0;
        GameHost::PointerKind kind = GameHost::PointerKind::Down;
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };

    std::uint64_t seed = 0;
    float dt = 1.0f / 60.0f;
    std::vector<Event> events;
    // The frame count the recorded run ended at, when it said so.
    std::optional<long> end;

    // The whole recording; false with "line N: why" at the first line that is wrong (the
    // recording is then left as far as it was read). Blank lines are skipped.
    static bool Read(std::istream& in, PointerRecording& recording, std::string& error);

    static std::string HeaderLine(std::uint64_t seed, float dt);
    static std::string EventLine(const Event& event);
    static std::string EndLine(long frame);
    static const char* KindName(GameHost::PointerKind kind);
};

}  // namespace hexapp
