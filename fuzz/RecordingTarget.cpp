/*
 * Reads the input as a pointer recording, checks the limits on its values, then writes it out,
 * reads that text back and writes it again. The two written texts must be equal.
 */
#include <cmath>
#include <sstream>
#include <string>

#include "app/driver/PointerRecording.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace hexfuzz {
namespace {

using hexapp::PointerRecording;

// What a replay relies on once a recording has been read.
void CheckBounds(const PointerRecording& recording) {
    // A NaN dt fails this too, as its comparisons are false.
    Require(recording.dt > 0.0f && recording.dt <= 1.0f, "a recording's dt is out of range");
    // Starting at 0 also rules out a negative first frame. Events may share a frame: 3, 3, 5
    // passes, while 5, 3 aborts.
    long previous = 0;
    for (const PointerRecording::Event& event : recording.events) {
        Require(event.frame >= previous && event.frame <= PointerRecording::kMaxFrame,
                "a recording's frames go back or too far");
        Require(event.pointerId >= 0 && event.pointerId <= PointerRecording::kMaxPointerId,
                "a recording's pointer id is out of range");
        for (const float coordinate : {event.position.x, event.position.y}) {
            Require(std::isfinite(coordinate) && std::fabs(coordinate) <= PointerRecording::kMaxCoordinate,
                    "a recording's point is out of range");
        }
        previous = event.frame;
    }
    // The end is optional and may fall on the last event's frame; without events it only has to be
    // 0 or more.
    if (recording.end) Require(*recording.end >= previous, "a recording ends before its last event");
}

// Builds the text in the order header, events, end, with the end line only if the recording has
// one.
std::string Written(const PointerRecording& recording) {
    std::string text = PointerRecording::HeaderLine(recording.seed, recording.dt) + "\n";
    for (const PointerRecording::Event& event : recording.events)
        text += PointerRecording::EventLine(event) + "\n";
    if (recording.end) text += PointerRecording::EndLine(*recording.end) + "\n";
    return text;
}

// Besides reading, holds the reader to its contract: the error text is empty exactly when it
// succeeds.
bool Read(const std::string& text, PointerRecording& recording) {
    std::istringstream in(text);
    std::string error;
    const bool ok = PointerRecording::Read(in, recording, error);
    Require(ok == error.empty(), "a recording's error does not match its outcome");
    return ok;
}

}  // namespace

int FuzzRecording(const std::uint8_t* data, std::size_t size) {
    PointerRecording recording;
    // A refused input is a normal outcome and ends the run.
    if (!Read(std::string(AsText(data, size)), recording)) return 0;
    CheckBounds(recording);
    // Written out and read again, a recording replays the very same events.
    const std::string written = Written(recording);
    PointerRecording again;
    Require(Read(written, again), "a written recording does not read back");
    Require(Written(again) == written, "a recording changed when written again");
    return 0;
}

}  // namespace hexfuzz
