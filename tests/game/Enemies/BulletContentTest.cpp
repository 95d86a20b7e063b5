// The shipped templates of shots and strikes: each loads and wakes without an error line and
// carries what the code looks up in it.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/visual/Animator.h"
#include "engine/visual/TrailRenderer.h"
#include "game/Enemies/BulletProxy.h"

namespace hexgame {
namespace {

// Fetches the templates of shots, strikes and their effects from the ObjectPool and checks them
// without firing anything. The first test takes all six, runs three frames so that waking and the
// first updates can log, and turns each error line into a failure of its own. The second looks for
// the components and named children on them.
class BulletContentTest : public hextest::ProjectileFixture {};

TEST_F(BulletContentTest, EveryTemplateLoadsWithoutAnErrorLine) {
    const std::pair<const char*, const char*> templates[] = {
        {"", "Arrow"},
        {"", "Laser_Red_Medium_Projectile"},
        {"", "bomb"},
        {"", "front sight"},
        {"FX", "Laser_Red_Medium_Impact"},
        {"FX", "explosion_stylized_medium_originalFire"},
    };
    for (const auto& [folder, name] : templates) {
        SCOPED_TRACE(name);
        hex::GameObject* object = ObjectPool::Instance().Get(folder, name);
        ASSERT_NE(object, nullptr);
    }
    RunFrames(3, 0.02f);
    for (const std::string& line : log.Texts(hex::LogLevel::Error))
        ADD_FAILURE() << line;
}

TEST_F(BulletContentTest, TemplatesCarryWhatTheCodeLooksUp) {
    ObjectPool& pool = ObjectPool::Instance();
    for (const char* shot : {"Arrow", "Laser_Red_Medium_Projectile"}) {
        SCOPED_TRACE(shot);
        hex::GameObject* object = pool.Get(shot);
        // Fatal, unlike the checks around it, because the next line dereferences the collider.
        ASSERT_NE(object->GetComponent<hex::BoxCollider>(), nullptr);
        EXPECT_TRUE(object->GetComponent<hex::BoxCollider>()->isTrigger());
        EXPECT_NE(object->GetComponent<BulletProxy>(), nullptr);
    }
    hex::GameObject* arrow = pool.Get("Arrow");
    EXPECT_NE(arrow->transform().Find("Trail"), nullptr);
    EXPECT_NE(arrow->transform().Find("arrow_Shadow"), nullptr);
    hex::Transform* trail = pool.Get("bomb")->transform().Find("Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_NE(trail->gameObject().GetComponent<hex::TrailRenderer>(), nullptr);
    // The animator may sit on any level below the root, so the search goes through the children.
    EXPECT_NE(pool.Get("front sight")->GetComponentInChildren<hex::Animator>(), nullptr);
    const auto* blast =
        pool.Get("FX", "explosion_stylized_medium_originalFire")->GetComponent<hex::SphereCollider>();
    ASSERT_NE(blast, nullptr);
    // The radius must be more than one unit, so a collider left at a smaller size fails here.
    EXPECT_GT(blast->radius(), 1.0f);
}

}  // namespace
}  // namespace hexgame
