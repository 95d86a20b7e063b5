#pragma once
// Writes a run's pointer events as a recording (see PointerRecording for the format): the header
// when it starts, then every event the game hears, a line each, flushed at once so a run that
// ends abruptly still leaves every event before the end.
#include <cstdint>
#include <ostream>

#include <glm/vec2.hpp>

#include "app/GameHost.h"

namespace hexapp {

class PointerRecorder {
  public:
    // Writes the header.
    PointerRecorder(std::ostream& out, std::uint64_t seed, float dt);
    // Stops listening to the game it is attached to.
    ~PointerRecorder();
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    // Listens to every pointer event of the game (its one pointer listener). The game must
    // outlive the recorder, which stops listening when it goes.
    void Attach(GameHost& game);
    void Write(long frame, GameHost::PointerKind kind, int pointerId, glm::vec2 bottomLeft);

    // The run ended normally at this frame count: a replay runs exactly as far.
    void Finish(long frame);

    long eventCount() const { return eventCount_; }

  private:
    std::ostream& out_;
    GameHost* game_ = nullptr;
    long eventCount_ = 0;
};

}  // namespace hexapp
