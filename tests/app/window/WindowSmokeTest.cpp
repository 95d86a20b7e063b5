// The game in a real window on a virtual X display, played as a person would: a press low in the
// middle, a drag up, a release (or none), then the window closed through the window manager's
// protocol. The game must exit 0 with the run stored, and its recording must hold the touch as
// the window delivered it (framebuffer pixels, origin bottom-left, the mouse's pointer id).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "VirtualDisplay.h"
#include "app/driver/PointerRecording.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestPaths.h"

namespace hexapp::windowtest {
namespace {

using nlohmann::json;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return last;
}

// What the store says of the run: whether one is stored and where the head was.
struct StoredRun {
    int stored = 0;
    float headX = 0.0f;
    float headZ = 0.0f;
};

float FirstOf(const std::string& list) {
    const json parsed = json::parse(list, nullptr, false);
    if (!parsed.is_object() || !parsed["target"].is_array() || parsed["target"].empty()) return 0.0f;
    return parsed["target"][0].get<float>();
}

StoredRun ReadStoredRun(const std::filesystem::path& data) {
    hex::KeyValueStore store;
    store.Open(data);
    return {store.GetInt("HASLocalData"), FirstOf(store.GetString("Inputs_X")),
            FirstOf(store.GetString("Inputs_Z"))};
}

class WindowSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!VirtualDisplay::Available())
            GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }

    std::string Game() const { return (hextest::BinaryDir() / "app" / "hexsnake").string(); }
    std::string Content() const { return (hextest::SourceDir() / "content").string(); }

    // A stored run to resume: the first start's opening, a touch, a steer and a lift, headless.
    void StoreARun(const hextest::TempDir& data) {
        ChildProcess prepare;
        std::string error;
        const std::string script =
            (hextest::SourceDir() / "tests/scenarios/first_touch_and_pause.script").string();
        ASSERT_TRUE(prepare.Start({Game(), "--headless", "--seed", "1", "--content", Content(), "--data-dir",
                                   data.Path().string(), "--script", script},
                                  {}, data.Path() / "prepare.out", data.Path() / "prepare.err", error))
            << error;
        ASSERT_EQ(prepare.Wait(300), 0) << ReadFile(data.Path() / "prepare.err");
    }

    // The game in a window on its own virtual display (extra game arguments appended), played by
    // drive_window.py with its arguments, both run to their ends; the driver's JSON line.
    json PlayInAWindow(const hextest::TempDir& data, const std::vector<std::string>& gameArgs,
                       const std::vector<std::string>& driverArgs) {
        VirtualDisplay display;
        std::string error;
        if (!display.Start(error)) {
            ADD_FAILURE() << error;
            return {};
        }
        const std::vector<std::pair<std::string, std::string>> env{{"DISPLAY", display.name()}};
        std::vector<std::string> command{Game(), "--seed", "2", "--content", Content(), "--data-dir",
                                         data.Path().string()};
        command.insert(command.end(), gameArgs.begin(), gameArgs.end());
        ChildProcess game;
        if (!game.Start(command, env, data.Path() / "game.out", data.Path() / "game.err", error)) {
            ADD_FAILURE() << error;
            return {};
        }
        const std::filesystem::path driverScript = hextest::SourceDir() / "tests/app/window/drive_window.py";
        std::vector<std::string> driverCommand{"/usr/bin/python3", driverScript.string()};
        driverCommand.insert(driverCommand.end(), driverArgs.begin(), driverArgs.end());
        ChildProcess driver;
        EXPECT_TRUE(
            driver.Start(driverCommand, env, data.Path() / "driver.out", data.Path() / "driver.err", error));
        EXPECT_EQ(driver.Wait(180), 0) << ReadFile(data.Path() / "driver.err")
                                       << "\n(python3-xlib comes with tools/install-deps.sh)\ngame: "
                                       << LastLine(ReadFile(data.Path() / "game.err"));
        EXPECT_EQ(game.Wait(120), 0) << ReadFile(data.Path() / "game.err");
        return json::parse(ReadFile(data.Path() / "driver.out"), nullptr, false);
    }
};

TEST_F(WindowSmokeTest, APressDragAndCloseInTheWindowPlaysAndStoresTheRun) {
    struct Case {
        const char* name;
        bool keepDown;  // closed while the button is still pressed: the game lifts the finger itself
    };
    const Case cases[] = {{"released, then closed", false}, {"closed while held", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hextest::TempDir data;
        StoreARun(data);
        const StoredRun before = ReadStoredRun(data.Path());
        ASSERT_EQ(before.stored, 1);

        const std::filesystem::path recording = data.Path() / "window.jsonl";
        std::vector<std::string> driverArgs;
        if (c.keepDown) driverArgs.push_back("--keep-down");
        const json drove = PlayInAWindow(data, {"--record", recording.string()}, driverArgs);
        ASSERT_TRUE(drove.is_object()) << "the driver printed no result";
        std::string error;

        // The touch as the game heard it: window pixels turned to the framebuffer's bottom-left origin.
        const float height = drove["window"][3].get<float>();
        const glm::vec2 press{drove["press"][0].get<float>(), height - drove["press"][1].get<float>()};
        const glm::vec2 end{drove["end"][0].get<float>(), height - drove["end"][1].get<float>()};
        std::ifstream recorded(recording);
        PointerRecording heard;
        ASSERT_TRUE(PointerRecording::Read(recorded, heard, error)) << error;
        ASSERT_GE(heard.events.size(), 3u);
        EXPECT_EQ(heard.events.front().kind, GameHost::PointerKind::Down);
        EXPECT_EQ(heard.events.front().position, press);
        EXPECT_EQ(heard.events.back().kind, GameHost::PointerKind::Up);
        EXPECT_EQ(heard.events.back().position, end) << "lifted where the drag ended";
        float lastY = press.y;
        for (std::size_t i = 1; i + 1 < heard.events.size(); ++i) {
            const PointerRecording::Event& move = heard.events[i];
            EXPECT_EQ(move.kind, GameHost::PointerKind::Move);
            EXPECT_EQ(move.position.x, press.x);
            EXPECT_GE(move.position.y, lastY) << "the drag goes up the screen";
            lastY = move.position.y;
        }
        for (const PointerRecording::Event& event : heard.events)
            EXPECT_EQ(event.pointerId, 0) << "one finger, the mouse's";
        EXPECT_TRUE(heard.end.has_value()) << "the run ended normally";

        const json state = json::parse(LastLine(ReadFile(data.Path() / "game.out")), nullptr, false);
        EXPECT_EQ(state["battleState"], "Pause") << state.dump();
        const StoredRun after = ReadStoredRun(data.Path());
        EXPECT_EQ(after.stored, 1);
        // Steered north from its heading east: a slow machine plays few frames, but some.
        EXPECT_GT(after.headZ, before.headZ + 0.25f)
            << "the run stored at the close is the one steered north; "
            << LastLine(ReadFile(data.Path() / "game.err"));
    }
}

// The X screen saver set to start after 2 idle seconds, the finger held 5 s in the focused
// window: the running battle keeps it off.
TEST_F(WindowSmokeTest, TheScreenSaverStaysOffWhileTheBattleRunsInTheFocusedWindow) {
    const hextest::TempDir data;
    StoreARun(data);
    const json drove = PlayInAWindow(data, {}, {"--keep-down", "--saver-timeout", "2", "--hold", "5"});
    ASSERT_TRUE(drove.contains("saverCameOn")) << drove.dump();
    EXPECT_FALSE(drove["saverCameOn"].get<bool>()) << LastLine(ReadFile(data.Path() / "game.err"));
}

}  // namespace
}  // namespace hexapp::windowtest
