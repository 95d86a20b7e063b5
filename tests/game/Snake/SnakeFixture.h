#pragma once
// A live scene with the snake's collaborators fresh for each test: the fixture templates of this
// folder as content, an in-memory store, a snake record with small round numbers, fresh
// singletons, and a ticker that runs PlayerMgr::OnFixUpdate in every physics step.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/visual/Materials.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/Send.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/Snake/SnakeComponents.h"
#include "game/Wiring.h"
#include "game/World/Battlefield.h"
#include "support/EngineFixture.h"
#include "support/SnakeBody.h"
#include "support/TestPaths.h"

namespace hexgame::snaketest {

// Runs the snake in every physics step, as the battle manager does while the battle runs.
class SnakeTicker final : public hex::Component {
    HEX_COMPONENT(SnakeTicker)

  public:
    void FixedUpdate() override { PlayerMgr::Instance().OnFixUpdate(); }
};

// The snake's outgoing messages, in the order they were posted.
class MessageLog {
  public:
    struct Entry {
        SendType type;
        std::variant<msg::ExtendExorcism, msg::MergerExorcism, msg::SnakeCureHP, msg::SnakeBodyDestroy,
                     msg::LatticeChange>
            message;

        template <class E>
        const E& As() const {
            return std::get<E>(message);
        }
    };

    MessageLog() {
        ForEach([this](auto handler) { Send::On(*this, handler); });
    }
    ~MessageLog() {
        ForEach([this](auto handler) { Send::Off(*this, handler); });
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<Entry> entries;

    int Count(SendType type) const {
        int count = 0;
        for (const Entry& entry : entries)
            count += entry.type == type ? 1 : 0;
        return count;
    }
    std::vector<SendType> Types() const {
        std::vector<SendType> types;
        for (const Entry& entry : entries)
            types.push_back(entry.type);
        return types;
    }

  private:
    template <class Apply>
    void ForEach(Apply apply) {
        apply(&MessageLog::On<msg::ExtendExorcism>);
        apply(&MessageLog::On<msg::MergerExorcism>);
        apply(&MessageLog::On<msg::SnakeCureHP>);
        apply(&MessageLog::On<msg::SnakeBodyDestroy>);
        apply(&MessageLog::On<msg::LatticeChange>);
    }
    template <class E>
    void On(const E& message) {
        entries.push_back({E::kType, message});
    }
};

class SnakeFixture : public hextest::EngineFixture {
  protected:
    // Hit points of the test record: head 100 + 20 per level, segment 6 + 4 per level (10 at
    // level 1).
    static constexpr int kHeadBaseHP = 100;
    static constexpr int kHeadLvUpHP = 20;
    static constexpr int kBodyBaseHP = 6;
    static constexpr int kBodyLvUpHP = 4;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        hex::RegisterEngineComponents();
        RegisterSnakeComponents();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "tests/game/Snake/fixtures");
        store.OpenInMemory();
        LocalSave::Bind(store);
        UseSnakeRecord();
        ObjectPool::Instance() = ObjectPool();
        ObjectPool::Instance().Init();
        Battlefield::Instance().ClearAllLattice();
        PlayerInput::Instance() = PlayerInput();
        PlayerMgr::Instance() = PlayerMgr();
        PlayerViewMgr::Instance() = PlayerViewMgr();
        ticker = hex::GameObject::Create("Ticker")->AddComponent<SnakeTicker>();
        Wiring::ConnectOnly<PlayerMgr>();
    }

    void TearDown() override {
        Wiring::DisconnectOnly<PlayerMgr>();
        LocalSave::Unbind();
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Resources::SetContentRoot("content");
    }

    static void UseSnakeRecord() {
        auto record = std::make_unique<RefSnake>();
        record->UniqueID = 1;
        record->HeadBaseHP = kHeadBaseHP;
        record->HeadLvUpHP = kHeadLvUpHP;
        record->BodyBaseHP = kBodyBaseHP;
        record->BodyLvUpHP = kBodyLvUpHP;
        RefSnake::cacheMap.Clear();
        RefSnake::cacheMap.Put(1, std::move(record));
    }

    PlayerMgr& snake() { return PlayerMgr::Instance(); }

    // The process starting over on the same store: every singleton the snake leans on is new,
    // the scene keeps the old objects but nothing refers to them any more.
    void StartOverOnSameStore() {
        ObjectPool::Instance() = ObjectPool();
        ObjectPool::Instance().Init();
        Battlefield::Instance().ClearAllLattice();
        PlayerInput::Instance() = PlayerInput();
        PlayerMgr::Instance() = PlayerMgr();
        PlayerMgr::Instance().Init();
    }

    // Replaces the body by segments of these levels, added in this order.
    void SetBody(std::initializer_list<int> levels) { hextest::SetBody(snake(), levels); }
    std::vector<int> Levels() { return hextest::BodyLevels(snake()); }

    // Movement steps of the physics tick.
    void Steps(int count) { RunFrames(count, kStep); }

    // Index of node in the path from the head end, or -1.
    int PathIndexOf(const PathNode* node) {
        int index = 0;
        for (const PathNode* at = snake().inputs.First(); at != nullptr; at = at->next, ++index) {
            if (at == node) return index;
        }
        return -1;
    }
    const PathNode* PathAt(int index) {
        const PathNode* at = snake().inputs.First();
        for (int i = 0; i < index && at != nullptr; ++i)
            at = at->next;
        return at;
    }

    hex::KeyValueStore store;
    SnakeTicker* ticker = nullptr;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace hexgame::snaketest
