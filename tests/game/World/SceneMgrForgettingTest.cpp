// A level held for long: records and cells far from the head are forgotten, what is near stays
// exactly as it was, forgotten ground is generated again on return, and a save after forgetting
// restores the same world.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "SceneMgrFixture.h"
#include "engine/core/Math.h"

namespace hexgame::scenetest {
namespace {

class SceneMgrForgettingTest : public SceneMgrFixture {
  protected:
    using Record = std::tuple<int, int, std::string, float, float, float, float, float, float, float>;

    // The head walks column 0 from its row to the target row, one cell at a time.
    void WalkTo(int targetRow) {
        const int step = targetRow > row_ ? 1 : -1;
        while (row_ != targetRow) {
            row_ += step;
            Lattice* cell = Cell(0, row_);
            head().SetPosition(cell->GetPosition());
            snake().belongLattice = cell;
            Enter(cell);
        }
    }

    // Every record with its cell's index, in filing order.
    std::vector<Record> Records() {
        std::vector<Record> all;
        for (const auto& [cell, records] : scene().HiddenObjcets) {
            const auto [c, r] = field().Vector32Index(*cell);
            for (const SceneMgr::HiddenObj& h : records)
                all.emplace_back(c, r, h.name, h.position.x, h.position.y, h.position.z, h.rotation.w,
                                 h.rotation.x, h.rotation.y, h.rotation.z);
        }
        return all;
    }
    // The existing cells' indices with their initialised flags.
    std::vector<std::tuple<int, int, bool>> Cells() {
        std::vector<std::tuple<int, int, bool>> cells;
        for (const glm::vec2& index : field().GetAllIndex()) {
            const int c = static_cast<int>(index.x), r = static_cast<int>(index.y);
            cells.emplace_back(c, r, Cell(c, r)->isInit);
        }
        return cells;
    }
    bool Exists(int column, int row) {
        for (const glm::vec2& index : field().GetAllIndex()) {
            if (static_cast<int>(index.x) == column && static_cast<int>(index.y) == row) return true;
        }
        return false;
    }
    // The records of the cells within the radius of (0, row), and those cells.
    std::pair<std::vector<Record>, std::vector<std::tuple<int, int, bool>>> Near(int row, int radius) {
        const Battlefield::Index centre{0, row};
        const auto near = [&](int c, int r) { return Battlefield::GetDistance({c, r}, centre) <= radius; };
        std::vector<Record> records = Records();
        std::erase_if(records, [&](const Record& rec) { return !near(std::get<0>(rec), std::get<1>(rec)); });
        std::vector<std::tuple<int, int, bool>> cells = Cells();
        std::erase_if(cells, [&](const auto& cell) { return !near(std::get<0>(cell), std::get<1>(cell)); });
        return {records, cells};
    }

    int row_ = -1;  // the fresh head stands in (0, -1)
};

constexpr int R = SceneMgr::kForgetRadius;

TEST_F(SceneMgrForgettingTest, WhatIsNearStaysExactlyAsItWasWhileTheFarIsForgotten) {
    Start();
    WalkTo(12);
    WalkTo(20);
    const auto before = Near(12, 4);
    ASSERT_FALSE(before.first.empty()) << "the walk put scenery away near row 12";

    // On, still within the radius of everything round row 12: its cells and records stay as
    // they were, through several forgetting sweeps.
    WalkTo(12 + R - 6);
    EXPECT_EQ(Near(12, 4), before);

    // Far on, the start is forgotten: no record or cell is farther than the radius plus the
    // distance the head may go between two forgetting sweeps.
    WalkTo(200);
    EXPECT_FALSE(Exists(0, 12));
    const Battlefield::Index at{0, 200};
    for (const Record& record : Records())
        EXPECT_LE(Battlefield::GetDistance({std::get<0>(record), std::get<1>(record)}, at),
                  R + SceneMgr::kForgetStep);
    for (const auto& [c, r, init] : Cells())
        EXPECT_LE(Battlefield::GetDistance({c, r}, at), R + SceneMgr::kForgetStep + 1);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(SceneMgrForgettingTest, ForgottenGroundIsGeneratedAgainOnReturn) {
    Start();
    WalkTo(30);
    WalkTo(30 + 3 * R);
    ASSERT_FALSE(Exists(0, 30));
    ASSERT_FALSE(Exists(3, 30));

    // Coming back, the ring meets the old ground as new: generated, about half of it scenery.
    WalkTo(30);
    for (Lattice* C : field().GetRing(*Cell(0, 30), SceneMgr::AOI_radius))
        EXPECT_TRUE(C->isInit);
    int standingNear = 0;
    for (hex::GameObject* object : Registered()) {
        if (glm::distance(object->transform().position(), Cell(0, 30)->GetPosition()) <=
            SceneMgr::kHideDistance)
            ++standingNear;
    }
    EXPECT_GT(standingNear, 0);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

TEST_F(SceneMgrForgettingTest, ASaveAfterForgettingRestoresTheSameWorld) {
    Start();
    WalkTo(150);
    scene().SaveMapData();
    const std::vector<std::string> names = LocalSave::GetList<std::string>(SceneMgr::OBJNAMES);
    const std::vector<int> columns = LocalSave::GetList<int>(SceneMgr::HasInitLatticeXindex);
    std::vector<std::tuple<int, int>> savedCells;
    for (const auto& [c, r, init] : Cells())
        savedCells.emplace_back(c, r);
    std::vector<Record> records = Records();
    const std::size_t standing = scene().ObjInScene.size();
    // A disc of the radius plus the sweep step holds 3n(n + 1) + 1 cells.
    const int n = R + SceneMgr::kForgetStep + 1;
    EXPECT_LE(columns.size(), static_cast<std::size_t>(3 * n * (n + 1) + 1));
    EXPECT_EQ(names.size(), standing + records.size());

    // A new process: every saved cell back and initialised, every entry back as an object or
    // a record.
    Build();
    std::vector<std::tuple<int, int>> initialised;
    for (const auto& [c, r, init] : Cells()) {
        if (init) initialised.emplace_back(c, r);
    }
    std::sort(savedCells.begin(), savedCells.end());
    std::sort(initialised.begin(), initialised.end());
    EXPECT_TRUE(std::includes(initialised.begin(), initialised.end(), savedCells.begin(), savedCells.end()));
    EXPECT_EQ(scene().ObjInScene.size() + Records().size(), names.size());
    scene().SaveMapData();
    std::vector<std::string> again = LocalSave::GetList<std::string>(SceneMgr::OBJNAMES);
    std::vector<std::string> first = names;
    std::sort(again.begin(), again.end());
    std::sort(first.begin(), first.end());
    EXPECT_EQ(again, first);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

}  // namespace
}  // namespace hexgame::scenetest
