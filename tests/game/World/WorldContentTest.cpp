// The scenery the game ships: every template under Prefab/share, its scene-type folders and
// Prefab/groundShare, and the hit effect, loaded and woken the way the spawner uses them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/core/Math.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "game/Framework/ObjectPool.h"
#include "game/GameComponents.h"
#include "game/World/DispersedProxy.h"
#include "game/World/FxProxy.h"
#include "game/World/WorldComponents.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

using Templates = std::vector<const hex::GameObject*>;

// Runs the world fixture on the real content of the source tree instead of templates built in
// code. The content root, the cache and the component registrations are set up for each test, and
// the root and cache are reset afterwards.
class WorldContentTest : public hextest::WorldFixture {
  protected:
    static constexpr const char* kSceneTypes[] = {"Scene_1", "Scene_2", "Scene_3"};

    void SetUp() override {
        WorldFixture::SetUp();
        // Cleared before the root changes, so that templates an earlier test loaded from elsewhere
        // are not handed out here.
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
        hex::RegisterEngineComponents();
        RegisterGameComponents();
        RegisterWorldComponents();
    }
    void TearDown() override {
        hex::Resources::ClearCache();
        // The root is static and outlives the fixture, so it is put back for the tests that
        // follow.
        hex::Resources::SetContentRoot("content");
        WorldFixture::TearDown();
    }

    static Templates Folder(const std::string& folder) {
        return hex::Resources::LoadAllTemplates("Prefab/" + folder);
    }
    // What terrain streaming gives the spawner for a scene type: its own templates first, then
    // the shared ones.
    static Templates SceneryOf(const std::string& sceneType) {
        Templates scenery = Folder("share/" + sceneType);
        for (const hex::GameObject* shared : Folder("share"))
            scenery.push_back(shared);
        return scenery;
    }
    // The two shared folders plus one for each scene type, five in all, given relative to Prefab
    // as Folder expects.
    static std::vector<std::string> Folders() {
        std::vector<std::string> folders = {"share", "groundShare"};
        for (const char* sceneType : kSceneTypes)
            folders.push_back(std::string("share/") + sceneType);
        return folders;
    }

    // The log's errors and warnings, for a failure message.
    std::string Complaints() const {
        // The tests stream this into an EXPECT, which evaluates it only on failure, so a passing
        // run never builds the text.
        std::string text;
        for (const hex::LogCapture::Line& line : log.Lines()) {
            if (line.level != hex::LogLevel::Info) text += line.text + "\n";
        }
        return text;
    }

    // Includes the renderers of inactive children. The returned material is dropped: the call is
    // made so that any complaint it logs is counted at the end of the test.
    static void LoadMaterials(hex::GameObject& object) {
        std::vector<hex::MeshRenderer*> renderers;
        object.GetComponentsInChildren(renderers, true);
        for (hex::MeshRenderer* renderer : renderers)
            renderer->renderMaterial();
    }
};

TEST_F(WorldContentTest, EveryTemplateLoadsAndWakesWithoutAComplaint) {
    for (const std::string& folder : Folders()) {
        SCOPED_TRACE(folder);
        const Templates templates = Folder(folder);
        EXPECT_GE(templates.size(), 3u);
        for (const hex::GameObject* archetype : templates) {
            SCOPED_TRACE(archetype->name());
            const auto* proxy = archetype->GetComponent<RandomItemCreateProxy>();
            ASSERT_NE(proxy, nullptr);
            EXPECT_GE(proxy->RandomWeight, 1);
            // Pools are looked up by the name GetPrefabName returns, so a template's own name has
            // to come through it unchanged.
            EXPECT_EQ(RandomCreatMgr::GetPrefabName(archetype->name()), archetype->name());
            hex::GameObject* object = hex::Scene::Current().Instantiate(*archetype);
            LoadMaterials(*object);
        }
    }
    const hex::GameObject* effect = hex::Resources::LoadTemplate("Prefab/FX/SwordHitYellowCritical");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<FxProxy>(), nullptr);
    EXPECT_NE(effect->GetComponent<hex::ParticleSystem>(), nullptr);
    // Lets the new instances run for ten steps before the log is counted, so complaints made after
    // waking are caught as well.
    Steps(10);
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

TEST_F(WorldContentTest, EachSceneTypeHasScenerySeenNowhereElse) {
    std::vector<std::set<std::string>> materials;
    for (const char* sceneType : kSceneTypes) {
        std::set<std::string> used;
        // Reads the scene type's own folder and leaves out the shared templates, which SceneryOf
        // would add to all three sets.
        for (const hex::GameObject* archetype : Folder(std::string("share/") + sceneType)) {
            std::vector<hex::MeshRenderer*> renderers;
            archetype->GetComponentsInChildren(renderers, true);
            for (hex::MeshRenderer* renderer : renderers)
                used.insert(renderer->sharedMaterial()->name());
        }
        materials.push_back(used);
    }
    // Counts the materials found in no other scene type's set. One used by both Scene_1 and
    // Scene_2 counts for neither, and at least four must be left for each.
    for (std::size_t k = 0; k < materials.size(); ++k) {
        int own = 0;
        for (const std::string& material : materials[k]) {
            bool elsewhere = false;
            for (std::size_t other = 0; other < materials.size(); ++other)
                elsewhere = elsewhere || (other != k && materials[other].count(material) > 0);
            own += elsewhere ? 0 : 1;
        }
        EXPECT_GE(own, 4) << kSceneTypes[k];
    }
}

TEST_F(WorldContentTest, GroupsBreakIntoObjectsThatHaveAPoolToGoBackTo) {
    // A dispersed child is put away and re-shown by its name; without a pool of that name it
    // would be destroyed on the way back and never come again.
    for (const char* sceneType : kSceneTypes) {
        SCOPED_TRACE(sceneType);
        // The spawner gets the same scenery and ground templates as in streaming, so ObjPoolDic
        // holds the pools a child's name would be looked up in.
        RandomCreatMgr& mgr = Spawner(SceneryOf(sceneType), Folder("groundShare"));
        int groups = 0;
        for (const hex::GameObject* archetype : SceneryOf(sceneType)) {
            if (archetype->GetComponent<DispersedProxy>() == nullptr) continue;
            ++groups;
            EXPECT_GE(archetype->transform().childCount(), 2) << archetype->name();
            for (const hex::Transform* child : archetype->transform().children()) {
                EXPECT_TRUE(
                    mgr.ObjPoolDic.Contains(RandomCreatMgr::GetPrefabName(child->gameObject().name())))
                    << archetype->name() << "/" << child->gameObject().name();
            }
        }
        // Without this a scene type that has no groups would pass with nothing checked.
        EXPECT_GE(groups, 1);
    }
}

TEST_F(WorldContentTest, StreamingDrawsForEverySceneTypeRunClean) {
    for (const char* sceneType : kSceneTypes) {
        SCOPED_TRACE(sceneType);
        RandomCreatMgr& mgr = Spawner(SceneryOf(sceneType), Folder("groundShare"));
        // Starts empty for each scene type, so the shared templates have to turn up again in all
        // three.
        std::set<std::string> seen;
        for (int i = 0; i < 400; ++i) {
            // Walks a grid of 20 columns and 20 rows; the integer division picks the row. For i =
            // 45 that is column 5, row 2, at (30, 0, 14).
            const glm::vec3 at(6.0f * static_cast<float>(i % 20), 0.0f, 7.0f * static_cast<float>(i / 20));
            const glm::quat turn = hex::Euler(0, static_cast<float>(i % 360), 0);
            for (const bool ground : {false, true}) {
                for (hex::GameObject* object :
                     ground ? mgr.RandomGroundObj(at, turn) : mgr.RandomObj(at, turn)) {
                    EXPECT_TRUE(object->activeInHierarchy());
                    seen.insert(RandomCreatMgr::GetPrefabName(object->name()));
                    // Given back at once, after its name is noted, so later draws can reuse pooled
                    // objects and the test covers reuse as well as creation.
                    mgr.Recycle(object);
                }
            }
            Steps(1);
        }
        // Everything that can stand alone came up (groups stand as their members).
        for (const hex::GameObject* archetype : SceneryOf(sceneType)) {
            if (archetype->GetComponent<DispersedProxy>() != nullptr) continue;
            EXPECT_EQ(seen.count(archetype->name()), 1u) << archetype->name();
        }
    }
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

TEST_F(WorldContentTest, BreakablesAndKnockAwaysFlyOffAndLandOnTheGround) {
    Ground();
    hex::GameObject* head = Toucher();
    std::vector<std::string> interactive;
    for (const char* sceneType : kSceneTypes) {
        Templates scenery = SceneryOf(sceneType);
        Spawner(scenery);
        for (const hex::GameObject* archetype : scenery) {
            // A template with BrokenProxy comes apart into pieces, one with DestorySelfProxy flies
            // off whole, and one with neither is skipped.
            const bool breaks = archetype->GetComponent<BrokenProxy>() != nullptr;
            if (!breaks && archetype->GetComponent<DestorySelfProxy>() == nullptr) continue;
            SCOPED_TRACE(archetype->name());
            interactive.push_back(archetype->name());
            // Emptied for each object, so that the comparison at the end of the round sees this
            // object's id alone.
            world.recycled.clear();
            hex::GameObject* object = spawner->GetObj(archetype->name(), {}, hex::Euler(0, 20, 0));
            // The head touches from the negative z side, so whatever is knocked off has to end up
            // at positive z.
            Touch(*head, {0, 0, -0.9f});
            ASSERT_EQ(world.severed.back(), std::make_pair(object->GetInstanceID(), true));
            Park(*head);
            // Positions are read after 1.8 s, when things should have landed; by 2.1 s the object
            // must have been given back.
            Seconds(1.8f);
            std::vector<hex::Transform*> flying;
            // A breakable is judged by each of its pieces, since those are what fly; a knock-away
            // is judged by its own transform.
            if (breaks) {
                const BrokenProxy* proxy = object->GetComponent<BrokenProxy>();
                EXPECT_EQ(proxy->piecesPartent->gameObject().name(), "pieces");
                EXPECT_GE(proxy->pieces.size(), 4u);
                for (const hex::Ref<hex::Transform>& piece : proxy->pieces)
                    flying.push_back(piece.Get());
            } else {
                flying.push_back(&object->transform());
            }
            for (const hex::Transform* moved : flying) {
                const glm::vec3 p = moved->position();
                EXPECT_GT(p.z, 0.3f) << moved->gameObject().name();  // away from the head
                EXPECT_GT(p.y, -0.05f) << moved->gameObject().name();
                EXPECT_LT(p.y, 1.0f) << moved->gameObject().name();  // down on the ground
            }
            Seconds(0.3f);
            // Comparing the whole list also fails if the object is given back twice or another one
            // comes with it.
            EXPECT_EQ(world.recycled, std::vector<std::int32_t>{object->GetInstanceID()});
        }
    }
    // Also guards against the skip above quietly leaving templates out: three scene types with
    // three interactive objects each.
    EXPECT_EQ(interactive.size(), 9u);  // Crate and Barrel in every scene type, and one of its own each
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

TEST_F(WorldContentTest, TheHitEffectPlaysAndGoesBackToThePool) {
    ObjectPool& pool = ObjectPool::Instance();
    pool.Init();
    hex::GameObject* effect = pool.Get("FX", "SwordHitYellowCritical");
    ASSERT_NE(effect, nullptr);
    // One frame has to pass before particles are counted, as the effect emits while it runs.
    RunFrames(1, 0.02f);
    EXPECT_GT(effect->GetComponent<hex::ParticleSystem>()->particleCount(), 0);
    // Two seconds of frames, enough for the effect to play out and put itself away.
    RunFrames(100, 0.02f);
    EXPECT_FALSE(effect->activeSelf());
    // The idle object is filed under its instance name with "(Clone)", not under the name passed
    // to Get.
    EXPECT_EQ(pool.IdleCount("SwordHitYellowCritical(Clone)"), 1u);
    EXPECT_EQ(log.Count(hex::LogLevel::Error) + log.Count(hex::LogLevel::Warning), 0) << Complaints();
}

}  // namespace
}  // namespace hexgame
