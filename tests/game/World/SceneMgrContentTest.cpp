// The shipped start layouts and grounds, read from the real content folder: every layout object
// is a faithful copy of a template the scene's spawner pools (so it can be put away and come
// back), each ground is a hexagon field on the layer "Ground", the three scene types look
// different, and each builds and streams without a complaint while the snake roams.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SceneMgrFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/visual/MeshRenderer.h"
#include "game/GameComponents.h"
#include "game/World/DispersedProxy.h"
#include "game/World/GroundLatticeProxy.h"
#include "game/World/RandomItemCreateProxy.h"

namespace hexgame::scenetest {
namespace {

// Every test here walks this list, so a scene type added to the game is covered only once it is
// listed.
constexpr SceneType kSceneTypes[] = {SceneType::Scene_1, SceneType::Scene_2, SceneType::Scene_3};

// Type names in component order, so comparing two such lists also fails when the same components
// stand in a different order.
std::vector<std::string> ComponentTypes(const hex::GameObject& object) {
    std::vector<std::string> types;
    for (const auto& component : object.components())
        types.emplace_back(component->TypeName());
    return types;
}

class SceneMgrContentTest : public SceneMgrFixture {
  protected:
    void SetUp() override {
        SceneMgrFixture::SetUp();
        RegisterGameComponents();
        // The base SetUp has pointed the content root at the small test templates. Switching also
        // empties the resource, material and mesh caches, so nothing loaded from there is served
        // in place of the shipped content.
        UseContent(hextest::SourceDir() / "content");
    }

    static const hex::GameObject* Load(std::string_view folder, SceneType type) {
        return hex::Resources::LoadTemplate(std::string(folder) + "/" + EnumToText(type));
    }

    // Joins the text of all lines above Info level, so a failed count at the end of a test shows
    // what was logged.
    std::string Complaints() const {
        std::string text;
        for (const hex::LogCapture::Line& line : log.Lines()) {
            if (line.level != hex::LogLevel::Info) text += line.text + "\n";
        }
        return text;
    }
};

TEST_F(SceneMgrContentTest, EveryLayoutObjectCopiesATemplateItsScenePools) {
    scene().Init();
    for (const SceneType type : kSceneTypes) {
        SCOPED_TRACE(EnumToText(type));
        // Rebuilds the spawner for this scene type. It has to come before the lookups below, which
        // would otherwise search the pools of the previous type.
        scene().RefreshRandomCreatMgr(type);
        const hex::GameObject* layout = Load(SceneMgr::kSceneLayoutFolder, type);
        ASSERT_NE(layout, nullptr);
        EXPECT_NE(layout->GetComponent<DispersedProxy>(), nullptr);
        int standIns = 0;
        int objects = 0;
        for (const hex::Transform* child : layout->transform().children()) {
            const hex::GameObject& object = child->gameObject();
            if (object.name() == SceneMgr::kLayoutGroundName) {
                ++standIns;
                continue;
            }
            ++objects;
            SCOPED_TRACE(object.name());
            EXPECT_NE(object.GetComponent<RandomItemCreateProxy>(), nullptr);
            // Layout objects may carry a number, so the name is normalised first: "Rock (1)" is
            // looked up as "Rock", the key under which the pool is filed.
            const ObjPool* pool =
                scene().randomCreatMgr->ObjPoolDic.Find(RandomCreatMgr::GetPrefabName(object.name()));
            ASSERT_NE(pool, nullptr);
            // Compares structure only: component types, number of direct children and layer.
            // Values inside the components may differ from the template without failing here.
            EXPECT_EQ(ComponentTypes(object), ComponentTypes(*pool->Prototype()));
            EXPECT_EQ(object.transform().childCount(), pool->Prototype()->transform().childCount());
            EXPECT_EQ(object.LayerName(), pool->Prototype()->LayerName());
        }
        EXPECT_EQ(standIns, 1);
        EXPECT_GE(objects, 12);
    }
}

TEST_F(SceneMgrContentTest, EveryGroundIsAHexagonFieldOnTheGroundLayerInItsOwnColours) {
    std::vector<std::set<std::string>> palettes;
    for (const SceneType type : kSceneTypes) {
        SCOPED_TRACE(EnumToText(type));
        const hex::GameObject* ground = Load(SceneMgr::kGroundFolder, type);
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->LayerName(), "Ground");
        // Fragments land on it; triggers standing on y = 0 (scenery, segments) stay clear of it.
        const auto* box = ground->GetComponent<hex::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The top face is the centre plus half the height, in the ground's own unscaled space. A
        // box 1 high centred at -0.55 has its top at -0.05, inside the allowed band between -0.1
        // and 0.
        const float top = box->center().y + 0.5f * box->size().y;
        EXPECT_LT(top, 0.0f);
        EXPECT_GT(top, -0.1f);
        EXPECT_GE(box->size().x, 100.0f);
        const auto* proxy = ground->GetComponent<GroundLatticeProxy>();
        ASSERT_NE(proxy, nullptr);
        const hex::Transform* tiles = proxy->tiles.Get();
        ASSERT_NE(tiles, nullptr);
        EXPECT_GE(tiles->childCount(), 49);
        EXPECT_LE(tiles->childCount(), 100) << "it travels with the head: keep the draw count moderate";
        std::set<std::string> colours;
        for (const hex::Transform* tile : tiles->children()) {
            const auto* renderer = tile->gameObject().GetComponent<hex::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->meshName(), "hexagon");
            EXPECT_EQ(tile->gameObject().LayerName(), "Ground");
            // Laid out around an even column's cell at the origin: each tile covers a cell.
            const auto [column, row] = field().Vector32Index(tile->localPosition());
            const glm::vec3 centre = field().GetByIndex(column, row)->GetPosition();
            EXPECT_NEAR(tile->localPosition().x, centre.x, 1e-3f);
            EXPECT_NEAR(tile->localPosition().z, centre.z, 1e-3f);
            // Half the y scale is the half height for a mesh one unit high, so this holds only
            // while the hexagon mesh keeps that height.
            EXPECT_LT(tile->localPosition().y + 0.5f * tile->localScale().y, 0.0f)
                << "tops below the scenery";
            const hex::Color c = renderer->renderMaterial().color();
            // Rounding to three decimals makes colours that differ by float noise count as one:
            // 0.12340 and 0.12342 both read 0.123.
            colours.insert(fmt::format("{:.3f} {:.3f} {:.3f}", c.r, c.g, c.b));
        }
        palettes.push_back(colours);
    }
    // Takes each pair of scene types once, (1, 2), (1, 3) and (2, 3) in the message's numbering.
    // One shared tile colour is enough to fail.
    for (std::size_t a = 0; a < palettes.size(); ++a) {
        for (std::size_t b = a + 1; b < palettes.size(); ++b) {
            for (const std::string& colour : palettes[a])
                EXPECT_EQ(palettes[b].count(colour), 0u) << "scene types " << a + 1 << " and " << b + 1;
        }
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

TEST_F(SceneMgrContentTest, EverySceneTypeBuildsAndStreamsCleanWhileTheSnakeRoams) {
    hex::PhysicsWorld physics;
    loop.AddSystem(physics);
    // The snake comes before the world because a scene build stops when there is no snake head to
    // carry the ground.
    snake().Init();
    scene().Init();
    AddStepper();
    // Straight ahead over the coins of the layout first, then around.
    const std::pair<glm::vec3, int> turns[] = {
        {{0, 0, 1}, 250}, {{1, 0, 0}, 150}, {{0.6f, 0, -0.8f}, 150}, {{-1, 0, 0}, 150}};
    for (const SceneType type : kSceneTypes) {
        SCOPED_TRACE(EnumToText(type));
        // The last round left the snake far out. It returns before the build, so that each type is
        // built around the same start.
        snake().MoveSnakeToInitPos();
        Build(type);
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "没有存储地图数据"));
        EXPECT_GE(scene().ObjInScene.size(), 12u);
        for (const auto& [steer, steps] : turns) {
            PlayerInput::Instance().moveInput = steer;
            Steps(steps);
        }
        // Shows that the route was long enough for objects left behind to be put away as records,
        // so both halves of the streaming ran.
        EXPECT_GT(scene().HiddenObjcets.size(), 0u);
        scene().SaveMapData();
        EXPECT_FALSE(LocalSave::GetList<std::string>(SceneMgr::OBJNAMES).empty());
        // Without this the next scene type would load the map just saved instead of its own
        // authored layout.
        scene().ClearSaveMapData();
    }
    // The fixture's SetUp makes a new currency manager, so any gold was earned during this run.
    EXPECT_GT(CurrencyMgr::Instance().Gold(), 0) << "the coins ahead of the start were picked up";
    // The log is not cleared between scene types, so this one check covers the builds and roaming
    // of all three.
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

}  // namespace
}  // namespace hexgame::scenetest
