// How evenly frames show the snake running straight at its speed in the heavy scene
// (bench/support/HeavyScene.h): the largest change, from one frame to the next, of how far the
// head moved or of how far the ground moved on the screen under the camera that follows it
// (drawn_change_pct), over one second of frames at 30, 60 and 144 frames a second. The game
// moves in 50 fixed steps a second; frames are drawn between the last two. step_change_pct is the
// same figure for the step poses alone, as frames were drawn before. Budget: <= 5 % for what is
// drawn.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/FrameMotion.h"
#include "engine/visual/Camera.h"
#include "game/Snake/CameraMgr.h"
#include "support/HeavyScene.h"

namespace {

hexbench::HeavyGame& Heavy() {
    static hexbench::HeavyGame heavy;
    return heavy;
}

void BM_DrawnMotion(benchmark::State& state) {
    hexbench::HeavyGame& heavy = Heavy();
    const hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead();
    const hex::Camera* camera =
        hexgame::CameraMgr::Instance().m_trans->gameObject().GetComponent<hex::Camera>();
    if (!heavy.ready() || !head || !camera) {
        state.SkipWithError("the heavy scene could not be set up");
        return;
    }
    const float frame = 1.0f / static_cast<float>(state.range(0));
    float drawnChange = 0.0f, stepChange = 0.0f;
    for (auto _ : state) {
        heavy.Restock();
        heavy.game().Frame(frame);  // the finger stays where it is: the snake runs straight
        const glm::vec3 ground = head->position() + glm::vec3(2.0f, 0.0f, 0.0f);
        hex::FrameMotion drawn(*head, camera, ground);
        hex::FrameMotion steps(*head, camera, ground, hex::FrameMotion::Poses::Step);
        for (int i = 0; i <= state.range(0); ++i) {
            drawn.Sample();
            steps.Sample();
            heavy.game().Frame(frame);
        }
        drawnChange = std::max({drawnChange, drawn.LargestMoverChange(), drawn.LargestGroundChange()});
        stepChange = std::max({stepChange, steps.LargestMoverChange(), steps.LargestGroundChange()});
    }
    state.counters["drawn_change_pct"] = 100.0 * drawnChange;
    state.counters["step_change_pct"] = 100.0 * stepChange;
}
BENCHMARK(BM_DrawnMotion)->Arg(30)->Arg(60)->Arg(144)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
