// hexsnake: the game's executable. It plays in a window, or headless with a fixed frame time (no GL
// context unless a screenshot is asked for).
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AudioRun.h"
#include "app/CommandLine.h"
#include "app/Finger.h"
#include "app/GameHost.h"
#include "app/autopilot/Autopilot.h"
#include "app/driver/ErrorCounter.h"
#include "app/driver/PointerRecorder.h"
#include "app/driver/PointerRecording.h"
#include "app/driver/ReplayRunner.h"
#include "app/driver/ScriptRunner.h"
#include "app/driver/StateDump.h"
#include "app/window/SceneShot.h"
#include "app/window/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiScreen.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/GameComponents.h"
#include "game/Services/AnalyticsFileSink.h"
#include "game/Services/SDKBundle.h"

namespace {

// Used when options.frames is unset. At a dt of 0.02 s, 600 frames make 12 s of unscaled time.
constexpr long kDefaultHeadlessFrames = 600;

// A run of plain frames, or the autopilot playing them (its summary printed at the end).
int RunFrames(const hexapp::Options& options, hexapp::GameHost& game, std::uint64_t seed) {
    const long frames = options.frames.value_or(kDefaultHeadlessFrames);
    // Declared before the bot, which keeps a pointer to it: locals die in reverse order, so the
    // stream outlives the bot.
    std::ofstream playLog;
    if (options.playLog) {
        playLog.open(*options.playLog, std::ios::trunc);
        if (!playLog) {
            std::fprintf(stderr, "hexsnake: cannot write the play log %s\n", options.playLog->c_str());
            return 1;
        }
    }
    // No autopilot leaves bot null and the loop plays bare frames. The bot takes the run's own
    // seed, and a null log when no play log was asked for.
    std::unique_ptr<hexapp::Autopilot> bot =
        options.autopilot ? std::make_unique<hexapp::Autopilot>(options.autopilotStyle, seed,
                                                                 options.playLog ? &playLog : nullptr)
                          : nullptr;
    for (long i = 0; i < frames; ++i) {
        // The bot acts before the frame is advanced, so its input is already in place when that
        // frame plays.
        if (bot) bot->BeforeFrame(game);
        game.Frame(options.dt);
    }
    // The JSON summary goes to stdout and the frame count to stderr, so a caller can parse stdout
    // alone.
    if (bot) std::printf("%s\n", bot->Summary().ToJson().c_str());
    std::fprintf(stderr, "hexsnake: %ld frames, %.3f s of game time\n", frames, hex::Time::timeAsDouble());
    return 0;
}

// The window's frames, until it is closed.
int RunWindow(hexapp::WindowRun& window, hexapp::GameHost& game) {
    // The count leaves out the one extra frame that WindowRun::LiftFinger plays after the loop.
    const long frames = window.Run(game);
    std::fprintf(stderr, "hexsnake: %ld frames, %.3f s of game time\n", frames, hex::Time::timeAsDouble());
    return 0;
}

// The frame the run ended on, as the window would show it.
int TakeScreenshot(const hexapp::Options& options, hexapp::GameHost& game) {
    std::string error;
    // The size is the UI screen's current one: the framebuffer's last non-empty size in a window,
    // or what options.size set in a headless run. A failure returns 1, which the callers turn into
    // the exit code of the whole run.
    if (!hexapp::SceneShot::Write(game.scene(), hex::UiScreen::width(), hex::UiScreen::height(),
                                  *options.screenshot, error)) {
        std::fprintf(stderr, "hexsnake: --screenshot %s: %s\n", options.screenshot->c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "hexsnake: screenshot of frame %ld written to %s\n", game.frame(),
                 options.screenshot->c_str());
    return 0;
}

// The window's frame rate: the command line's, else the stored setting, else 60.
int FrameRate(const hexapp::Options& options, const hex::KeyValueStore& store) {
    if (options.fps) return *options.fps;
    const std::int32_t stored = store.GetInt(hexapp::kFrameRateSetting, 60);
    // Another stored number is reported and replaced rather than rounded: 45 gives 60, not 30. The
    // command line's rate above skips this check.
    if (stored == 30 || stored == 60) return stored;
    std::fprintf(stderr, "hexsnake: the stored %s is %d, not 30 or 60; 60 is used\n",
                 std::string(hexapp::kFrameRateSetting).c_str(), stored);
    return 60;
}

int RunScript(const hexapp::Options& options, hexapp::GameHost& game, const hex::KeyValueStore& store,
              const hexapp::ErrorCounter& errors) {
    std::ifstream file;
    // A script named "-" is read from standard input, so no file is opened and the stream stays
    // unused.
    if (*options.script != "-") {
        file.open(*options.script);
        if (!file) {
            std::fprintf(stderr, "hexsnake: cannot read the script %s\n", options.script->c_str());
            return 1;
        }
    }
    // The runner holds a reference to the finger, so the finger must be declared first to outlive
    // it.
    hexapp::Finger finger(game);
    hexapp::ScriptRunner runner(game, finger, store, std::cout, options.dt, errors);
    const int code = runner.Run(*options.script == "-" ? std::cin : file, std::cerr);
    // Pushes the dumps out before the caller goes on to the screenshot and the saving.
    std::cout.flush();
    return code;
}

// A headless run's frames keep to the real clock while a device plays them; a window paces its own.
double AudioPace(const hexapp::Options& options, const hexapp::WindowRun* window) {
    // A dt of 0.02 gives a pace of 50 frames a second. With a window the result is 0.0, as its
    // FramePacer already does the waiting.
    return window ? 0.0 : 1.0 / options.dt;
}

int RunReplay(const hexapp::Options& options, const hexapp::ErrorCounter& errors) {
    std::ifstream file(*options.replay);
    hexapp::PointerRecording recording;
    std::string error;
    if (!file) error = "cannot read it";
    // Read runs only when the file opened, so the reason set above survives for a missing file,
    // and Read supplies the reason for a malformed one.
    if (!file || !hexapp::PointerRecording::Read(file, recording, error)) {
        std::fprintf(stderr, "hexsnake: the recording %s: %s\n", options.replay->c_str(), error.c_str());
        return 1;
    }
    // Replaces the seed main has set. It must come before GameHost is built, so that random draws
    // during construction and start repeat as they were recorded.
    hex::Random::Seed(recording.seed);
    hexapp::AudioRun audio(options.mute);
    hexapp::GameHost game;
    audio.Attach(game, AudioPace(options, nullptr));
    if (!game.Start(error)) {
        std::fprintf(stderr, "hexsnake: %s\n", error.c_str());
        return 1;
    }
    hexapp::ReplayRunner replay(game, std::cout, errors);
    int code = replay.Run(recording, std::cerr);
    std::cout.flush();
    // The screenshot is taken even when the replay failed, and its own failure turns a successful
    // replay into exit code 1.
    if (options.screenshot && TakeScreenshot(options, game) != 0) code = 1;
    return code;
}

int RunGame(const hexapp::Options& options, hex::KeyValueStore& store, std::uint64_t seed,
            const std::filesystem::path& dataDir) {
    // Made before the window and the game, so errors logged while they start are counted in the
    // state dumps too.
    hexapp::ErrorCounter errors;
    std::string error;
    std::unique_ptr<hexapp::WindowRun> window;
    if (options.OpensWindow()) {
        const hexapp::ScreenSize size = options.size.value_or(
            hexapp::ScreenSize{hex::GlfwWindow::kDefaultWidth, hex::GlfwWindow::kDefaultHeight});
        // The window opens before the game is built because Open sets the UI screen to the real
        // framebuffer size. Being declared before audio and game, it is also destroyed after them.
        window = std::make_unique<hexapp::WindowRun>(size, dataDir, FrameRate(options, store));
        if (!window->Open(error)) {
            std::fprintf(
                stderr,
                "hexsnake: %s\nhexsnake: without a display, play headless (--headless) or under xvfb-run\n",
                error.c_str());
            return 1;
        }
    } else if (options.size) {
        hex::UiScreen::SetSize(options.size->width, options.size->height);
    }
    // A replay builds its own audio and game, and leaves here without reaching the recorder or the
    // final save below.
    if (options.replay) return RunReplay(options, errors);
    hexapp::AudioRun audio(options.mute);
    hexapp::GameHost game;
    audio.Attach(game, AudioPace(options, window.get()));
    if (window) {
        // The window keeps a raw pointer to the engine and uses it only inside Run, which ends
        // while audio is still alive.
        window->SetAudio(&audio.engine());
        // A rate given on the command line stays fixed; without one, a change in the settings
        // takes effect during play.
        window->FollowFrameRateSetting(!options.fps);
    }
    if (!game.Start(error)) {
        std::fprintf(stderr, "hexsnake: %s\n", error.c_str());
        return 1;
    }
    std::ofstream recordFile;
    std::unique_ptr<hexapp::PointerRecorder> recorder;
    if (options.record) {
        // Opened only after the game has started, so a failed start leaves an earlier recording of
        // that name untouched.
        recordFile.open(*options.record, std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "hexsnake: cannot write the recording %s\n", options.record->c_str());
            return 1;
        }
        // The seed and dt go into the recorder because a replay has to repeat both. It is attached
        // before the first frame of the run, ahead of the script's or the player's input.
        recorder = std::make_unique<hexapp::PointerRecorder>(recordFile, seed, options.dt);
        recorder->Attach(game);
    }
    // A script takes precedence over the window's loop; plain or autopilot frames are what remains
    // when there is neither.
    int code = options.script ? RunScript(options, game, store, errors)
               : window       ? RunWindow(*window, game)
                              : RunFrames(options, game, seed);
    if (options.screenshot && TakeScreenshot(options, game) != 0) code = 1;
    // A recorded run ends with its state, which the replay of the recording reproduces.
    if (recorder) {
        recorder->Finish(game.frame());
        std::printf("%s\n", hexapp::StateDump::Line(game, errors.count()).c_str());
    }
    // Whatever the player saw last is what the next start resumes.
    hexgame::BattleMgr::Instance().SaveGameDataIfStored();
    // Comes after the battle's save, so that what it put into the store is written as well. A
    // script's `quit` ends the process inside RunScript and never gets here.
    store.SaveAll();
    return code;
}

// The bundle's settings from the command line, and the data folder for the analytics file.
bool ApplySdkSettings(const hexapp::Options& options, const std::filesystem::path& dataDir) {
    hexgame::SDKBundle::FileSink().SetDirectory(dataDir);
    // Three cases: unset leaves both settings alone, true loads both kinds of advertisement, false
    // unloads both.
    if (options.ads) {
        const char* on = *options.ads ? "true" : "false";
        hexgame::SDKBundle::ApplyOverride("rewardedLoaded", on);
        hexgame::SDKBundle::ApplyOverride("interstitialLoaded", on);
    }
    // Applied after options.ads, so a pair that names rewardedLoaded has the last word. The first
    // value that does not fit ends the run with exit code 2.
    for (const auto& [key, value] : options.sdkSettings) {
        if (!hexgame::SDKBundle::ApplyOverride(key, value)) {
            std::fprintf(stderr, "hexsnake: --sdk %s=%s: the value does not fit the setting\n", key.c_str(),
                         value.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns 2 for a bad command line or setting, otherwise the code of the run. Seeding, component
// registration and the content root come before the game is built, since it relies on them.
int main(int argc, char** argv) {
    // Keep freed memory in the process: returning it every frame costs far more than it saves.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // Blocks under 32 MiB come from the heap instead of a mapping of their own, which would go
    // back to the system at each free. Setting the threshold also stops glibc from adjusting it by
    // itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);

    hexapp::Options options;
    std::string error;
    if (!hexapp::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hexsnake: %s\n%s", error.c_str(), hexapp::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hexapp::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // Without --seed a run still has one, so that its recording can be replayed.
    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    hex::Random::Seed(seed);
    hex::Log::SetOn(hex::LogLevel::Info, options.LogsInfo());
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();
    if (options.contentDir) hex::Resources::SetContentRoot(*options.contentDir);

    const std::filesystem::path dataDir =
        options.dataDir.value_or(hex::KeyValueStore::DefaultDataDir().string());
    if (!ApplySdkSettings(options, dataDir)) return 2;
    // Lives in main because LocalSave is bound to it: the store has to outlast the game that
    // RunGame builds and destroys.
    hex::KeyValueStore store;
    store.Open(dataDir);
    hexgame::LocalSave::Bind(store);
    return RunGame(options, store, seed, dataDir);
}
