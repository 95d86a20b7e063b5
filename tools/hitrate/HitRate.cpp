// Counts the enemies' shots and their hits over circling play on a fixed seed (CirclingPlay:
// the finger held down and turned round and round, the snake kept whole). Prints, per
// projectile kind, the shots and the hits on the head, on the body and, of those, on the body's
// level-1 and level-2 segments.
//
//   hitrate [--seed N] [--minutes M]
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/GameHost.h"
#include "app/autopilot/CirclingPlay.h"
#include "app/autopilot/ShotTally.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resource/EngineComponents.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"
#include "game/GameComponents.h"
#include "game/Snake/PlayerMgr.h"

namespace {

// Seconds per step, used both to advance the game and to turn minutes into a number of frames.
constexpr float kFrame = 1.0f / 60.0f;

std::string Line(std::string_view kind, const hexapp::ShotTally::Tally& t) {
    // A kind that never fired prints 0.0 instead of dividing by zero.
    const auto percent = [&](long n) { return t.shots > 0 ? 100.0 * static_cast<double>(n) / t.shots : 0.0; };
    // Each percentage takes seven columns plus " %", nine in all, which the %9s fields of the
    // heading in main must match.
    return fmt::format("{:<7}{:>7}{:>7}{:>7.1f} %{:>7}{:>7.1f} %{:>7}{:>7.1f} %", kind, t.shots, t.head,
                       percent(t.head), t.body, percent(t.body), t.smallBody, 100.0 * t.HitShare());
}

int Usage() {
    std::fputs("usage: hitrate [--seed N] [--minutes M]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    double minutes = 10.0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so an option in last place is an error; this also keeps the
        // argv[++i] below within range.
        if (i + 1 >= argc) return Usage();
        char* end = nullptr;
        if (arg == "--seed") {
            seed = std::strtoull(argv[++i], &end, 10);
        } else if (arg == "--minutes") {
            minutes = std::strtod(argv[++i], &end);
        } else {
            return Usage();
        }
        // Parsing must stop at the end of the text, so "10x" is refused. The range is tested in
        // negated form so that NaN fails too; 0 is refused and 600 accepted.
        if (end == nullptr || *end != '\0' || !(minutes > 0.0 && minutes <= 600.0)) return Usage();
    }

    hex::Log::SetConsole(false);
    std::error_code ignored;
    // Seed and process id in the name keep runs side by side out of each other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("hexsnake-hitrate-{}-{}", seed, ::getpid());
    std::filesystem::remove_all(data, ignored);
    std::filesystem::create_directories(data, ignored);
    hex::KeyValueStore store;
    store.Open(data.string());
    hexgame::LocalSave::Bind(store);
    // Seeded before the game starts, so that random draws made during its start follow the seed as
    // well.
    hex::Random::Seed(seed);
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();

    int status = 0;
    {
        // The enclosing block destroys the game before LocalSave is unbound and the folder
        // removed.
        hexapp::GameHost game;
        std::string error;
        if (!game.Start(error) || !hexapp::CirclingPlay::Start(game, kFrame)) {
            std::fprintf(stderr, "hitrate: the game does not start: %s\n", error.c_str());
            status = 1;
        } else {
            hexapp::CirclingPlay play;
            hexapp::ShotTally tally;
            // Ten minutes make 10 * 60 * 60 = 36000 frames; rounding absorbs the small error of
            // 1/60 held as a float.
            const long frames = std::lround(minutes * 60.0 / kFrame);
            for (long f = 0; f < frames; ++f) {
                play.Frame(game, kFrame);
                // Observed after every frame, so the tally follows the play step by step.
                tally.Observe();
            }
            std::printf("circling play, seed %llu, %.1f minutes, %zu segments at the end\n",
                        static_cast<unsigned long long>(seed), minutes,
                        hexgame::PlayerMgr::Instance().Exorcisms.size());
            std::printf("%-7s%7s%7s%9s%7s%9s%7s%9s\n", "kind", "shots", "head", "", "body", "", "lv1-2", "either");
            std::printf("%s\n%s\n", Line("arrow", tally.arrows()).c_str(), Line("laser", tally.lasers()).c_str());
        }
    }
    hexgame::LocalSave::Unbind();
    std::filesystem::remove_all(data, ignored);
    return status;
}
