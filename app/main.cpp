// hexsnake: the game's executable. Headless runs use a fixed frame time and link no graphics.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Framework/LocalSave.h"
#include "game/GameComponents.h"

namespace {

constexpr long kDefaultHeadlessFrames = 600;
// The first scene: its children are the scene's roots (the entry object among them).
constexpr const char* kFirstScene = "Scene/Main";

int RunHeadless(const hexapp::Options& options, hex::KeyValueStore& store) {
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop(scene, routines);
    hex::UiEventSystem pointerEvents;
    loop.AddSystem(pointerEvents);
    hex::PhysicsWorld physics;
    loop.AddSystem(physics);
    hex::Tweener tweener(loop);

    const hex::GameObject* layout = hex::Resources::LoadTemplate(kFirstScene);
    if (!layout) {
        std::fprintf(stderr, "hexsnake: the first scene \"%s\" is missing from the content folder %s\n", kFirstScene,
                     hex::Resources::ContentRoot().string().c_str());
        return 1;
    }
    scene.LoadRootsFrom(*layout);
    const long frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames; ++i) loop.Frame(options.dt);
    store.SaveAll();
    std::printf("hexsnake: %ld frames, %.3f s of game time\n", frames, hex::Time::timeAsDouble());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process: returning it every frame costs far more than it saves.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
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
    if (options.seed) hex::Random::Seed(*options.seed);
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();
    if (options.contentDir) hex::Resources::SetContentRoot(*options.contentDir);

    hex::KeyValueStore store;
    store.Open(options.dataDir.value_or(hex::KeyValueStore::DefaultDataDir().string()));
    hexgame::LocalSave::Bind(store);

    if (!options.headless) hex::Log::Info("hexsnake: this build has no window yet; running headless");
    return RunHeadless(options, store);
}
