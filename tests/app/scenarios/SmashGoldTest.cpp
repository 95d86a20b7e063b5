// Breakable and knock-away scenery pays gold by its size: the snake driving into the meadow's
// pumpkin and crate is paid a little for the one and clearly more for the other.
#include <gtest/gtest.h>

#include <string_view>

#include "WholeGameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/World/SceneMgr.h"

namespace hexapp::scenario {
namespace {

class SmashGoldTest : public WholeGameFixture {
  protected:
    // The first standing scenery object of the name put two units ahead of the head, and the
    // gold paid when the head runs into it.
    std::int32_t GoldForDrivingInto(std::string_view name) {
        hex::GameObject* target = nullptr;
        hexgame::SceneMgr::Instance().ObjInScene.ForEach([&](const auto& entry) {
            hex::GameObject* object = entry.object.Get();
            if (!target && object && object->activeInHierarchy() && object->name().starts_with(name))
                target = object;
        });
        if (target == nullptr) {
            ADD_FAILURE() << "no " << name << " stands in the scene";
            return 0;
        }
        const hex::Transform& head = *snake().SnakeHead();
        target->transform().SetPosition(head.position() + head.forward() * 2.0f);
        const std::int32_t before = hexgame::CurrencyMgr::Instance().Gold();
        for (int i = 0; i < 120 && hexgame::CurrencyMgr::Instance().Gold() == before; ++i)
            Frames(1);
        return hexgame::CurrencyMgr::Instance().Gold() - before;
    }
};

TEST_F(SmashGoldTest, APumpkinPaysALittleAndACrateClearlyMore) {
    TouchAndHold();
    const std::int32_t pumpkin = GoldForDrivingInto("Pumpkin");
    const std::int32_t crate = GoldForDrivingInto("Crate");
    EXPECT_GE(pumpkin, 7);
    EXPECT_LE(pumpkin, 11);
    EXPECT_GE(crate, 12);
    EXPECT_LE(crate, 19);
}

}  // namespace
}  // namespace hexapp::scenario
