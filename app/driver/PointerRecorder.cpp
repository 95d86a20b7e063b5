/*
 * Turns a game's pointer events into lines of text: construction writes the header, Attach routes
 * the game's events to Write, and Finish adds the end line.
 */
#include "app/driver/PointerRecorder.h"

#include "app/driver/PointerRecording.h"

namespace hexapp {

PointerRecorder::PointerRecorder(std::ostream& out, std::uint64_t seed, float dt) : out_(out) {
    out_ << PointerRecording::HeaderLine(seed, dt) << std::endl;
}

PointerRecorder::~PointerRecorder() {
    // The listener captures this, so the game must drop it before the recorder goes.
    if (game_) game_->SetPointerListener({});
}

void PointerRecorder::Attach(GameHost& game) {
    // Moving to another game silences the earlier one, so a single game feeds the stream.
    if (game_) game_->SetPointerListener({});
    game_ = &game;
    game.SetPointerListener([this](long frame, GameHost::PointerKind kind, int pointerId,
                                   glm::vec2 position) { Write(frame, kind, pointerId, position); });
}

void PointerRecorder::Write(long frame, GameHost::PointerKind kind, int pointerId, glm::vec2 bottomLeft) {
    out_ << PointerRecording::EventLine({frame, kind, pointerId, bottomLeft}) << std::endl;
    ++eventCount_;
}

void PointerRecorder::Finish(long frame) {
    out_ << PointerRecording::EndLine(frame) << std::endl;
}

}  // namespace hexapp
