#pragma once
// A live world driven by hand: scene, routine host and frame loop, fresh for each test.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineHost.h"

namespace hextest {

class EngineFixture : public ::testing::Test {
  protected:
    void RunFrames(int count, float seconds = 1.0f / 60.0f) { loop.RunFrames(count, seconds); }

    hex::LogCapture log;
    hex::Scene scene;
    hex::RoutineHost routines;
    hex::FrameLoop loop{scene, routines};
};

}  // namespace hextest
