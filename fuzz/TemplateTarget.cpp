#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/TemplateBuilder.h"
#include "engine/routine/RoutineHost.h"
#include "engine/tween/Tweener.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/GameComponents.h"

namespace hexfuzz {
namespace {

constexpr std::string_view kPath = "Fuzz/template";
constexpr int kFrames = 3;

void RegisterComponentsOnce() {
    static const bool registered = [] {
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        return true;
    }();
    (void)registered;
}

// A world with physics and tweens, torn down in an order that keeps every service alive while
// the objects' last hooks run.
class World {
  public:
    World() { loop_.AddSystem(physics_); }
    ~World() {
        while (!scene_.Roots().empty())
            scene_.DestroyImmediate(&scene_.Roots().back()->gameObject());
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    hex::Scene& scene() { return scene_; }
    hex::FrameLoop& loop() { return loop_; }

  private:
    hex::PhysicsWorld physics_;
    hex::Scene scene_;
    hex::RoutineHost routines_;
    hex::FrameLoop loop_{scene_, routines_};
    hex::Tweener tweener_{loop_};
};

}  // namespace

int FuzzTemplate(const std::uint8_t* data, std::size_t size) {
    RegisterComponentsOnce();
    const std::string_view text = AsText(data, size);
    // Parsed as the resource loader parses a template file, but without exceptions: a syntax
    // error is the loader's logged failure and ends the input here.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return 0;
    hex::Scene storage(hex::Scene::Kind::Storage);
    hex::GameObject* prototype = hex::TemplateBuilder(storage, kPath).Build(json, "template");
    if (prototype == nullptr) return 0;
    // A copy in a live world wakes, starts and runs a few frames the way the game's objects do,
    // so the values read from the file meet the code that uses them.
    World world;
    world.scene().Instantiate(*prototype);
    world.loop().RunFrames(kFrames, 1.0f / 60.0f);
    return 0;
}

}  // namespace hexfuzz
