// The world in the store: what SaveMapData writes, how CreatScene reads it back (near records as
// objects, far ones as records, every saved cell initialised), the authored layout when nothing
// is stored, and stored lists that cannot be trusted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "SceneMgrFixture.h"
#include "engine/core/Math.h"

namespace hexgame::scenetest {
namespace {

class SceneMgrSaveTest : public SceneMgrFixture {
  protected:
    struct Stored {
        std::vector<std::string> names;
        std::vector<float> xs, ys, zs, rotations;
        std::vector<int> columns, rows;
    };
    // The values fill Stored by position, so their order must match its fields. Swapping two float
    // lists here would still compile and mix up the axes.
    static Stored ReadStore() {
        return {LocalSave::GetList<std::string>(SceneMgr::OBJNAMES),
                LocalSave::GetList<float>(SceneMgr::Positions_X),
                LocalSave::GetList<float>(SceneMgr::Positions_Y),
                LocalSave::GetList<float>(SceneMgr::Positions_Z),
                LocalSave::GetList<float>(SceneMgr::RotateY),
                LocalSave::GetList<int>(SceneMgr::HasInitLatticeXindex),
                LocalSave::GetList<int>(SceneMgr::HasInitLatticeZindex)};
    }
    // Saved entries as sortable tuples, rotations rounded to a thousandth of a degree.
    static std::vector<std::tuple<std::string, float, float, float, long>> Entries(const Stored& s) {
        std::vector<std::tuple<std::string, float, float, float, long>> entries;
        // The remainder joins both ends of the circle: 359.9999 degrees becomes 360000 thousandths
        // and then 0, the same as an unturned object.
        for (std::size_t i = 0; i < s.names.size(); ++i)
            entries.emplace_back(s.names[i], s.xs[i], s.ys[i], s.zs[i],
                                 std::lround(s.rotations[i] * 1000.0f) % 360000);
        // Sorted because two saves of the same world may list their objects in a different order.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    static std::vector<std::pair<int, int>> Cells(const Stored& s) {
        std::vector<std::pair<int, int>> cells;
        for (std::size_t i = 0; i < s.columns.size(); ++i)
            cells.emplace_back(s.columns[i], s.rows[i]);
        return cells;
    }
};

TEST_F(SceneMgrSaveTest, SavingWritesStandingObjectsThenRecordsThenEveryCell) {
    const glm::vec3 standing(1.0f, 0.0f, -6.0f);
    const glm::vec3 hidden = Cell(8, 0)->GetPosition();  // far from the head's cell (0, -1)
    StoreMap({{"Tree", standing, 45.0f}, {"Rock", hidden, 90.0f}});
    Start();
    // Only the Tree near the head came back as an object; the distant Rock is held as a record and
    // should be saved last.
    ASSERT_EQ(scene().ObjInScene.size(), 1u);
    Enter(field().getLatticeByVector3(head().position()));  // a ring of generated scenery joins

    scene().SaveMapData();
    const Stored saved = ReadStore();
    const std::vector<hex::GameObject*> registered = Registered();
    // One more name than there are registered objects, for the single hidden Rock.
    ASSERT_EQ(saved.names.size(), registered.size() + 1);
    // Standing objects are compared in registry order and without tolerance, since saving writes
    // their current position and y angle as they are.
    for (std::size_t i = 0; i < registered.size(); ++i) {
        EXPECT_EQ(saved.names[i], registered[i]->name());
        const glm::vec3 p = registered[i]->transform().position();
        EXPECT_EQ(glm::vec3(saved.xs[i], saved.ys[i], saved.zs[i]), p);
        EXPECT_EQ(saved.rotations[i], registered[i]->transform().eulerAngles().y);
    }
    // Index 0 is the Tree, registered first while loading. Its angle went through a rotation and
    // back, so a small tolerance is needed.
    EXPECT_NEAR(saved.rotations[0], 45.0f, 1e-3f);
    EXPECT_EQ(saved.names.back(), "Rock");
    EXPECT_EQ(glm::vec3(saved.xs.back(), saved.ys.back(), saved.zs.back()), hidden);
    EXPECT_NEAR(saved.rotations.back(), 90.0f, 1e-3f);

    std::vector<std::pair<int, int>> cells;
    // The battlefield gives indices as float vectors, cast back to the integers the store holds.
    // The order is compared too, as cells are written in this order.
    for (const glm::vec2& index : field().GetAllIndex())
        cells.emplace_back(static_cast<int>(index.x), static_cast<int>(index.y));
    EXPECT_EQ(Cells(saved), cells);
}

TEST_F(SceneMgrSaveTest, ReloadingBringsNearRecordsBackAsObjectsAndLeavesFarOnesAsRecords) {
    // Cell distances from the head's cell (0, -1), by the battlefield's own measure.
    struct Case {
        int column, row, distance;
        bool standsAgain;
    };
    // Distance 3 is the last that brings an object back and 4 the first that leaves a record. Both
    // sides of the limit are tried along a column and across columns.
    const std::vector<Case> cases = {{0, -1, 0, true}, {1, -1, 0, true}, {0, 2, 3, true},
                                     {2, 0, 3, true},  {0, 3, 4, false}, {4, -1, 4, false}};
    std::vector<SavedObj> map;
    for (const Case& c : cases)
        map.push_back({"Rock", Cell(c.column, c.row)->GetPosition() + glm::vec3(0.5f, 0, 0), 10.0f});
    StoreMap(map);
    // Columns and rows are read pairwise, giving the cells (0, -1), (7, 2) and (-9, 5).
    StoreCells({0, 7, -9}, {-1, 2, 5});
    Start();

    Lattice* headCell = field().getLatticeByVector3(head().position());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Lattice* cell = field().getLatticeByVector3(map[i].position);
        ASSERT_EQ(cell, Cell(cases[i].column, cases[i].row));
        ASSERT_EQ(field().GetDistance(*cell, *headCell), cases[i].distance);
        // Each saved entry must end up either as a standing object or as one record, not both and
        // not neither.
        EXPECT_EQ(RegisteredAt(map[i].position) != nullptr, cases[i].standsAgain);
        const auto* records = RecordsOf(cell);
        EXPECT_EQ(records != nullptr && records->size() == 1, !cases[i].standsAgain);
        // Restoring marks nothing: only the saved cell list does.
        if (cell != Cell(0, -1)) {
            // Cell (0, -1) is left out because it is in the stored cell list and so is marked for
            // that reason.
            EXPECT_FALSE(cell->isInit);
        }
    }
    // Six entries were read, and the four within distance 3 were created.
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "总共读取6个,实际创建4个"));
    for (const auto& [column, row] : {std::pair{0, -1}, std::pair{7, 2}, std::pair{-9, 5}})
        EXPECT_TRUE(Cell(column, row)->isInit);
    EXPECT_FALSE(Cell(1, 1)->isInit);
}

TEST_F(SceneMgrSaveTest, ASavedWorldComesBackWhole) {
    Start();
    AddStepper();
    PlayerInput::Instance().moveInput = {1.0f, 0.0f, 0.0f};
    // 400 steps of 0.02 s are 8 s, so the snake travels at 4 units a second.
    Steps(400);  // 32 units east: records pile up behind, rings ahead
    scene().SaveMapData();
    const Stored first = ReadStore();
    // Without records the comparison below would cover standing objects only.
    ASSERT_GT(scene().HiddenObjcets.size(), 0u);

    // The next start-up on this store: same snake, world rebuilt from the saved map.
    Build();
    for (const auto& [column, row] : Cells(first))
        EXPECT_TRUE(Cell(column, row)->isInit);
    scene().SaveMapData();
    const Stored second = ReadStore();
    // Which entries stand and which are records may change on reload, but name, position and angle
    // of each must survive. Comparing sorted entries ignores that split.
    EXPECT_EQ(Entries(second), Entries(first));
    std::vector<std::pair<int, int>> a = Cells(first), b = Cells(second);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 0);
}

// One of the five object lists (the parameter) lost its last entry.
class SceneMgrShortListTest : public SceneMgrFixture,
                              public ::testing::WithParamInterface<std::string_view> {};

TEST_P(SceneMgrShortListTest, MapListsOfUnequalLengthAreReadUpToTheShortest) {
    // All three stand close to the head's start at (0, 0, -5), so each entry that is read must
    // show up as an object and not as a record.
    const std::vector<SavedObj> map = {
        {"Rock", {1, 0, -5}, 0}, {"Rock", {2, 0, -5}, 0}, {"Rock", {3, 0, -5}, 0}};
    StoreMap(map);
    const std::string_view shortKey = GetParam();
    // The name list holds strings and the other four hold floats, so shortening it needs its own
    // branch.
    if (shortKey == SceneMgr::OBJNAMES) {
        LocalSave::SetList(shortKey, std::vector<std::string>{"Rock", "Rock"});
    } else {
        std::vector<float> values = LocalSave::GetList<float>(shortKey);
        values.pop_back();
        LocalSave::SetList(shortKey, values);
    }
    // The cell lists are uneven as well, and they are cut separately from the object lists: only
    // (0, 0) and (1, 0) form pairs.
    StoreCells({0, 1, 2}, {0, 0});
    Start();

    // Whichever list is short, two complete entries remain, so the result is the same for all five
    // parameters.
    EXPECT_EQ(scene().ObjInScene.size(), 2u);
    EXPECT_NE(RegisteredAt(map[0].position), nullptr);
    EXPECT_NE(RegisteredAt(map[1].position), nullptr);
    EXPECT_EQ(RegisteredAt(map[2].position), nullptr);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "the saved map's lists differ in length"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "the saved cell lists differ in length"));
    EXPECT_TRUE(Cell(0, 0)->isInit);
    EXPECT_TRUE(Cell(1, 0)->isInit);
    EXPECT_FALSE(Cell(2, 0)->isInit) << "the third column has no row";
}

INSTANTIATE_TEST_SUITE_P(EachList, SceneMgrShortListTest,
                         ::testing::Values(SceneMgr::OBJNAMES, SceneMgr::Positions_X, SceneMgr::Positions_Y,
                                           SceneMgr::Positions_Z, SceneMgr::RotateY),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // The key becomes part of the test's name. GoogleTest accepts only
                             // unique names of letters, digits and underscores there, which limits
                             // how these keys may be spelled.
                             return std::string(info.param);
                         });

TEST_F(SceneMgrSaveTest, StoredNumbersThatCannotBePlacedAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One kind of bad value per entry: a NaN or infinite coordinate, a finite one too large to
    // place in a cell, a NaN angle and an unknown name. The valid Rock stands among them to show
    // that loading goes on after a bad entry.
    StoreMap({{"Rock", {nan, 0, -5}, 0},
              {"Rock", {1, inf, -5}, 0},
              {"Rock", {1, 0, 3.0e30f}, 0},
              {"Rock", {1, 0, -5}, nan},
              {"Rock", {2, 0, -5}, 0},
              {"Nothing", {3, 0, -5}, 0}});
    // The second and third cells use the largest and the smallest 32-bit integer. The smallest is
    // written as a subtraction because 2147483648 does not fit an int literal.
    StoreCells({0, 2147483647, 5}, {0, 0, -2147483647 - 1});
    Start();
    ASSERT_EQ(scene().ObjInScene.size(), 1u);
    EXPECT_NE(RegisteredAt({2, 0, -5}), nullptr);
    // Six errors match the four objects with bad numbers and the two extreme cells. The unknown
    // name is reported at Info level and is not among them.
    EXPECT_EQ(log.Texts(hex::LogLevel::Error).size(), 6u);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "读取地图时创建物体Nothing失败"));
    EXPECT_TRUE(Cell(0, 0)->isInit);
}

TEST_F(SceneMgrSaveTest, NothingStoredBuildsTheAuthoredLayoutWithoutItsGround) {
    // Writes empty lists instead of leaving the keys out; a build treats this as nothing stored.
    StoreMap({});
    Start();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "没有存储地图数据"));
    std::vector<std::string> names;
    for (hex::GameObject* object : Registered()) {
        names.push_back(object->name());
        EXPECT_EQ(object->transform().parent(), nullptr);
        // Cells under authored objects become initialised at once, unlike cells under restored
        // objects, which depend on the saved cell list.
        EXPECT_TRUE(field().getLatticeByVector3(object->transform().position())->isInit);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Rock (1)", "Tree (1)", "Moss (1)"}));
    EXPECT_NEAR(hex::EulerAngles(Registered()[1]->transform().rotation()).y, 30.0f, 1e-3f);
    // The emptied layout root and its ground vanish only at the flush, so looking them up earlier
    // could still find them.
    hex::Scene::Current().FlushDestroyed();
    EXPECT_EQ(hex::Scene::Current().FindByPath("ground"), nullptr);
    EXPECT_EQ(hex::Scene::Current().FindByPath("Scene_1(Clone)"), nullptr);
}

TEST_F(SceneMgrSaveTest, ALayoutWithoutDispersedProxyStaysAsItIsAndRegistersNothing) {
    Start(SceneType::Scene_2);
    EXPECT_TRUE(scene().ObjInScene.empty());
    // After the flush, finding the layout proves that it was kept and was not just waiting to be
    // destroyed.
    hex::Scene::Current().FlushDestroyed();
    hex::GameObject* layout = hex::Scene::Current().FindByPath("Scene_2(Clone)");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->transform().childCount(), 2);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "has no DispersedProxy"));
}

TEST_F(SceneMgrSaveTest, ClearingWritesAnEmptyListUnderEachOfTheSevenKeys) {
    Start();
    Enter(field().getLatticeByVector3(head().position()));
    scene().SaveMapData();
    // Makes sure there was a saved map, so that the empty lists below are the work of the
    // clearing.
    ASSERT_FALSE(ReadStore().names.empty());
    scene().ClearSaveMapData();
    for (std::string_view key :
         {SceneMgr::OBJNAMES, SceneMgr::Positions_X, SceneMgr::Positions_Y, SceneMgr::Positions_Z,
          SceneMgr::RotateY, SceneMgr::HasInitLatticeXindex, SceneMgr::HasInitLatticeZindex}) {
        // The fallback "absent" is not valid JSON, so a missing key fails in the parser instead of
        // passing as empty. Parsing both sides makes differences in spacing irrelevant.
        EXPECT_EQ(nlohmann::json::parse(LocalSave::GetString(key, "absent")),
                  nlohmann::json::parse(R"({"target": []})"))
            << key;
    }
    Build();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "没有存储地图数据"));
}

}  // namespace
}  // namespace hexgame::scenetest
