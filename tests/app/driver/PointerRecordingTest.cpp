// Recordings: every value comes back exactly, every malformed line is named with its number, and
// a scripted run's recording replayed on an empty store ends where the run ended.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DriverFixture.h"
#include "app/driver/PointerRecorder.h"
#include "app/driver/PointerRecording.h"
#include "app/driver/ReplayRunner.h"

namespace hexapp::drivertest {
namespace {

using Kind = GameHost::PointerKind;
using nlohmann::json;

// The exact text the recorder writes for seed 7 and a step of 1.0f / 60.0f; the long dt is that
// float written out as a double. It also serves as the good first line in front of the malformed
// events below.
constexpr const char* kHeader = R"({"seed":7,"dt":0.01666666753590107,"version":1})";

TEST(DriverPointerRecordingTest, WrittenValuesReadBackExactly) {
    std::ostringstream file;
    {
        // The seed is the largest 64-bit unsigned value, which would not survive a detour through
        // a double or a signed integer. Finish is not called, so this also shows that a recording
        // without an end line can be read.
        PointerRecorder recorder(file, 18446744073709551615ull, 1.0f / 60.0f);
        recorder.Write(0, Kind::Down, 1, {540.0f, 899.7f});
        // Neither 0.1f nor -3.0e-7f is a short decimal exactly, so a writer that rounded to a few
        // digits would fail the equality checks below. This event shares frame 0 with the one
        // before it, which the reader must allow.
        recorder.Write(0, Kind::Move, 1, {0.1f, -3.0e-7f});
        recorder.Write(12, Kind::Up, 2, {1079.999f, 1919.5f});
        EXPECT_EQ(recorder.eventCount(), 3);
    }
    std::istringstream in(file.str());
    PointerRecording recording;
    std::string error;
    ASSERT_TRUE(PointerRecording::Read(in, recording, error)) << error << "\n" << file.str();
    EXPECT_EQ(recording.seed, 18446744073709551615ull);
    EXPECT_EQ(recording.dt, 1.0f / 60.0f);
    ASSERT_EQ(recording.events.size(), 3u);
    EXPECT_EQ(recording.events[0].kind, Kind::Down);
    // glm compares vectors with plain equality, so no tolerance hides a lost digit.
    EXPECT_EQ(recording.events[0].position, glm::vec2(540.0f, 899.7f));
    EXPECT_EQ(recording.events[1].kind, Kind::Move);
    EXPECT_EQ(recording.events[1].position, glm::vec2(0.1f, -3.0e-7f));
    EXPECT_EQ(recording.events[2].frame, 12);
    EXPECT_EQ(recording.events[2].kind, Kind::Up);
    EXPECT_EQ(recording.events[2].pointerId, 2);
    EXPECT_EQ(recording.events[2].position, glm::vec2(1079.999f, 1919.5f));
}

TEST(DriverPointerRecordingTest, TheFileReadsAsWrittenLineByLine) {
    std::ostringstream file;
    PointerRecorder recorder(file, 7, 1.0f / 60.0f);
    recorder.Write(3, Kind::Down, 1, {540.0f, 900.0f});
    // The text is compared while the recorder is still alive: the header and the event have
    // reached the stream without Finish. Whole coordinates keep their ".0".
    EXPECT_EQ(file.str(),
              std::string(kHeader) + "\n" + R"({"frame":3,"kind":"down","id":1,"x":540.0,"y":900.0})" + "\n");
}

TEST(DriverPointerRecordingTest, EveryMalformedLineIsNamedWithItsNumber) {
    const std::string header = std::string(kHeader) + "\n";
    // A good event on frame 4 that ends its own line. Cases that add another "\n" after it put a
    // blank line in the file.
    const std::string event = R"({"frame":4,"kind":"down","id":1,"x":1,"y":2})"
                              "\n";
    struct Case {
        std::string file;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: the header {\"seed\":N,\"dt\":S,\"version\":1} is missing"},
        {"\n\n", "line 3: the header {\"seed\":N,\"dt\":S,\"version\":1} is missing"},
        {"seed 7\n", "line 1: not a JSON object"},
        {"[7, 0.01, 1]\n", "line 1: not a JSON object"},
        {R"({"seed":7,"dt":0.01})", "line 1: missing field \"version\""},
        {R"({"seed":7,"dt":0.01,"version":2})", "line 1: version 2 is not known here (only 1)"},
        {R"({"seed":7,"dt":0.01,"version":"1"})", "line 1: version must be a whole number from 0 to 1000000"},
        {R"({"seed":-7,"dt":0.01,"version":1})", "line 1: seed must be a whole number >= 0"},
        {R"({"seed":7.5,"dt":0.01,"version":1})", "line 1: seed must be a whole number >= 0"},
        {R"({"seed":7,"dt":0,"version":1})", "line 1: dt must be above 0"},
        {R"({"seed":7,"dt":2,"version":1})", "line 1: dt must be a finite number within 1"},
        {R"({"seed":7,"dt":"fast","version":1})", "line 1: dt must be a finite number within 1"},
        {R"({"seed":7,"dt":0.01,"version":1,"script":"/etc/passwd"})", "line 1: unknown field \"script\""},
        {header + R"({"frame":4,"kind":"down","id":1,"x":1})", "line 2: missing field \"y\""},
        {header + R"({"frame":-1,"kind":"down","id":1,"x":1,"y":2})",
         "line 2: frame must be a whole number from 0 to 100000000"},
        {header + R"({"frame":1.5,"kind":"down","id":1,"x":1,"y":2})",
         "line 2: frame must be a whole number from 0 to 100000000"},
        {header + R"({"frame":100000001,"kind":"down","id":1,"x":1,"y":2})",
         "line 2: frame must be a whole number from 0 to 100000000"},
        {header + R"({"frame":4,"kind":"tap","id":1,"x":1,"y":2})",
         "line 2: kind must be \"down\", \"move\" or \"up\""},
        {header + R"({"frame":4,"kind":1,"id":1,"x":1,"y":2})",
         "line 2: kind must be \"down\", \"move\" or \"up\""},
        {header + R"({"frame":4,"kind":"up","id":-1,"x":1,"y":2})",
         "line 2: id must be a whole number from 0 to 65536"},
        {header + R"({"frame":4,"kind":"up","id":1,"x":"1","y":2})",
         "line 2: x must be a finite number within 1000000"},
        {header + R"({"frame":4,"kind":"up","id":1,"x":1,"y":1e300})",
         "line 2: y must be a finite number within 1000000"},
        {header + R"({"frame":4,"kind":"up","id":1,"x":1,"y":2,"extra":0})",
         "line 2: unknown field \"extra\""},
        {header + R"({"frame":4,"kind":"up","id":1,"x":1,)", "line 2: not a JSON object"},
        {header + event + "\n" + R"({"frame":3,"kind":"up","id":1,"x":1,"y":2})",
         "line 4: frame 3 comes before frame 4 of the line above"},
        {header + event + "\n" + R"({"end":3})", "line 4: end must be a whole number from 4 to 100000000"},
        {header + R"({"end":9})" + "\n" + event, "line 3: nothing may follow the end line"},
        {header + std::string(60000, '[') + std::string(60000, ']'), "line 2: JSON nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        PointerRecording recording;
        std::string error;
        EXPECT_FALSE(PointerRecording::Read(in, recording, error)) << c.file;
        // The whole message is compared, so a change to the reader's wording or to one of its
        // limits has to be made here as well.
        EXPECT_EQ(error, c.error) << c.file;
    }
}

class DriverReplayTest : public DriverFixture {};

TEST_F(DriverReplayTest, AReplayOfARecordedRunOnAnEmptyStoreEndsInTheRecordedState) {
    StartOnEmptyStore();
    std::ostringstream file;
    json end;
    {
        // The seed and step are those the game was started with and is run at; the recorder is
        // told them and writes them in the header.
        PointerRecorder recorder(file, kSeed, kFrame);
        // Attached before the script starts, so that the click on SKIP is recorded too. Without it
        // the replay would stay on the guide.
        recorder.Attach(*game);
        const ScriptRun recorded = RunScript(std::string(kPassTheOpening) +
                                             "down 540 1020\n"
                                             "frames 1\n"
                                             "move 840 1020\n"
                                             "seconds 3\n"
                                             "move 540 700\n"
                                             "seconds 4\n"
                                             "up\n"
                                             "seconds 1\n"
                                             "down 300 900\n"
                                             "frames 1\n"
                                             "move 200 1200\n"
                                             "seconds 6\n"
                                             "up\n"
                                             "frames 60\n"
                                             "dump\n");
        ASSERT_EQ(recorded.code, 0) << recorded.diagnostics;
        // The click counts as two events, a down and an up. The finger adds down, move, move, up,
        // then down, move, up.
        EXPECT_EQ(recorder.eventCount(), 9);  // the guide's SKIP, then seven of the finger
        // Writes the end line with the frame the game has reached. The last event comes 60 frames
        // before the end of the script, and without this line the replay could not know to play
        // them.
        recorder.Finish(game->frame());
        // The dump is the script's last output line. It is kept outside the block, which closes so
        // that the recorder is gone before the next start ends the game it was attached to.
        end = recorded.Last();
    }

    // A new empty store, the same seed and clocks from zero: with any of these different, the same
    // pointer events could lead to another state.
    StartOnEmptyStore();
    std::istringstream in(file.str());
    PointerRecording recording;
    std::string error;
    ASSERT_TRUE(PointerRecording::Read(in, recording, error)) << error;
    std::ostringstream out;
    std::ostringstream diagnostics;
    // The start above made a new ErrorCounter, so the replay does not see errors counted during
    // the recorded run.
    ASSERT_EQ(ReplayRunner(*game, out, *errors).Run(recording, diagnostics), 0) << diagnostics.str();
    // Parsing the whole output as one value also checks that the replay prints a single JSON
    // document.
    const json replayed = json::parse(out.str());

    // Two runs in which nothing moved would be equal as well, so the comparison below means little
    // without this check.
    EXPECT_NE(end["head"]["x"], 0.0) << "the recorded run went somewhere";
    EXPECT_EQ(recording.end, end["frame"].get<long>());
    EXPECT_EQ(replayed, end) << "the whole state, frame and time included";
}

TEST_F(DriverReplayTest, AGameAlreadyPastTheFirstEventIsRefused) {
    StartOnEmptyStore();
    // Takes the game to frame 5, so an event meant for frame 2 can no longer be delivered in its
    // place.
    Frames(5);
    PointerRecording recording;
    // The recording is built by hand and does not pass through Read, so the refusal tested here is
    // the runner's own.
    recording.events.push_back({2, Kind::Down, 1, {1.0f, 1.0f}});
    std::ostringstream out;
    std::ostringstream diagnostics;
    EXPECT_EQ(ReplayRunner(*game, out, *errors).Run(recording, diagnostics), 1);
    EXPECT_EQ(diagnostics.str(),
              "replay: the game is at frame 5, past the recording's first event (frame 2)\n");
    // A refused replay prints no state, so a reader of the output cannot mistake it for a finished
    // one.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace hexapp::drivertest
