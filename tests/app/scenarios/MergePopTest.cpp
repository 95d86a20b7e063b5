// The whole game in play, as meals make merges: the merged segment's level number pops, "LV N"
// rises above it, and a level the snake has not had before in the run is announced once on the
// HUD; a merge into a level it has had announces nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/Framework/Send.h"
#include "game/Snake/PopProxy.h"
#include "game/Snake/Torso.h"
#include "game/UI/LevelBannerWindow.h"

namespace hexapp::scenario {
namespace {

using hexgame::LevelBannerWindow;
using hexgame::WindowMgr;

// The merges of the run, as they come: the merged segment and the top level before it.
class Merges {
  public:
    Merges() { hexgame::Send::On(*this, &Merges::On); }
    ~Merges() { hexgame::Send::Off(*this, &Merges::On); }

    struct Merge {
        hexgame::Torso* segment = nullptr;
        std::int32_t level = 0;
        std::int32_t topBefore = 0;
    };
    std::vector<Merge> seen;

  private:
    void On(const hexgame::msg::MergerExorcism& merge) {
        auto* segment = merge.merged;
        if (segment) seen.push_back({segment, segment->LV, hexgame::BattleMgr::Instance().MaxLv});
    }
};

class MergePopTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        guideSeen = true;
        ScenarioFixture::SetUp();
        PassTheOpening();
        merges.emplace();  // the game's start clears the bus
        TouchAndHold();
    }
    void TearDown() override {
        merges.reset();
        ScenarioFixture::TearDown();
    }

    // Meals until a merge comes (at most twelve, each given a second for the merge to run); the
    // merge, or none.
    std::optional<Merges::Merge> EatUntilAMerge() {
        const std::size_t before = merges->seen.size();
        for (int i = 0; i < 12 && merges->seen.size() == before && !HasFatalFailure(); ++i) {
            EatOne();
            for (int f = 0; f < 60 && merges->seen.size() == before; ++f)
                Frames(1);
        }
        if (merges->seen.size() == before) return std::nullopt;
        return merges->seen.back();
    }
    static bool LabelShown(const std::string& text) {
        std::vector<hex::TextMesh*> labels;
        hex::Scene::Current().FindObjectsOfType(labels);
        for (const hex::TextMesh* label : labels) {
            if (label->text() == text && label->gameObject().activeInHierarchy()) return true;
        }
        return false;
    }
    static bool BannerOpen() { return WindowMgr::Instance().IsOpen<LevelBannerWindow>(); }

    std::optional<Merges> merges;
};

TEST_F(MergePopTest, AMergePopsItsLevelAndOnlyANewTopLevelIsAnnounced) {
    const float bannerSeconds =
        LevelBannerWindow::kPopSeconds + LevelBannerWindow::kStaySeconds + LevelBannerWindow::kFadeSeconds;
    bool newTop = false;
    bool known = false;
    for (int merge = 0; merge < 8 && !(newTop && known) && !HasFatalFailure(); ++merge) {
        const std::optional<Merges::Merge> m = EatUntilAMerge();
        ASSERT_TRUE(m) << "twelve meals made no merge";
        const std::string lv = "LV " + std::to_string(m->level);
        const hexgame::PopProxy* pop = m->segment->levelMark->gameObject().GetComponent<hexgame::PopProxy>();
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(pop->playing()) << lv << ": the level number swells";
        EXPECT_TRUE(LabelShown(lv)) << lv << " above the segment";
        if (m->level > m->topBefore) {
            newTop = true;
            ASSERT_TRUE(BannerOpen()) << lv << " is a new top level";
            EXPECT_EQ(Finger::FindUi("Win_LevelBannerWindow/Root/Level")->GetComponent<hex::Text>()->text(), lv);
            Seconds(bannerSeconds + 0.3f);
            EXPECT_FALSE(BannerOpen()) << "the banner goes by itself";
        } else {
            known = true;
            EXPECT_FALSE(BannerOpen()) << lv << " is no new top level (" << m->topBefore << ")";
        }
    }
    EXPECT_TRUE(newTop) << "no merge reached a new top level";
    EXPECT_TRUE(known) << "no merge into a level the snake had";
}

}  // namespace
}  // namespace hexapp::scenario
