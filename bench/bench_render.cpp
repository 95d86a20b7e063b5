// Drawing the heavy scene (bench/support/HeavyScene.h: 40 segments, 30 projectiles, the battle
// HUD open; the enemies topped up to 30 and the scenery to 600 standing objects around the head) at 540 x 960
// in a surfaceless EGL context, on the software rasteriser where there is no GPU. Budgets: <= 60 draw calls
// per frame, whatever the object counts (instancing); the frame smooth (>= 30 fps, <= 33 ms) on 2 cores.
// Frame time is wall time up to glFinish, so the GPU's (or llvmpipe's) work is in it; the game's own frame
// runs between draws, untimed. The machine's core count is in the context; `taskset -c 0,1` gives the 2-core
// figure. Counters beside it: submit_ms, the wall time until Render returns (on llvmpipe the draws' vertex
// work and binning, while the rasterizer threads take the stretches already handed over); cpu_ms, the CPU
// time of all the process's threads over the frame (the work, which a loaded machine stretches less than the
// wall time). `--screenshot=FILE` writes the first frame after the warm-up (the same every run) as a PNG, to
// look at what the figures are of.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiScreen.h"
#include "game/World/SceneMgr.h"
#include "support/CountingAllocator.h"
#include "support/HeavyScene.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr std::size_t kScenery = 600;
// Above the level's own cap (23 at the heavy level): the count the budget names.
constexpr int kEnemies = 30;
// Play takes segments, enemies and projectiles and streams scenery away; put them back this often.
constexpr int kRestockEvery = 10;

// Standing scenery up to kScenery, on a golden-angle spiral around the head out to 30 units.
void TopUpScenery(const glm::vec3& head) {
    hexgame::SceneMgr& world = hexgame::SceneMgr::Instance();
    const auto& templates = world.PrefabInScene;
    for (std::size_t i = 0; world.ObjInScene.size() < kScenery && !templates.empty(); ++i) {
        const float radius = 30.0f * std::sqrt((static_cast<float>(i % kScenery) + 0.5f) / kScenery);
        const float angle = static_cast<float>(i) * 2.39996323f;
        hex::GameObject* object = hex::Instantiate(*templates[i % templates.size()]);
        object->transform().SetPositionAndRotation(
            head + glm::vec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)),
            hex::Euler(0.0f, static_cast<float>((i * 47) % 360), 0.0f));
        world.ObjInScene.Add(*object);
    }
}

// Enemies up to kEnemies on a ring around the head, beyond the level's spawning cap.
void TopUpEnemies(const glm::vec3& head) {
    hexgame::EnemyMgr& enemies = hexgame::EnemyMgr::Instance();
    for (int i = static_cast<int>(enemies.Enemys.size()); i < kEnemies; ++i) {
        const float angle = static_cast<float>(i) * 0.9f;
        enemies.CreatEnemyInpos(head + 12.0f * glm::vec3(std::sin(angle), 0.0f, std::cos(angle)),
                                hex::Euler(0.0f, static_cast<float>(i * 53), 0.0f));
    }
}

// Where --screenshot asked the warmed-up frame to go; empty for none.
std::string& ScreenshotPath() {
    static std::string path;
    return path;
}

// Takes --screenshot=FILE out of the arguments before Google Benchmark reads them.
void TakeScreenshotFlag(int& argc, char** argv) {
    constexpr std::string_view kFlag = "--screenshot=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kFlag.size()) == kFlag)
            ScreenshotPath() = std::string(arg.substr(kFlag.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

void WriteScreenshot() {
    if (ScreenshotPath().empty()) return;
    std::string error;
    if (!hex::Screenshot::WritePng(hex::Screenshot::Read(kWidth, kHeight), ScreenshotPath(), error))
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
}

// CPU time so far of all the process's threads (the driver's too).
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The cores this process may run on (taskset narrows them; hardware_concurrency does not see it).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return static_cast<int>(std::thread::hardware_concurrency());
    return CPU_COUNT(&set);
}

struct HeavyDrawing {
    hex::HeadlessGlContext context;
    std::unique_ptr<hexbench::HeavyGame> heavy;
    hex::Renderer renderer;
    std::string error;
    bool ready = false;

    HeavyDrawing() {
        if (!context.Create(kWidth, kHeight, error)) return;
        hex::UiScreen::SetSize(kWidth, kHeight);
        heavy = std::make_unique<hexbench::HeavyGame>();
        if (!heavy->ready()) {
            error = "the heavy scene could not be set up";
            return;
        }
        Restock();
        if (!renderer.Init(error)) return;
        ready = true;
    }
    void Restock() {
        heavy->Restock();
        if (const hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead()) {
            TopUpEnemies(head->position());
            TopUpScenery(head->position());
        }
        heavy->game().Frame(hexbench::HeavyGame::kFrame);  // the new objects start
    }
};

void BM_DrawHeavyScene(benchmark::State& state) {
    static HeavyDrawing drawing;
    if (!drawing.ready) {
        state.SkipWithError(drawing.error.c_str());
        return;
    }
    hex::Scene& scene = drawing.heavy->game().scene();
    glBindFramebuffer(GL_FRAMEBUFFER, drawing.context.framebuffer());
    for (int i = 0; i < 10; ++i) {  // warm up: shaders, buffers, caches at their working size
        drawing.heavy->Frame();
        drawing.renderer.Render(scene, kWidth, kHeight);
    }
    glFinish();
    WriteScreenshot();  // the warmed-up frame: the same one every run

    double drawCalls = 0.0, maxDrawCalls = 0.0, instances = 0.0, triangles = 0.0;
    double segments = 0.0, enemies = 0.0, projectiles = 0.0, scenery = 0.0;
    std::uint64_t allocations = 0;
    double submitTime = 0.0, cpuTime = 0.0;
    int sinceRestock = 0;
    for (auto _ : state) {
        drawing.heavy->Frame();
        if (++sinceRestock == kRestockEvery) {
            drawing.Restock();
            sinceRestock = 0;
        }
        segments += static_cast<double>(hexgame::PlayerMgr::Instance().Exorcisms.size());
        enemies += static_cast<double>(hexgame::EnemyMgr::Instance().Enemys.size());
        projectiles += static_cast<double>(hexgame::EnemyMgr::Instance().bullets.size());
        scenery += static_cast<double>(hexgame::SceneMgr::Instance().ObjInScene.size());
        const std::uint64_t before = hexbench::AllocationCount();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        drawing.renderer.Render(scene, kWidth, kHeight);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        submitTime += std::chrono::duration<double>(submitted - start).count();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        cpuTime += ProcessCpuSeconds() - cpuStart;
        allocations += hexbench::AllocationCount() - before;
        state.SetIterationTime(elapsed.count());
        const hex::RenderStats& stats = drawing.renderer.stats();
        drawCalls += stats.drawCalls;
        maxDrawCalls = std::max(maxDrawCalls, static_cast<double>(stats.drawCalls));
        instances += stats.instances;
        triangles += stats.triangles;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["submit_ms"] = submitTime * 1000.0 / frames;
    state.counters["cpu_ms"] = cpuTime * 1000.0 / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["draw_calls_max"] = maxDrawCalls;
    state.counters["instances"] = instances / frames;
    state.counters["triangles"] = triangles / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // What the drawn frames held, on average.
    state.counters["segments"] = segments / frames;
    state.counters["enemies"] = enemies / frames;
    state.counters["projectiles"] = projectiles / frames;
    state.counters["scenery"] = scenery / frames;
    state.SetLabel(std::to_string(UsableCores()) + " cores, " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_DrawHeavyScene)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TakeScreenshotFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("cores", std::to_string(UsableCores()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
