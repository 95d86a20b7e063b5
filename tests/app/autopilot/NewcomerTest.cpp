// The newcomer bot playing the whole game: it plays on through card choices, picks among the
// offered cards rather than always the first, and writes the course of its run to its play log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "AutopilotFixture.h"
#include "BusCounter.h"
#include "game/Cards/CardWindow.h"
#include "game/Cards/SelectCardView.h"
#include "game/Framework/RefCard.h"
#include "game/UI/WindowMgr.h"

namespace hexapp::autopilottest {
namespace {

class NewcomerTest : public AutopilotFixture {
  protected:
    void SetUp() override {
        AutopilotFixture::SetUp();
        pilot = std::make_unique<Autopilot>(AutopilotStyle::Newcomer, 11, &log);
    }

    // The slot of the card choice on screen that showed this card; -1 when none did.
    static int SlotOf(const hexgame::RefCard* card) {
        if (!hexgame::WindowMgr::Instance().IsOpen<hexgame::CardWindow>()) return -1;
        const auto& slots = hexgame::CardWindow::Instance()->cartViewStore;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i]->card() == card) return static_cast<int>(i);
        }
        return -1;
    }

    std::ostringstream log;
};

TEST_F(NewcomerTest, PlaysOnTakingCardsOfAnySlotAndLogsItsCourse) {
    std::vector<int> slotsTaken;
    BusCounter<hexgame::msg::GetCard> cards([&slotsTaken](const hexgame::msg::GetCard& taken) {
        slotsTaken.push_back(SlotOf(taken.card));
        return true;
    });
    Fly(6 * kMinute);

    const AutopilotSummary& run = pilot->Summary();
    EXPECT_GT(run.kills, 10);
    EXPECT_EQ(errors, 0) << Errors();
    int fromChoice = 0, notFirst = 0;
    for (const int slot : slotsTaken) {
        if (slot >= 0) ++fromChoice;
        if (slot > 0) ++notFirst;
    }
    ASSERT_GE(fromChoice, 3) << "six minutes of play fill the energy bar a few times";
    EXPECT_GT(notFirst, 0) << "a newcomer does not always take the first card";

    std::istringstream lines(log.str());
    std::string line;
    double lastSample = -1.0;
    int samples = 0, cardLines = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.contains("t") && event.contains("level")) << line;
        if (event["e"] == "sample") {
            const double t = event["t"];
            if (lastSample >= 0.0) {
                EXPECT_GE(t - lastSample, PlayLog::kSampleSeconds - 1e-6) << line;
            }
            lastSample = t;
            ++samples;
        }
        if (event["e"] == "card") ++cardLines;
    }
    EXPECT_GE(samples, 6 * 60 / 5 * 8 / 10) << "a sample every five seconds of play";
    EXPECT_EQ(cardLines, static_cast<int>(slotsTaken.size())) << "one line per card taken";
}

}  // namespace
}  // namespace hexapp::autopilottest
