#pragma once
// The snake and its presentation built from the shipped content (the real head with its hats,
// mouth model and explosion, the real effects), initialised in the battle's order: the snake
// manager first, then the presentation.
#include <string>
#include <string_view>
#include <vector>

#include "SnakeFixture.h"
#include "engine/core/Scene.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/World/SwellThenRestore.h"

namespace hexgame::snaketest {

class PlayerViewFixture : public SnakeFixture {
  protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        RegisterGameComponents();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
    }

    void TearDown() override {
        Wiring::DisconnectOnly<PlayerViewMgr>();
        SnakeFixture::TearDown();
    }

    void InitBoth() {
        snake().Init();
        view().Init();
        Wiring::ConnectOnly<PlayerViewMgr>();
    }

    // The head stays where it is (the body still lays itself out and merges).
    static void HoldStill() { PlayerInput::Instance().ForceSetInput({0, 0, 0}, false); }

    PlayerViewMgr& view() { return PlayerViewMgr::Instance(); }
    hex::Transform& head() { return *snake().SnakeHead(); }

    // Seconds of 60 frames per second.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }

    // The active pooled clones of an effect (named as the pool names them).
    std::vector<hex::GameObject*> Shown(std::string_view effect) {
        const std::string clone = std::string(effect) + "(Clone)";
        std::vector<hex::GameObject*> found;
        for (hex::Transform* child : ObjectPool::Instance().PoolTrans()->children()) {
            if (child->gameObject().name() == clone && child->gameObject().activeSelf())
                found.push_back(&child->gameObject());
        }
        return found;
    }

    // The colour the head's skin is drawn with.
    hex::Color SkinColor() {
        auto* skin =
            head().Find(PlayerViewMgr::kSkinPath)->gameObject().GetComponent<hex::SkinnedMeshRenderer>();
        return skin->renderMaterial().color();
    }

    static bool IsSwelling(const Torso& segment) {
        const auto* swell = segment.Trans->gameObject().GetComponent<SwellThenRestore>();
        return swell != nullptr && swell->isWord;
    }
};

}  // namespace hexgame::snaketest
