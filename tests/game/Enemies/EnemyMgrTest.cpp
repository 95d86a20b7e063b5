// The enemy manager: how many enemies exist and where they appear, which ones leave, the order
// they act in, and what eating one pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "game/Enemies/BattleTextShowMgr.h"
#include "game/Enemies/EnemyBekillProxy.h"

namespace hexgame::enemytest {
namespace {

// Spawn and Ids read the registry directly, so the tests see its real order. A unit's reference is
// good only while the enemy is registered; tests that remove one first keep its id or a Ref to its
// object.
class EnemyMgrTest : public EnemyFixture {
  protected:
    // An enemy placed relative to the head, facing +z.
    EnemyUnit& Spawn(const glm::vec3& offset) {
        // glm::quat takes w first, so this is the identity rotation. Newest() then relies on the
        // new enemy having been added at the end of Enemys.
        enemies().CreatEnemyInpos(HeadPosition() + offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return Newest();
    }
    std::vector<std::int32_t> Ids() {
        std::vector<std::int32_t> ids;
        for (const auto& entry : enemies().Enemys)
            ids.push_back(entry.first);
        return ids;
    }
    hex::Collider& HeadCollider() { return *snake().SnakeHead()->gameObject().GetComponent<hex::Collider>(); }
};

// The cap is BaseNum + LvUpNum * level index: 5 + 2 * 0 = 5, 5 + 2 * 1 = 7 and 5 + 2 * 3 = 11.
TEST_F(EnemyMgrTest, MaxEnemyCountGrowsWithTheLevelIndex) {
    UseEnemyRecord(5, 2);
    const struct {
        int level;
        int count;
    } cases[] = {{0, 5}, {1, 7}, {3, 11}};
    for (const auto& c : cases) {
        battle().GameLVIndex = c.level;
        EXPECT_EQ(enemies().MaxEnemyCount(), c.count) << "level index " << c.level;
    }
}

// With a cap of 19 the first cycle adds 19 / 9 rounded up, 3, and the second (19 - 3) / 9 rounded
// up, 2, making 5. With 9 it adds 1 and then 8 / 9 rounded up, 1. With 1 the deficit is gone after
// the first cycle and nothing more comes.
TEST_F(EnemyMgrTest, ASpawnCycleFillsANinthOfTheDeficitRoundedUpEveryTwoSeconds) {
    const struct {
        int cap;
        std::size_t afterFirst;
        std::size_t afterSecond;
    } cases[] = {{19, 3, 5}, {9, 1, 2}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        // The rows share one manager, so the enemies and the elapsed time of the row before must
        // go first, or the frame counts below would not fit.
        enemies().Refresh();
        enemies().time = 0.0f;
        UseEnemyRecord(c.cap, 0);
        TickManager();
        RunFrames(119, kDt);  // 1.983 s: the timer has not passed 2.0 yet
        EXPECT_EQ(enemies().Enemys.size(), 0u);
        // Frame 121 is at 2.017 s, past the limit. The next wait is again 121 frames, more than 2
        // s by itself, so it does not depend on time carried over from the first cycle.
        RunFrames(2, kDt);
        EXPECT_EQ(enemies().Enemys.size(), c.afterFirst);
        RunFrames(121, kDt);
        EXPECT_EQ(enemies().Enemys.size(), c.afterSecond);
        hook->onUpdate = nullptr;
    }
}

TEST_F(EnemyMgrTest, SpawnsLieFifteenUnitsFromTheHeadAtItsHeight) {
    UseEnemyRecord(30, 0);
    // The place is random, so the rule is checked on 30 spawns, as many as the record's cap
    // allows.
    for (int i = 0; i < 30; ++i) {
        enemies().RandomCreatEnemy();
        const glm::vec3 at = Newest().unit.Get()->transform().position();
        const glm::vec3 head = HeadPosition();
        // The distance is taken on the ground plane only; the height is compared separately and
        // must match exactly.
        EXPECT_NEAR(std::hypot(at.x - head.x, at.z - head.z), 15.0f, 1e-4f);
        EXPECT_EQ(at.y, head.y);
    }
    EXPECT_EQ(enemies().Enemys.size(), 30u);
}

// The limit itself still counts as inside: 20.0 stays and 20.01 goes. The two that leave are
// neighbours in the registry, so a loop that skips the entry after a removed one would fail here.
TEST_F(EnemyMgrTest, AnEnemyBeyondTwentyUnitsGoesBackToThePool) {
    EnemyUnit& kept = Spawn({20.0f, 0.0f, 0.0f});
    const std::int32_t keptId = kept.Id();
    EnemyUnit& far = Spawn({-20.01f, 0.0f, 0.0f});
    // The Ref is taken before the recycling because the unit may not be used once it has left the
    // registry; the pooled object lives on, switched off.
    hex::Ref<hex::GameObject> farObject = far.unit;
    EnemyUnit& farther = Spawn({0.0f, 0.0f, 35.0f});
    hex::Ref<hex::GameObject> fartherObject = farther.unit;

    enemies().RecycleEnemy();

    EXPECT_EQ(Ids(), std::vector<std::int32_t>{keptId});
    EXPECT_FALSE(farObject.Get()->activeSelf());
    EXPECT_FALSE(fartherObject.Get()->activeSelf());
}

TEST_F(EnemyMgrTest, TheRegistryKeepsInsertionOrderAndAReusedObjectJoinsAtTheEnd) {
    std::vector<std::int32_t> created;
    for (int i = 0; i < 12; ++i)
        created.push_back(Spawn({5.0f, 0.0f, 0.0f}).Id());
    EXPECT_EQ(Ids(), created);

    Send::Post(msg::DestoryEnemy{created[0]});
    Send::Post(msg::DestoryEnemy{created[5]});
    // Index 5 is erased before index 0; the other way round, the later elements would have moved
    // down and the wrong id would go.
    created.erase(created.begin() + 5);
    created.erase(created.begin());
    EXPECT_EQ(Ids(), created);

    // Spawn until a pooled object comes back: it keeps its id and goes last.
    for (int i = 0; i < 4; ++i)
        created.push_back(Spawn({5.0f, 0.0f, 0.0f}).Id());
    EXPECT_EQ(Ids(), created);
}

// The manager is called directly, not through Send, so the exception itself reaches the test.
// Gold, body and registry are compared afterwards because the lookup has to fail before anything
// is paid or grown.
TEST_F(EnemyMgrTest, AnUnknownIdRaisesAndChangesNothing) {
    Spawn({5.0f, 0.0f, 0.0f});
    const auto goldBefore = CurrencyMgr::Instance().Gold();
    const auto bodyBefore = snake().Exorcisms.size();
    try {
        enemies().DestoryEnemy(msg::DestoryEnemy{-7});
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "不存在的敌人");
    }
    EXPECT_EQ(enemies().Enemys.size(), 1u);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), goldBefore);
    EXPECT_EQ(snake().Exorcisms.size(), bodyBefore);
}

// The sum is 30 * (1 + bonus). The ties show the rounding: 0.25 gives 37.5, which goes up to the
// even 38, while 0.75 gives 52.5, which goes down to the even 52; rounding halves up would pay 53.
TEST_F(EnemyMgrTest, KillMoneyIsThirtyTimesTheBonusRoundedHalfToEven) {
    const struct {
        float addGold;
        int money;
    } cases[] = {{0.0f, 30}, {0.2f, 36}, {0.25f, 38}, {0.75f, 52}, {1.0f, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(EnemyMgr::KillMoney(c.addGold), c.money) << c.addGold;
}

TEST_F(EnemyMgrTest, TheHeadTouchingAnEnemyEatsItForASegmentAndGold) {
    for (float bonus : {0.0f, 0.2f}) {
        SCOPED_TRACE(bonus);
        CardMgr::Instance().SetAddGold(bonus);
        // Sets the body back to one segment for each bonus; otherwise the segment won in the first
        // round would still be there in the second.
        SetBody({2});
        const auto goldBefore = CurrencyMgr::Instance().Gold();
        EnemyUnit& enemy = Spawn({0.0f, 0.0f, 0.3f});
        hex::Ref<hex::GameObject> object = enemy.unit;
        // Fetched while the enemy is alive and used after it is eaten, which works because the
        // pooled object keeps its components.
        auto* proxy = object.Get()->GetComponent<EnemyBekillProxy>();

        RunFrames(3, kDt);  // physics steps: the head's trigger meets the enemy's

        EXPECT_TRUE(enemies().Enemys.empty());
        EXPECT_FALSE(object.Get()->activeSelf());
        // The new segment joins behind the existing one at level 1.
        EXPECT_EQ(Levels(), (std::vector<int>{2, 1}));
        EXPECT_EQ(CurrencyMgr::Instance().Gold() - goldBefore, EnemyMgr::KillMoney(bonus));
        EXPECT_FALSE(proxy->isWoring);
        // Disarmed: another contact before the object is reused posts nothing.
        proxy->OnTriggerEnter(HeadCollider());
        EXPECT_EQ(CurrencyMgr::Instance().Gold() - goldBefore, EnemyMgr::KillMoney(bonus));
        EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "不存在的敌人"));
    }
    // The checks in the loop use KillMoney for their expected value too, so one result is pinned
    // as a plain number: 30 * 1.2 = 36.
    EXPECT_EQ(EnemyMgr::KillMoney(0.2f), 36);
}

// The stray object was never registered, so its kill raises inside the manager. The contact must
// log that error, not let it out into the physics step, and the proxy disarms itself even though
// the kill failed.
TEST_F(EnemyMgrTest, AKillContactForAnUnknownEnemyIsLoggedAndTheFrameGoesOn) {
    auto* stray = hex::GameObject::Create("Stray")->AddComponent<EnemyBekillProxy>();
    EXPECT_NO_THROW(stray->OnTriggerEnter(HeadCollider()));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "不存在的敌人"));
    EXPECT_FALSE(stray->isWoring);
}

TEST_F(EnemyMgrTest, ReusingAnEatenEnemyRearmsItsKillTrigger) {
    EnemyUnit& first = Spawn({5.0f, 0.0f, 0.0f});
    hex::Ref<hex::GameObject> object = first.unit;
    // The contact is delivered by hand, so no physics frame is needed and the enemy may stand 5
    // units away.
    object.Get()->GetComponent<EnemyBekillProxy>()->OnTriggerEnter(HeadCollider());
    ASSERT_TRUE(enemies().Enemys.empty());
    // The pool hands back the oldest idle object of the kind; spawn until ours returns.
    for (int i = 0; i < 20 && enemies().FindEnemy(object.Get()->GetInstanceID()) == nullptr; ++i)
        Spawn({5.0f, 0.0f, 0.0f});
    ASSERT_NE(enemies().FindEnemy(object.Get()->GetInstanceID()), nullptr);
    // Eating the enemy disarmed the proxy. Without rearming on reuse, the pooled enemy would come
    // back impossible to eat.
    EXPECT_TRUE(object.Get()->GetComponent<EnemyBekillProxy>()->isWoring);
    EXPECT_TRUE(object.Get()->GetComponent<hex::Collider>()->enabled());
}

TEST_F(EnemyMgrTest, RefreshSendsEveryEnemyBackToThePool) {
    std::vector<hex::Ref<hex::GameObject>> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(Spawn({5.0f, 0.0f, 0.0f}).unit);
    enemies().Refresh();
    EXPECT_TRUE(enemies().Enemys.empty());
    EXPECT_TRUE(enemies().bullets.empty());
    for (const auto& object : objects)
        EXPECT_FALSE(object.Get()->activeSelf());
}

// With a highest level of 5 the gold text is drawn at scale 2.0 and the damage text at 1.5. Both
// appear 2 units above the given point.
TEST_F(EnemyMgrTest, FloatingTextsGrowWithTheHighestLevelAndFloatTwoUnitsUp) {
    SetBody({5});
    const struct {
        bool money;
        std::int32_t value;
        const char* text;
        float scale;
    } cases[] = {{true, 36, "+36", 2.0f}, {false, 14, "-14", 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const glm::vec3 at(3.0f, 0.0f, 4.0f);
        const std::string_view name =
            c.money ? BattleTextShowMgr::kMoneyTemplate : BattleTextShowMgr::kDamageTemplate;
        if (c.money) {
            BattleTextShowMgr::Instance().showMoney(at, c.value);
        } else {
            BattleTextShowMgr::Instance().showDamage(at, c.value);
        }
        hex::GameObject* label = nullptr;
        for (hex::Transform* child : ObjectPool::Instance().PoolTrans()->children()) {
            // Texts of both kinds stay under the pool's transform while shown, so the template
            // name picks the kind and activeSelf leaves out the idle ones.
            if (child->gameObject().name() == std::string(name) + "(Clone)" &&
                child->gameObject().activeSelf())
                label = &child->gameObject();
        }
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->transform().localScale().x, c.scale);
        const glm::vec3 placed = label->transform().position();
        EXPECT_NEAR(glm::distance(placed, at + glm::vec3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
        EXPECT_EQ(label->transform().Find("Text (TMP)")->gameObject().GetComponent<hex::TextMesh>()->text(),
                  c.text);
        RunSeconds(2.1f);
        EXPECT_FALSE(label->activeSelf()) << "back in the pool after 2 s";
    }
}

// Quick kills pay at almost the same spot: each payment gets a line of its own, with its coin
// right of its number, and a payment after a pause starts at the bottom again.
TEST_F(EnemyMgrTest, GoldTextsOfQuickKillsStackUpwardEachWithItsCoin) {
    // A level 1 body sets the text scale for the whole test; the line spacing below is measured
    // against that scale.
    SetBody({1});
    const glm::vec3 at(3.0f, 0.0f, 4.0f);
    const auto shownLabels = [] {
        std::vector<hex::GameObject*> labels;
        for (hex::Transform* child : ObjectPool::Instance().PoolTrans()->children()) {
            if (child->gameObject().name() == std::string(BattleTextShowMgr::kMoneyTemplate) + "(Clone)" &&
                child->gameObject().activeSelf())
                labels.push_back(&child->gameObject());
        }
        return labels;
    };
    for (int i = 0; i < 3; ++i) {
        // The three payments fall within 0.3 s, far less than the 2 s a text stays up, so all of
        // them are visible together.
        BattleTextShowMgr::Instance().showMoney(at, 30);
        RunSeconds(0.1f);
    }
    std::vector<hex::GameObject*> labels = shownLabels();
    ASSERT_EQ(labels.size(), 3u);
    std::vector<float> heights;
    for (hex::GameObject* label : labels) {
        heights.push_back(label->transform().position().y);
        hex::Transform* coin = label->transform().Find(BattleTextShowMgr::kCoinChild);
        ASSERT_NE(coin, nullptr) << "the gold text shows a coin";
        EXPECT_GT(coin->localPosition().x, 0.5f) << "right of the centred number";
    }
    // The pool's child order need not be the stacking order, so the heights are sorted before
    // neighbours are compared.
    std::sort(heights.begin(), heights.end());
    // kStackStep is given for an unscaled text, so the distance between lines grows with the
    // label's own scale.
    const float step = BattleTextShowMgr::kStackStep * labels.front()->transform().localScale().y;
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i] - heights[i - 1], step, 1e-4f) << "one line apart";

    // Longer than the 2 s of a text, so the three old ones are gone: exactly one label is left and
    // the stack has started again.
    RunSeconds(2.5f);
    BattleTextShowMgr::Instance().showMoney(at, 30);
    labels = shownLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels.front()->transform().position().y, at.y + 2.0f, 1e-4f)
        << "after a pause: the bottom line";
}

}  // namespace
}  // namespace hexgame::enemytest
