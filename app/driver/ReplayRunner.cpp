/*
 * Replays a recording by stepping the game to an end frame, sending events just before the step of
 * their frame, then writing one dump line.
 */
#include "app/driver/ReplayRunner.h"

#include <ostream>

#include "app/GameHost.h"
#include "app/driver/ErrorCounter.h"
#include "app/driver/StateDump.h"

namespace hexapp {

ReplayRunner::ReplayRunner(GameHost& game, std::ostream& out, const ErrorCounter& errors)
    : game_(game), out_(out), errors_(errors) {}

int ReplayRunner::Run(const PointerRecording& recording, std::ostream& diagnostics) {
    const auto& events = recording.events;
    // Events are matched by equal frame numbers below, so one from an earlier frame would never
    // match and would hold back all those after it.
    if (!events.empty() && events.front().frame < game_.frame()) {
        diagnostics << "replay: the game is at frame " << game_.frame()
                    << ", past the recording's first event (frame " << events.front().frame << ")"
                    << std::endl;
        return 1;
    }
    // As far as the recorded run went; an abruptly ended one settles a moment after its last event.
    const long end = recording.end ? *recording.end
                                   : (events.empty() ? game_.frame() : events.back().frame) + kSettleFrames;
    auto next = events.begin();
    // Without an end line, a last event at frame 200 makes the run stop at frame 260.
    while (game_.frame() < end) {
        for (; next != events.end() && next->frame == game_.frame(); ++next)
            game_.Pointer(next->kind, next->pointerId, next->position);
        game_.Frame(recording.dt);
    }
    out_ << StateDump::Line(game_, errors_.count()) << '\n';
    out_.flush();
    return 0;
}

}  // namespace hexapp
