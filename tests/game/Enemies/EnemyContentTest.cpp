// The enemies' authored content: every template loads and wakes without a complaint and carries
// what the game looks up in it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/ui/TextMesh.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Materials.h"
#include "engine/visual/ParticleSystem.h"
#include "game/Enemies/EnemyBekillProxy.h"
#include "game/Enemies/EnemyComponents.h"
#include "game/GameComponents.h"
#include "game/World/FxProxy.h"
#include "support/ShippedContentFixture.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

// Loads the shipped templates of the enemies, their floating texts and the fracture effect, and
// checks what the game expects to find in them. The first test puts all of them into the scene
// together and lets three frames pass before it reads the log. The other two go through kEnemies
// and kTexts and look up components and children by name, so a renamed child in the content fails
// here.
const char* const kEnemies[] = {"Prefab/Villain_Bow", "Prefab/Villain_Laser"};
const char* const kTexts[] = {"Prefab/Buckle blood", "Prefab/score"};
// Repeats the entries of the two lists above and adds the fracture, so a new enemy or text has to
// be entered in both places.
const char* const kTemplates[] = {"Prefab/Villain_Bow", "Prefab/Villain_Laser", "Prefab/Buckle blood",
                                  "Prefab/score", "Prefab/FX/Villain Fracture"};

class EnemyContentTest : public hextest::ShippedContentFixture {
  protected:
    // Gathers every line that is not Info. Comparing the text with an empty one makes a failure
    // print the complaints themselves.
    std::string Complaints() const {
        std::string text;
        for (const auto& line : log.Lines()) {
            if (line.level != hex::LogLevel::Info) text += line.text + "\n";
        }
        return text;
    }
};

TEST_F(EnemyContentTest, EveryTemplateLoadsAndWakesWithoutAComplaint) {
    for (const char* path : kTemplates) {
        SCOPED_TRACE(path);
        const hex::GameObject* prototype = hex::Resources::LoadTemplate(path);
        ASSERT_NE(prototype, nullptr);
        // The prototype is only a template. The instance is what wakes in the scene and gets
        // updates.
        scene.Instantiate(*prototype);
    }
    RunFrames(3);
    EXPECT_EQ(Complaints(), "");
}

TEST_F(EnemyContentTest, EnemiesCarryTheKillTriggerAnimatorAndMuzzle) {
    for (const char* path : kEnemies) {
        SCOPED_TRACE(path);
        hex::Transform& root = Load(path);
        EXPECT_EQ(root.gameObject().LayerName(), "Enemy");
        // Asked for by the base type, so the shape of the collider is free as long as it is a
        // trigger.
        const auto* collider = root.gameObject().GetComponent<hex::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_NE(root.gameObject().GetComponent<EnemyBekillProxy>(), nullptr);
        // The animator is expected on the first child and not on the root, so the order of the
        // children matters.
        ASSERT_NE(root.GetChild(0), nullptr);
        EXPECT_NE(root.GetChild(0)->gameObject().GetComponent<hex::Animator>(), nullptr);
        // The muzzle is found under exactly this spelling, which the templates must keep.
        Child(root, "EmiiterPos");
    }
    // Only the laser enemy has this flash, below its muzzle. It must not play on waking, or it
    // would show without a shot.
    const auto* flash = Child(Load("Prefab/Villain_Laser"), "EmiiterPos/Laser_Red_Medium_MuzzleFlare")
                            .GetComponent<hex::ParticleSystem>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->playOnAwake) << "the flash belongs to the shot";
}

TEST_F(EnemyContentTest, FloatingTextsHaveATextChildAndReturnToThePool) {
    for (const char* path : kTexts) {
        SCOPED_TRACE(path);
        hex::Transform& root = Load(path);
        // The text component sits on a child with this exact name, while FxProxy belongs on the
        // root.
        EXPECT_NE(Child(root, "Text (TMP)").GetComponent<hex::TextMesh>(), nullptr);
        EXPECT_NE(root.gameObject().GetComponent<FxProxy>(), nullptr);
    }
}

}  // namespace
}  // namespace hexgame
