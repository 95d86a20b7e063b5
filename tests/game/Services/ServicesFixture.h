#pragma once
// The shipped content, a store of its own in a temporary folder, the bundle forgotten before
// and after each test, and a recording analytics service in place of the file sink.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/loop/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/Services/SDKBundle.h"
#include "support/FakeAds.h"
#include "support/ShippedContentFixture.h"
#include "support/TestPaths.h"

namespace hexgame::servicestest {

class ServicesFixture : public hextest::ShippedContentFixture {
  protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        store.Open(temp.Path());
        LocalSave::Bind(store);
        SDKBundle::Reset();
        SDKBundle::SetAnalytics(&analytics);
        hex::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        hex::Time::SetTimeScale(1.0f);
        SDKBundle::Reset();
        LocalSave::Unbind();
        ShippedContentFixture::TearDown();
    }

    // Seconds of frames at 60 per second (at least one frame).
    void RunSeconds(float seconds) {
        constexpr float dt = 1.0f / 60.0f;
        RunFrames(std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-3f))), dt);
    }

    hextest::TempDir temp;
    hex::KeyValueStore store;
    hextest::RecordingAnalytics analytics;
};

}  // namespace hexgame::servicestest
