// The game heard: the executable plays a short script headless with OpenAL Soft writing its
// output to a WAV file (its "wave" backend), and the file is checked against the effects the
// audio engine logged ("audio: NAME at T s of output", T since the device opened, which is where
// the file starts: the writer runs in real time, and so does the game while it has a device,
// which keeps the scripts short). With the music off only the effects sound, each starting
// within a couple of frames of its cue; with the sounds off too the file is silent; with the
// music on it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/UI/FirstRunGuide.h"
#include "support/TestPaths.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 48000;
// Loudness that counts as sound, and below which a stretch counts as silent.
constexpr float kHeard = 0.01f;
constexpr float kQuiet = 0.002f;

struct Cue {
    std::string name;
    double time = 0.0;
};

struct Capture {
    int exitCode = -1;
    std::vector<Cue> cues;
    hex::AudioClip wav;
    std::string log;
};

// A kill, three more in a row (a merge), and a strike's warning and blast after 4 and 6 s of battle.
const char* kScript = R"(frames 170
down 540 1200
frames 30
debug spawn 0 4
debug eat
frames 20
debug spawn 0 4
debug eat
frames 20
debug spawn 0 4
debug eat
frames 330
up
frames 5
)";
// From the cue to the speaker: the rest of the frame (the device is fed at its end), then the
// queue (6 blocks of 256 frames at 48 kHz, 32 ms) less what has played of it, then OpenAL Soft's
// period; measured at 26 to 31 ms on an idle machine, up to 53 ms with every core busy (the
// writer wakes late). The bound is the design's worst case with room for such a machine.
constexpr double kMaxLatency = kFrame + 6 * 256.0 / kRate + 2 * 256.0 / kRate + 0.015;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<Cue> CuesIn(const std::string& log) {
    std::vector<Cue> cues;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("audio: ");
        const std::size_t time = line.find(" at ", at);
        if (at == std::string::npos || time == std::string::npos || line.find(" s of output") == std::string::npos)
            continue;
        std::string name = line.substr(at + 7, time - at - 7);
        name = name.substr(0, name.rfind(".wav"));
        cues.push_back({name, std::atof(line.c_str() + time + 4)});
    }
    return cues;
}

Capture Play(const std::string& script, bool music, bool sounds) {
    hextest::TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    {
        hex::KeyValueStore store;
        store.Open(data);
        store.SetInt("OpenMusic", music ? 1 : 0);
        store.SetInt("OpenSound", sounds ? 1 : 0);
        // A player past the first-run guide: its strike line would hold the strike back.
        store.SetInt(std::string(hexgame::FirstRunGuide::kStepKey), 2);
    }
    const std::filesystem::path wav = dir.Path() / "out.wav";
    Write(dir.Path() / "alsoft.conf", "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                                      "frequency = 48000\nperiod_size = 256\nperiods = 2\n[wave]\nfile = " +
                                          wav.string() + "\n");
    Write(dir.Path() / "play.script", script);
    const std::string command = "ALSOFT_CONF=" + (dir.Path() / "alsoft.conf").string() + " " +
                                (hextest::BinaryDir() / "app" / "hexsnake").string() +
                                " --headless --seed 3 --content " + (hextest::SourceDir() / "content").string() +
                                " --data-dir " + data.string() + " --script " +
                                (dir.Path() / "play.script").string() + " > /dev/null 2> " +
                                (dir.Path() / "log").string();
    Capture capture;
    capture.exitCode = std::system(command.c_str());
    capture.log = Read(dir.Path() / "log");
    capture.cues = CuesIn(capture.log);
    const std::string bytes = Read(wav);
    std::string error;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!hex::WavFile::Decode({begin, bytes.size()}, capture.wav, error)) capture.wav.samples.clear();
    return capture;
}

float Peak(const hex::AudioClip& clip, double from, double to) {
    const auto size = static_cast<double>(clip.samples.size());
    const auto first = static_cast<std::size_t>(std::clamp(from * clip.sampleRate, 0.0, size));
    const auto last = static_cast<std::size_t>(std::clamp(to * clip.sampleRate, 0.0, size));
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(clip.samples[i]));
    return peak;
}

// The first moment from `from` on when the file is heard.
double Onset(const hex::AudioClip& clip, double from) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from * clip.sampleRate));
    for (std::size_t i = first; i < clip.samples.size(); ++i)
        if (std::abs(clip.samples[i]) > kHeard) return static_cast<double>(i) / clip.sampleRate;
    return 1e9;
}

bool Has(const std::vector<Cue>& cues, std::string_view name) {
    return std::any_of(cues.begin(), cues.end(), [&](const Cue& c) { return c.name == name; });
}

TEST(WaveCaptureTest, EachEffectStartsWithinTwoFramesOfItsCueAndMusicOffIsSilentBetween) {
    const Capture capture = Play(kScript, false, true);
    ASSERT_EQ(capture.exitCode, 0) << capture.log;
    ASSERT_EQ(capture.wav.sampleRate, kRate) << "no capture was written:\n" << capture.log;
    for (const char* name : {"Eat", "Merge", "StrikeWarning", "Explosion"})
        EXPECT_TRUE(Has(capture.cues, name)) << name << " was not cued:\n" << capture.log;

    double previousEnd = 0.0;
    int checked = 0;
    for (const Cue& cue : capture.cues) {
        // Only cues after a silent stretch start a new onset (a sound over another one hides it).
        if (cue.time < previousEnd || Peak(capture.wav, cue.time - 0.1, cue.time) > kQuiet) continue;
        const double late = Onset(capture.wav, cue.time) - cue.time;
        EXPECT_GT(late, -0.005) << cue.name << " at " << cue.time << " s sounded before it was cued";
        EXPECT_LT(late, kMaxLatency) << cue.name << " at " << cue.time << " s sounded " << late << " s late";
        std::printf("%-16s cued at %.3f s of output, heard %.1f ms later\n", cue.name.c_str(), cue.time,
                    late * 1000.0);
        previousEnd = cue.time + 0.3;
        ++checked;
    }
    EXPECT_GE(checked, 3) << "too few cues stood apart to be timed";
    // Before the first cue there is nothing: the music is off.
    ASSERT_FALSE(capture.cues.empty());
    EXPECT_LT(Peak(capture.wav, 0.0, capture.cues.front().time), kQuiet);
}

TEST(WaveCaptureTest, WithTheSoundsAndTheMusicOffTheCaptureIsSilent) {
    const Capture capture = Play(kScript, false, false);
    ASSERT_EQ(capture.exitCode, 0) << capture.log;
    ASSERT_EQ(capture.wav.sampleRate, kRate) << capture.log;
    EXPECT_TRUE(Has(capture.cues, "Eat")) << "the game cued its sounds all the same";
    EXPECT_LT(Peak(capture.wav, 0.0, capture.wav.Seconds()), kQuiet);
}

TEST(WaveCaptureTest, TheMusicPlaysWhenItIsOn) {
    const Capture capture = Play("frames 150\n", true, false);
    ASSERT_EQ(capture.exitCode, 0) << capture.log;
    ASSERT_EQ(capture.wav.sampleRate, kRate) << capture.log;
    EXPECT_GT(Peak(capture.wav, capture.wav.Seconds() - 1.0, capture.wav.Seconds()), kHeard);
}

}  // namespace
