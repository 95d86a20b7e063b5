#pragma once
// Shared set-up of the benchmarks that run real game code on the shipped content.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/routine/RoutineHost.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefDataMgr.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"
#include "game/UI/FirstRunGuide.h"

namespace hexbench {

inline std::filesystem::path ContentRoot() {
    if (const char* source = std::getenv("HEX_SOURCE_DIR")) return std::filesystem::path(source) / "content";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

// Quiet logs, the shipped content, every component type, and LocalSave bound to the store.
inline void PrepareGame(hex::KeyValueStore& store) {
    hex::Log::SetConsole(false);
    hex::Resources::SetContentRoot(ContentRoot());
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();
    // A player past the first-run guide: the benchmarks measure play, not the paused battle under
    // its coach marks.
    store.SetInt(hexgame::FirstRunGuide::kStepKey,
                 static_cast<std::int32_t>(hexgame::FirstRunGuide::Step::Done));
    hexgame::LocalSave::Bind(store);
}

// A live world with the tables loaded and the named pool ready, as start-up leaves them.
struct GameWorld {
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop{scene, routines};
    GameWorld() {
        hexgame::RefDataMgr::Instance().InitBasic();
        hexgame::ObjectPool::Instance().Init();
    }
};

inline void FinishGame() {
    hexgame::LocalSave::Unbind();
    hex::Log::SetConsole(true);
}

// 26 level-9 segments (which never merge) and two of every level from 8 down to 2: 40 in all,
// no three equal levels below 9 side by side. (Level 1 is left out: a body whose highest level is
// 9 takes at most 37 segments through level-1 growth.)
inline void GrowFortySegments(hexgame::PlayerMgr& snake) {
    for (const auto& torso : snake.Exorcisms)
        torso->Dispose();
    snake.Exorcisms.clear();
    for (int i = 0; i < 26; ++i)
        snake.ExtendExorcisms(9);
    for (int level = 8; level >= 2; --level) {
        snake.ExtendExorcisms(level);
        snake.ExtendExorcisms(level);
    }
}

}  // namespace hexbench
