// Pointer dispatch over a 500-element UI: a full-screen pad at the bottom of the normal layer
// under ten groups of 49 images each, pressed where no image covers it, so every raycast walks
// the whole tree. Budget: <= 20 us per pointer event, and no heap allocation in steady state.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "support/CountingAllocator.h"

namespace {

constexpr int kGroups = 10;
constexpr int kImagesPerGroup = 49;

hex::GameObject* AddNode(hex::Transform& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                         bool withImage) {
    hex::GameObject* node = hex::GameObject::Create(name, &parent);
    hex::RectTransform* rt = node->AddComponent<hex::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    if (withImage) node->AddComponent<hex::Image>();
    return node;
}

// Builds the UI and returns the pad's trigger.
hex::EventTrigger& BuildUi() {
    hex::GameObject* root = hex::UiRoot::Create();
    hex::Transform& normal = *hex::UiRoot::LayerCanvas(root->transform(), hex::UiLayer::Normal);
    hex::GameObject* pad = hex::GameObject::Create("Pad", &normal);
    pad->AddComponent<hex::RectTransform>()->Stretch();
    pad->AddComponent<hex::Image>()->SetColor(hex::Color::clear);
    for (int g = 0; g < kGroups; ++g) {
        // The groups fill the upper half of the canvas; the press lands in the lower half.
        hex::GameObject* group =
            AddNode(normal, "Group" + std::to_string(g), {0, 100.0f + 80.0f * g}, {1000, 70}, false);
        group->AddComponent<hex::CanvasGroup>();
        for (int i = 0; i < kImagesPerGroup; ++i)
            AddNode(group->transform(), "Image" + std::to_string(i), {-490.0f + 20.0f * i, 0}, {18, 60},
                    true);
    }
    return *pad->AddComponent<hex::EventTrigger>();
}

void ReportPerEvent(benchmark::State& state, int eventsPerIteration, std::uint64_t allocations) {
    const double events = static_cast<double>(state.iterations()) * eventsPerIteration;
    state.counters["us_per_event"] =
        benchmark::Counter(static_cast<double>(eventsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["allocs_per_event"] = benchmark::Counter(static_cast<double>(allocations) / events);
}

// Press and release: one raycast through all 500 elements each.
void BM_PressAndRelease500Elements(benchmark::State& state) {
    hex::Scene scene;
    hex::UiEventSystem events;
    hex::EventTrigger& pad = BuildUi();
    int received = 0;
    pad.AddListener(hex::EventTriggerType::PointerDown, [&](const hex::PointerEventData&) { ++received; });
    pad.AddListener(hex::EventTriggerType::PointerUp, [&](const hex::PointerEventData&) { ++received; });
    const glm::vec2 at{540.0f, 400.0f};
    events.PointerDown(0, at);
    events.PointerUp(0, at);
    events.DispatchInput();  // warm up: part caches, buffers

    const std::uint64_t before = hexbench::AllocationCount();
    for (auto _ : state) {
        events.PointerDown(0, at);
        events.PointerUp(0, at);
        events.DispatchInput();
    }
    ReportPerEvent(state, 2, hexbench::AllocationCount() - before);
    if (received != 2 * static_cast<int>(state.iterations()) + 2)
        state.SkipWithError("the pad missed events");
}
BENCHMARK(BM_PressAndRelease500Elements)->Unit(benchmark::kMicrosecond);

// Drags go straight to the press's handler: no raycast.
void BM_Drag500Elements(benchmark::State& state) {
    hex::Scene scene;
    hex::UiEventSystem events;
    hex::EventTrigger& pad = BuildUi();
    float travelled = 0.0f;
    pad.AddListener(hex::EventTriggerType::Drag,
                    [&](const hex::PointerEventData& e) { travelled += e.delta.x; });
    events.PointerDown(0, {540.0f, 400.0f});
    events.DispatchInput();

    const std::uint64_t before = hexbench::AllocationCount();
    float x = 540.0f;
    for (auto _ : state) {
        x = x > 900.0f ? 100.0f : x + 1.0f;
        events.PointerMove(0, {x, 400.0f});
        events.DispatchInput();
    }
    ReportPerEvent(state, 1, hexbench::AllocationCount() - before);
    benchmark::DoNotOptimize(travelled);
}
BENCHMARK(BM_Drag500Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
