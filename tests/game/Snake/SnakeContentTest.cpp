// The snake's authored content, read from the real content folder: every template loads without
// a complaint, and carries the children, layers, colliders and components the game looks up.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "SnakeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Materials.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "game/Framework/Send.h"
#include "game/GameComponents.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/Snake/SnakeComponents.h"
#include "game/Snake/SnakeMouthOpenProxy.h"
#include "game/World/FxProxy.h"
#include "support/EngineFixture.h"
#include "support/ShippedContentFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

const char* const kTemplates[] = {"Prefab/SnakeHead", "Prefab/SnakeBody", "Prefab/snake tail",
                                  "Prefab/Blood volume"};

std::string Complaints(const hex::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) {
        if (line.level != hex::LogLevel::Info) text += line.text + "\n";
    }
    return text;
}

hex::Transform* FindDescendant(hex::Transform& from, std::string_view name) {
    for (hex::Transform* child : from.children()) {
        if (child->gameObject().name() == name) return child;
        if (hex::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Relative luminance of a colour whose channels are sRGB-encoded.
float Luminance(const hex::Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// WCAG contrast ratio of two colours, 1 to 21.
float Contrast(const hex::Color& a, const hex::Color& b) {
    const float la = Luminance(a) + 0.05f;
    const float lb = Luminance(b) + 0.05f;
    return la > lb ? la / lb : lb / la;
}

class SnakeContentTest : public hextest::ShippedContentFixture {};

TEST_F(SnakeContentTest, EveryTemplateLoadsAndWakesWithoutAComplaint) {
    for (const char* path : kTemplates) {
        SCOPED_TRACE(path);
        const hex::GameObject* prototype = hex::Resources::LoadTemplate(path);
        ASSERT_NE(prototype, nullptr);
        scene.Instantiate(*prototype);
    }
    RunFrames(3);
    ASSERT_NE(hex::Resources::LoadTemplate("Scene/Main"), nullptr);
    EXPECT_EQ(Complaints(log), "");
}

TEST_F(SnakeContentTest, TheHeadCarriesTheBonesEffectsAndAnimatorsTheGameLooksUp) {
    hex::Transform& head = Load("Prefab/SnakeHead");
    EXPECT_EQ(head.gameObject().LayerName(), "SnakeHead");
    EXPECT_NE(Child(head, "snake head").GetComponent<hex::Animator>(), nullptr);
    EXPECT_NE(Child(head, "snake head/snake head").GetComponent<hex::SkinnedMeshRenderer>(), nullptr);
    Child(head, "snake head/Bone001");

    hex::GameObject& explosion = Child(head, "snake head/Bone001/Bone002/explosion");
    EXPECT_FALSE(explosion.activeSelf());
    EXPECT_NE(explosion.GetComponent<hex::ParticleSystem>(), nullptr);

    hex::GameObject& mouth = Child(head, "snake head/Bone001/Villain_laser_InSnake");
    hex::Transform* character = FindDescendant(mouth.transform(), "Character_48");
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->gameObject().GetComponent<hex::Animator>(), nullptr);

    for (const char* name : {"FX_Spalash_L", "FX_Spalash_R"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(head.Find(name), nullptr);
        EXPECT_EQ(head.Find(name)->parent(), &head);  // children of the head itself
        EXPECT_FALSE(Child(head, name).activeSelf());
        EXPECT_NE(Child(head, name).GetComponent<hex::ParticleSystem>(), nullptr);
    }
}

TEST_F(SnakeContentTest, TheHatBoneHoldsOneHiddenHatPerHatCard) {
    hex::Transform& hats = Child(Load("Prefab/SnakeHead"), "snake head/Bone001/Bone002/Hat").transform();
    ASSERT_EQ(hats.childCount(), 9);
    for (hex::Transform* hat : hats.children()) {
        SCOPED_TRACE(hat->gameObject().name());
        EXPECT_FALSE(hat->gameObject().activeSelf());
        std::vector<hex::MeshRenderer*> parts;
        hat->gameObject().GetComponentsInChildren(parts, true);
        EXPECT_FALSE(parts.empty());
    }
}

// Hits compare the hit transform with the head's root, and eating tests the layer of the root's
// collider: the only collider on "SnakeHead" is the root's; the mouth's sensor is ahead of it.
TEST_F(SnakeContentTest, TheHeadIsHitThroughItsRootAndSensesEnemiesAheadOfTheMouth) {
    hex::Transform& head = Load("Prefab/SnakeHead");
    hex::Collider* body = head.gameObject().GetComponent<hex::Collider>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isTrigger());

    std::vector<hex::Collider*> colliders;
    head.gameObject().GetComponentsInChildren(colliders, true);
    int ahead = 0;
    for (hex::Collider* c : colliders) {
        if (c == body) continue;
        EXPECT_NE(c->gameObject().LayerName(), "SnakeHead") << c->gameObject().name();
        EXPECT_NE(c->gameObject().LayerName(), "SnakeBody") << c->gameObject().name();
        if (c->isTrigger() && c->bounds().center.z > body->bounds().center.z) ++ahead;
    }
    EXPECT_EQ(ahead, 1);
}

TEST_F(SnakeContentTest, TheSensorAheadOfTheMouthOpensIt) {
    hex::Transform& head = Load("Prefab/SnakeHead");
    std::vector<SnakeMouthOpenProxy*> sensors;
    head.gameObject().GetComponentsInChildren(sensors, true);
    ASSERT_EQ(sensors.size(), 1u);
    const hex::Collider* volume = sensors[0]->gameObject().GetComponent<hex::Collider>();
    ASSERT_NE(volume, nullptr);  // trigger contacts reach the components of the collider's own object
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_GT(volume->bounds().center.z, head.gameObject().GetComponent<hex::Collider>()->bounds().center.z);
}

// Every effect the snake's presentation asks the pool for exists, plays once and is over before
// it goes back to the pool; a shatter has the colour of its level.
TEST_F(SnakeContentTest, TheSnakesEffectsAreOneShotParticleEffectsThatReturnToThePool) {
    std::vector<std::string> names = {"HealOnce", "DashPurple", "BeamUpBlue"};
    for (int lv = 1; lv <= PlayerMgr::MaxTorsoLV; ++lv)
        names.push_back(std::string(PlayerViewMgr::kBreakEffectPrefix) + std::to_string(lv));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hex::Transform& effect = Load("Prefab/FX/" + name);
        EXPECT_EQ(effect.gameObject().name(), name);
        const FxProxy* proxy = effect.gameObject().GetComponent<FxProxy>();
        ASSERT_NE(proxy, nullptr);
        std::vector<hex::ParticleSystem*> systems;
        effect.gameObject().GetComponentsInChildren(systems, true);
        ASSERT_FALSE(systems.empty());
        for (const hex::ParticleSystem* system : systems) {
            EXPECT_FALSE(system->looping);
            EXPECT_TRUE(system->playOnAwake);
            EXPECT_GT(system->burstCount + system->emissionRate, 0.0f);
            EXPECT_LE(system->duration + system->lifetime, proxy->waitTime);
        }
    }
    for (int lv = 1; lv <= PlayerMgr::MaxTorsoLV; ++lv) {
        SCOPED_TRACE(lv);
        const hex::Color level = hex::Materials::Load("Materials/LV " + std::to_string(lv))->color();
        const auto* shards =
            Load("Prefab/FX/Break " + std::to_string(lv)).gameObject().GetComponent<hex::ParticleSystem>();
        ASSERT_NE(shards, nullptr);
        EXPECT_EQ(shards->startColor, level);
    }
    EXPECT_EQ(Complaints(log), "");
}

TEST_F(SnakeContentTest, ASegmentCarriesALevelNumberFacingTheCameraAboveItsModel) {
    hex::Transform& segment = Load("Prefab/SnakeBody");
    hex::GameObject& mark = Child(segment, std::string(Torso::kLevelMarkPath));
    const auto* text = mark.GetComponent<hex::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->faceCamera());
    const hex::Bounds model = Child(segment, "body/body_0").GetComponent<hex::MeshRenderer>()->bounds();
    const float radius = model.size().y * 0.5f;
    const float halfHeight = text->fontSize() * text->characterSize() * 0.1f * 0.5f;
    EXPECT_GT(mark.transform().position().y, model.max().y);
    // Turned to a camera looking down from behind, the label's lower edge tilts toward the camera;
    // it stays clear of the round model (depth-tested, it would be cut otherwise).
    for (const float elevation : {50.0f, 60.0f, 75.0f}) {
        SCOPED_TRACE(elevation);
        const float v = glm::radians(elevation);
        const glm::vec3 labelUp(0.0f, std::cos(v), std::sin(v));
        const glm::vec3 lowerEdge = mark.transform().position() - labelUp * halfHeight;
        EXPECT_GT(hex::Distance(lowerEdge, model.center), radius);
    }
}

// Every level's number stands out on that level's colour.
TEST_F(SnakeContentTest, TheLevelNumberStandsOutOnEveryLevelColour) {
    for (int lv = 1; lv <= PlayerMgr::MaxTorsoLV; ++lv) {
        SCOPED_TRACE(lv);
        const hex::Color body = hex::Materials::Load("Materials/LV " + std::to_string(lv))->color();
        EXPECT_GE(Contrast(Torso::LevelMarkInk(body), body), 4.0f);
    }
    EXPECT_EQ(Torso::LevelMarkInk(hex::Color::white), Torso::kDarkInk);
    EXPECT_EQ(Torso::LevelMarkInk(hex::Color::black), Torso::kLightInk);
}

TEST_F(SnakeContentTest, TheHeadLooksAlongPlusZ) {
    hex::Transform& head = Load("Prefab/SnakeHead");
    const auto& skin = *Child(head, "snake head/snake head").GetComponent<hex::SkinnedMeshRenderer>();
    const glm::vec3 centre = skin.bounds().center;
    for (const char* feature : {"eye_L", "eye_R", "nostril_L", "nostril_R"}) {
        hex::Transform* part = FindDescendant(head, feature);
        ASSERT_NE(part, nullptr) << feature;
        EXPECT_GT(part->position().z, centre.z) << feature;
        EXPECT_GT(part->position().y, centre.y) << feature;  // seen from above
    }
    EXPECT_LT(Child(head, "snake head/Bone001/Bone002/eye_L").transform().position().x, 0.0f);
    EXPECT_GT(Child(head, "snake head/Bone001/Bone002/eye_R").transform().position().x, 0.0f);
    // White at rest: the hit flash blends this renderer from white to red and back to white.
    EXPECT_EQ(skin.sharedMaterial()->color(), hex::Color::white);
}

TEST_F(SnakeContentTest, ASegmentHasItsColliderOnTheRootAndFiveDamageModelsWithOneShown) {
    hex::Transform& segment = Load("Prefab/SnakeBody");
    EXPECT_EQ(segment.gameObject().LayerName(), "SnakeBody");
    hex::Collider* collider = segment.gameObject().GetComponent<hex::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    // The layout spaces segments by their z scale: at scale 1 the model is one unit long.
    EXPECT_NEAR(collider->bounds().size().z, 1.0f, 1e-4f);

    ASSERT_GE(segment.childCount(), 1);
    // The level's material goes to the children of the first child.
    EXPECT_EQ(segment.GetChild(0)->gameObject().name(), "body");
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        hex::GameObject& state = Child(segment, "body/body_" + std::to_string(k));
        EXPECT_EQ(state.activeSelf(), k == 0);
        const hex::MeshRenderer* renderer = state.GetComponent<hex::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->meshName(), "sphere");
    }
    EXPECT_NE(Child(segment, "body/smog").GetComponent<hex::ParticleSystem>(), nullptr);
}

TEST_F(SnakeContentTest, TheTailReachesBackAwayFromTheHead) {
    hex::Transform& tail = Load("Prefab/snake tail");
    std::vector<hex::MeshRenderer*> renderers;
    tail.gameObject().GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (const hex::MeshRenderer* r : renderers) {
        EXPECT_LT(r->bounds().center.z, 0.0f) << r->gameObject().name();  // +z faces the head
        EXPECT_GT(r->bounds().max().z, 0.0f) << "the tail starts inside the last segment";
    }
    // The taper: the cone's tip (its +y end) lies behind its base.
    const hex::Transform& cone = Child(tail, "tail").transform();
    EXPECT_EQ(cone.gameObject().GetComponent<hex::MeshRenderer>()->meshName(), "cone");
    EXPECT_LT(cone.TransformPoint({0, 0.5f, 0}).z, cone.TransformPoint({0, -0.5f, 0}).z);
}

TEST_F(SnakeContentTest, TheBarFillsItsProgressImage) {
    hex::Image* fill = Child(Load("Prefab/Blood volume"), "progress bar").GetComponent<hex::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->fillMethod(), hex::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

// Colour-blind players tell the levels apart by lightness as well as by hue: each level is lighter
// than the one below it.
TEST_F(SnakeContentTest, TheNineLevelMaterialsGetLighterLevelByLevel) {
    float previous = -1.0f;
    std::vector<hex::Color> seen;
    for (int lv = 1; lv <= 9; ++lv) {
        const hex::Color color = hex::Materials::Load("Materials/LV " + std::to_string(lv))->color();
        EXPECT_EQ(color.a, 1.0f) << lv;
        EXPECT_GT(Luminance(color), previous) << lv;
        previous = Luminance(color);
        for (const hex::Color& other : seen)
            EXPECT_NE(color, other) << lv;
        seen.push_back(color);
    }
    EXPECT_EQ(Complaints(log), "");
}

TEST_F(SnakeContentTest, TheFirstSceneHasTheEntryFirstAndACameraBehindAndAboveTheOrigin) {
    const hex::Transform& layout = Load("Scene/Main");
    ASSERT_EQ(layout.childCount(), 3);
    EXPECT_EQ(layout.GetChild(0)->gameObject().name(), "Launch");
    EXPECT_EQ(layout.GetChild(2)->gameObject().name(), "UIRoot");
    const hex::GameObject& placed = layout.GetChild(1)->gameObject();
    EXPECT_EQ(placed.name(), "Main Camera");

    CameraMgr* camera = scene.Instantiate(placed)->GetComponent<CameraMgr>();
    ASSERT_NE(camera, nullptr);
    camera->SetFocusAngel({0, 0, 0});
    EXPECT_FLOAT_EQ(camera->hAngle, 180.0f);  // behind the snake, which starts heading +z
    EXPECT_GT(camera->vAngle, 50.0f);
    EXPECT_LT(camera->vAngle, 75.0f);
    EXPECT_GT(camera->baseDistance, 15.0f);
    EXPECT_LT(camera->baseDistance, 30.0f);
    // Authored looking at the origin, so the first frame shows the snake before the follow starts.
    const glm::vec3 toOrigin = hex::Normalize(-camera->transform().position());
    EXPECT_GT(hex::Dot(camera->transform().forward(), toOrigin), 0.9999f);
}

// The snake manager's own view of these templates: built, grown through every level and driven
// around, the real content gives it nothing to complain about.
class SnakeBuiltFromContentTest : public snaketest::SnakeFixture {
  protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        hex::Resources::SetContentRoot(hextest::SourceDir() / "content");
        log.Clear();
    }
};

TEST_F(SnakeBuiltFromContentTest, TheSnakeBuildsGrowsAndRunsWithoutAComplaint) {
    snake().Init();
    SetBody({9, 8, 7, 6, 5, 4, 3, 2, 1});
    PlayerInput::Instance().ForceSetInput({1, 0, 0}, false);
    Steps(50);
    EXPECT_EQ(Complaints(log), "");

    ASSERT_EQ(snake().Exorcisms.size(), 9u);
    for (const auto& torso : snake().Exorcisms) {
        const auto* renderer = torso->State[0]->gameObject().GetComponent<hex::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->name(), "Materials/LV " + std::to_string(torso->LV));
    }
    EXPECT_NE(snake().SnakeHeadModel(), nullptr);
    EXPECT_TRUE(snake().FX_Spalash_L);
    EXPECT_TRUE(snake().FX_Spalash_R);
    EXPECT_TRUE(snake().SnakeHeadAnimator);
}

TEST_F(SnakeBuiltFromContentTest, EverySegmentShowsItsLevelWhereverTheLevelCameFrom) {
    snake().Init();
    PlayerInput::Instance().ForceSetInput({0, 0, 0}, false);
    const auto expectMarks = [this](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& torso : snake().Exorcisms) {
            ASSERT_TRUE(torso->levelMark);
            EXPECT_EQ(torso->levelMark->text(), std::to_string(torso->LV));
            const auto* model = torso->State[0]->gameObject().GetComponent<hex::MeshRenderer>();
            EXPECT_EQ(torso->levelMark->color(), Torso::LevelMarkInk(model->sharedMaterial()->color()));
        }
    };
    SetBody({9, 6, 4, 1});
    expectMarks("new segments");

    snake().ExtendExorcisms(1);
    snake().ExtendExorcisms(1);
    Steps(30);
    ASSERT_EQ(Levels(), (std::vector<int>{9, 6, 4, 2}));
    expectMarks("after a merge");

    // A destroyed segment's object goes back to the pool and comes out again for the next one.
    hex::GameObject* destroyed = &snake().Exorcisms[0]->Trans->gameObject();
    Send::Post(msg::BeAttack{snake().Exorcisms[0]->Trans.Get(), 100000});
    ASSERT_EQ(Levels(), (std::vector<int>{6, 4, 2}));
    bool reused = false;
    for (int lv : {3, 3, 5}) {
        Torso* added = snake().ExtendExorcisms(lv);
        reused = reused || &added->Trans->gameObject() == destroyed;
    }
    EXPECT_TRUE(reused);
    expectMarks("pooled segments reused");

    snake().SaveSnakeData();
    StartOverOnSameStore();
    EXPECT_EQ(Levels(), (std::vector<int>{6, 5, 4, 3, 3, 2}));
    expectMarks("a stored body restored");
    EXPECT_EQ(Complaints(log), "");
}

}  // namespace
}  // namespace hexgame
