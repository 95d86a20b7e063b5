/*
 * Compares ToJson with the exact expected text, for a default summary and for a filled one.
 */
#include <gtest/gtest.h>

#include "app/autopilot/AutopilotSummary.h"

namespace hexapp {
namespace {

TEST(AutopilotSummaryTest, IsOneJsonLineInAFixedKeyOrder) {
    // Zero counts and the empty list are written out, not left away.
    EXPECT_EQ(AutopilotSummary{}.ToJson(),
              R"({"frames":0,"levelsWon":0,"kills":0,"deaths":0,"goldEarned":0,"deathCauses":[],"revives":0,)"
              R"("restarts":0})");
    AutopilotSummary run;
    run.frames = 216000;
    run.levelsWon = 11;
    run.kills = 2111;
    run.deaths = 2;
    run.goldEarned = 167712;
    // The causes must come out in the order they were added.
    run.deathCauses = {"bomb", "arrow"};
    run.revives = 1;
    run.restarts = 1;
    EXPECT_EQ(run.ToJson(), R"({"frames":216000,"levelsWon":11,"kills":2111,"deaths":2,"goldEarned":167712,)"
                            R"("deathCauses":["bomb","arrow"],"revives":1,"restarts":1})");
}

}  // namespace
}  // namespace hexapp
