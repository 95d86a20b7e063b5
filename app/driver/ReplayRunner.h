#pragma once
// Plays a recording back on a game: every event goes in through GameHost::Pointer at the frame
// it was recorded in, the game runs to the recorded run's end (kSettleFrames past the last event
// when the recording has no end line), and the state is printed as one dump line. The replay
// ends in the recorded state when the game starts as the recorded one did: under the
// recording's seed (hex::Random::Seed before GameHost::Start), stepped with its dt, on a store
// holding what the recorded run's store held at its start (an empty one for a
// recording of a first start), with the same content and advertisement settings.
#include <iosfwd>

#include "app/driver/PointerRecording.h"

namespace hexapp {

class ErrorCounter;
class GameHost;

class ReplayRunner {
  public:
    static constexpr long kSettleFrames = 60;

    ReplayRunner(GameHost& game, std::ostream& out, const ErrorCounter& errors);

    // 0 with the dump line written to out; 1 (with the reason in diagnostics) when the game has
    // already run past the recording's first event.
    int Run(const PointerRecording& recording, std::ostream& diagnostics);

  private:
    GameHost& game_;
    std::ostream& out_;
    const ErrorCounter& errors_;
};

}  // namespace hexapp
