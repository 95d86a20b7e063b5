// One level held for a whole day of game time, driving straight on and driving in circles: what
// the world keeps must stay bounded however long the level lasts.
// Budgets, after 24 game hours: resident memory <= 64 MB (rss_mb), a full run save <= 5 ms
// (save_ms), a start of the game on that store <= 150 ms (start_ms), and a frame within 10 % of
// the first hour's (frame_growth <= 1.10).
//
// The game runs headless on a file store with its start screen up. The head is driven directly
// along the route at the snake's speed, one physics step at a time, and the snake's own cell check
// streams the world exactly as in play: 24 hours of whole frames would take an hour here. Once a
// game second the game runs a frame of its own, so objects woken by streaming start and destroyed
// ones go. At the end of every hour a frame of play (the drive's steps with the streaming they
// cause, then the game's frame) is timed in batches in this thread's CPU time, keeping the
// cheapest batch; the growth compares the median of the last five hours with that of the first
// five, so a burst of load on the machine in one sample does not decide it. Each scenario runs in a child
// process, so one's memory does not count against the other's, and the start is timed in a fresh process of
// its own.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/GameHost.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/GameState.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/Battlefield.h"
#include "game/World/SceneMgr.h"
#include "support/BenchDir.h"
#include "support/GameBench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStep = 0.02;  // the physics step
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 4.0f;  // the snake's speed as a run starts
constexpr double kHour = 3600.0;
// HEXBENCH_LEVEL_HOURS shortens the day (a quick look at a change).
int Hours() {
    const char* hours = std::getenv("HEXBENCH_LEVEL_HOURS");
    return hours != nullptr && std::atoi(hours) > 0 ? std::atoi(hours) : 24;
}
constexpr int kBatchFrames = 600;  // ten seconds of play
constexpr int kBatches = 30;
// The growth compares the median of the last hours' samples with that of the first ones.
constexpr std::size_t kComparedHours = 5;
constexpr int kSaves = 20;
const glm::vec3 kStart{0.0f, 0.0f, -5.0f};  // where a fresh snake's head stands

using Route = glm::vec3 (*)(double seconds);

glm::vec3 Straight(double t) {
    return kStart + glm::vec3(0.0f, 0.0f, kSpeed * static_cast<float>(t));
}

// A lap of about a minute, round a point 40 units to the right of the start.
glm::vec3 Circling(double t) {
    constexpr double kRadius = 40.0;
    const double angle = kSpeed * t / kRadius;
    return kStart + glm::vec3(static_cast<float>(kRadius - kRadius * std::cos(angle)), 0.0f,
                              static_cast<float>(kRadius * std::sin(angle)));
}

// What a scenario's child process reports back.
struct Figures {
    double rssMb = 0.0;
    double peakRssMb = 0.0;
    double earlyFrameUs = 0.0;
    double lateFrameUs = 0.0;
    double saveMs = 0.0;
    double storeKb = 0.0;
    double cells = 0.0;
    double records = 0.0;
    double standing = 0.0;
    double objects = 0.0;
    double startMs = 0.0;
    bool ok = false;
};

double ThreadCpuMicros() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;  // kB
    }
    return 0.0;
}

double FolderKb(const std::filesystem::path& folder) {
    double bytes = 0.0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += static_cast<double>(entry.file_size());
    }
    return bytes / 1024.0;
}

// Runs fn in a child process and hands back what it wrote into its figures.
Figures InChild(const std::function<void(Figures&)>& fn) {
    int channel[2];
    Figures figures;
    if (::pipe(channel) != 0) return figures;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Figures mine;
        fn(mine);
        [[maybe_unused]] const ssize_t written = ::write(channel[1], &mine, sizeof mine);
        ::_exit(0);
    }
    ::close(channel[1]);
    if (child > 0) {
        if (::read(channel[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
            figures = {};
        ::waitpid(child, nullptr, 0);
    }
    ::close(channel[0]);
    return figures;
}

// The game on a store in the folder, past its opening to the start screen.
class HeldLevel {
  public:
    explicit HeldLevel(const std::filesystem::path& folder) {
        store_.Open(folder);
        hexbench::PrepareGame(store_);
        hex::Random::Seed(5);
        std::string error;
        if (!game_.Start(error)) return;
        for (int i = 0; i < 900 && !OnStartScreen(); ++i)
            game_.Frame(kFrame);
        ready_ = OnStartScreen() && hexgame::PlayerMgr::Instance().SnakeHead() != nullptr;
    }
    ~HeldLevel() { hexbench::FinishGame(); }

    bool ready() const { return ready_; }
    std::size_t ObjectCount() { return game_.scene().ObjectCount(); }
    static bool OnStartScreen() {
        return hexgame::GameStateMgr::Instance().CurState() == hexgame::GameState::Main;
    }

    // Drives the head along the route for the game time; the game's own frame once a second.
    void Drive(Route route, double seconds) {
        const long steps = std::lround(seconds / kStep);
        for (long i = 0; i < steps; ++i) {
            StepHead(route);
            if (++stepsSinceFrame_ >= 50) RunFrame();
        }
    }

    // Microseconds of a frame of play, over one batch, in this thread's CPU time.
    double TimeBatch(Route route) {
        const double begin = ThreadCpuMicros();
        for (int i = 0; i < kBatchFrames; ++i) {
            for (owed_ += kFrame; owed_ >= kStep; owed_ -= kStep)
                StepHead(route);
            RunFrame();
        }
        return (ThreadCpuMicros() - begin) / kBatchFrames;
    }

    // Mean milliseconds of the battle manager's whole run save.
    static double TimeSaves() {
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < kSaves; ++i)
            hexgame::BattleMgr::Instance().SaveGameData();
        return std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / kSaves;
    }

  private:
    // One physics step of the route with the snake's cell check: the head moves only when its
    // cell changes, which is all the check reacts to.
    static void StepHead(Route route, double time) {
        const glm::vec3 at = route(time);
        hexgame::Lattice* cell = hexgame::Battlefield::Instance().getLatticeByVector3(at);
        hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
        if (cell == snake.belongLattice) return;
        snake.SnakeHead()->SetPosition(at);
        snake.belongLattice = cell;
        hexgame::Send::Post(hexgame::msg::LatticeChange{cell});
    }
    void StepHead(Route route) { StepHead(route, time_ += kStep); }
    void RunFrame() {
        stepsSinceFrame_ = 0;
        game_.Frame(kFrame);
    }

    hex::KeyValueStore store_;
    hexapp::GameHost game_;
    bool ready_ = false;
    double time_ = 0.0;
    int stepsSinceFrame_ = 0;
    double owed_ = 0.0;
};

void HoldForADay(Route route, const std::filesystem::path& folder, Figures& figures) {
    HeldLevel level(folder);
    if (!level.ready()) {
        std::fprintf(stderr, "bench_long_level: the game did not reach its start screen\n");
        return;
    }
    std::vector<double> hourly;
    for (int hour = 0; hour < Hours(); ++hour) {
        level.Drive(route, kHour - kBatches * kBatchFrames * kFrame);
        double cheapest = 1e30;
        for (int batch = 0; batch < kBatches; ++batch)
            cheapest = std::min(cheapest, level.TimeBatch(route));
        hourly.push_back(cheapest);
    }
    const std::size_t span = std::min<std::size_t>(kComparedHours, hourly.size());
    figures.earlyFrameUs = Median({hourly.begin(), hourly.begin() + static_cast<std::ptrdiff_t>(span)});
    figures.lateFrameUs = Median({hourly.end() - static_cast<std::ptrdiff_t>(span), hourly.end()});
    figures.saveMs = HeldLevel::TimeSaves();
    figures.rssMb = StatusMb("VmRSS");
    figures.peakRssMb = StatusMb("VmHWM");
    figures.storeKb = FolderKb(folder);
    const hexgame::SceneMgr& world = hexgame::SceneMgr::Instance();
    figures.cells = static_cast<double>(hexgame::Battlefield::Instance().GetAllIndex().size());
    for (const auto& [cell, records] : world.HiddenObjcets)
        figures.records += static_cast<double>(records.size());
    figures.standing = static_cast<double>(world.ObjInScene.size());
    figures.objects = static_cast<double>(level.ObjectCount());
    figures.ok = true;
}

// A program start on the stored run, up to the first frame of the built level.
void StartOnStore(const std::filesystem::path& folder, Figures& figures) {
    const Clock::time_point begin = Clock::now();
    hex::KeyValueStore store;
    store.Open(folder);
    hexbench::PrepareGame(store);
    hexapp::GameHost game;
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "bench_long_level: %s\n", error.c_str());
        return;
    }
    game.Frame(kFrame);
    figures.startMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    figures.ok = hexgame::PlayerMgr::Instance().SnakeHead() != nullptr;
    hexbench::FinishGame();
}

void BM_LevelHeldADay(benchmark::State& state, Route route) {
    Figures figures;
    for (auto _ : state) {
        hexbench::BenchDir dir;
        figures = InChild([&](Figures& out) { HoldForADay(route, dir.Path(), out); });
        const Figures start = InChild([&](Figures& out) { StartOnStore(dir.Path(), out); });
        figures.startMs = start.startMs;
        figures.ok = figures.ok && start.ok;
    }
    if (!figures.ok) {
        state.SkipWithError("the held level did not run to its end");
        return;
    }
    state.counters["rss_mb"] = figures.rssMb;
    state.counters["peak_rss_mb"] = figures.peakRssMb;
    state.counters["early_frame_us"] = figures.earlyFrameUs;
    state.counters["late_frame_us"] = figures.lateFrameUs;
    state.counters["frame_growth"] = figures.lateFrameUs / figures.earlyFrameUs;
    state.counters["save_ms"] = figures.saveMs;
    state.counters["start_ms"] = figures.startMs;
    state.counters["store_kb"] = figures.storeKb;
    state.counters["cells"] = figures.cells;
    state.counters["records"] = figures.records;
    state.counters["standing"] = figures.standing;
    state.counters["objects"] = figures.objects;
}
BENCHMARK_CAPTURE(BM_LevelHeldADay, Straight, &Straight)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LevelHeldADay, Circling, &Circling)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
