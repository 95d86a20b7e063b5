// hexsnake: the game's executable. Headless runs use a fixed frame time and link no graphics.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/GameComponents.h"
#include "game/Services/AnalyticsFileSink.h"
#include "game/Services/SDKBundle.h"

namespace {

constexpr long kDefaultHeadlessFrames = 600;

int RunHeadless(const hexapp::Options& options, hex::KeyValueStore& store) {
    hexapp::GameHost game;
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "hexsnake: %s\n", error.c_str());
        return 1;
    }
    const long frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames; ++i)
        game.Frame(options.dt);
    store.SaveAll();
    std::printf("hexsnake: %ld frames, %.3f s of game time\n", frames, hex::Time::timeAsDouble());
    return 0;
}

// The bundle's settings from the command line, and the data folder for the analytics file.
bool ApplySdkSettings(const hexapp::Options& options, const std::filesystem::path& dataDir) {
    hexgame::SDKBundle::FileSink().SetDirectory(dataDir);
    if (options.ads) {
        const char* on = *options.ads ? "true" : "false";
        hexgame::SDKBundle::ApplyOverride("rewardedLoaded", on);
        hexgame::SDKBundle::ApplyOverride("interstitialLoaded", on);
    }
    for (const auto& [key, value] : options.sdkSettings) {
        if (!hexgame::SDKBundle::ApplyOverride(key, value)) {
            std::fprintf(stderr, "hexsnake: --sdk %s=%s: the value does not fit the setting\n", key.c_str(),
                         value.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process: returning it every frame costs far more than it saves.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);

    hexapp::Options options;
    std::string error;
    if (!hexapp::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hexsnake: %s\n%s", error.c_str(), hexapp::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hexapp::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.seed) hex::Random::Seed(*options.seed);
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();
    if (options.contentDir) hex::Resources::SetContentRoot(*options.contentDir);

    const std::filesystem::path dataDir =
        options.dataDir.value_or(hex::KeyValueStore::DefaultDataDir().string());
    if (!ApplySdkSettings(options, dataDir)) return 2;
    hex::KeyValueStore store;
    store.Open(dataDir);
    hexgame::LocalSave::Bind(store);

    if (!options.headless) hex::Log::Info("hexsnake: this build has no window yet; running headless");
    return RunHeadless(options, store);
}
