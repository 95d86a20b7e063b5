// Kill test: runs the headless game with the autopilot on one data folder, kills it with SIGKILL
// at a random moment, again and again, and after every kill checks the stored run: it loads, its
// lists agree with each other, its level and kill count are in range, and a new start of the
// game resumes it paused with the same snake.
//
//   crash_harness --hexsnake build/app/hexsnake [--content content] [--kills 300] [--seed N]
//
// Prints one line per failure and a summary; exits 1 when any check failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Framework/LocalSave.h"

namespace {

struct Settings {
    std::string hexsnake;
    std::string content = "content";
    int kills = 300;
    unsigned seed = 1;
};

struct Tally {
    int kills = 0;
    int storedRuns = 0;  // kills after which a run was stored
    int noRun = 0;       // kills before any run was stored (or after a defeat erased it)
    int failures = 0;
};

bool ParseArgs(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--hexsnake") {
            settings.hexsnake = value;
        } else if (key == "--content") {
            settings.content = value;
        } else if (key == "--kills") {
            settings.kills = std::atoi(value.c_str());
        } else if (key == "--seed") {
            settings.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            return false;
        }
    }
    return !settings.hexsnake.empty() && settings.kills > 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The stored run's own consistency, read as the game reads it.
std::vector<std::string> CheckStoredRun(const std::filesystem::path& dataDir, bool& hasRun,
                                        std::size_t& segments) {
    std::vector<std::string> problems;
    hex::KeyValueStore store;
    if (!store.Open(dataDir)) problems.push_back("the store does not open");
    hexgame::LocalSave::Bind(store);
    hasRun = hexgame::LocalSave::GetInt("HASLocalData", 0) == 1;
    const auto levels = hexgame::LocalSave::GetList<std::int32_t>("ExorcismsLVS");
    const auto hps = hexgame::LocalSave::GetList<std::int32_t>("ExorcismsHPS");
    const auto pathX = hexgame::LocalSave::GetList<float>("Inputs_X");
    const auto pathZ = hexgame::LocalSave::GetList<float>("Inputs_Z");
    segments = levels.size();
    if (hasRun) {
        if (levels.size() != hps.size()) problems.push_back("levels and hit points differ in length");
        if (pathX.size() != pathZ.size()) problems.push_back("path x and z differ in length");
        const int level = hexgame::LocalSave::GetInt("GameLv", 0);
        const int kills = hexgame::LocalSave::GetInt("HasKill", 0);
        if (level < 0) problems.push_back("negative level");
        if (kills < 0 || kills >= level * 30 + 30) problems.push_back("kill count outside the level's goal");
        const std::size_t names = hexgame::LocalSave::GetList<std::string>("ObjNames").size();
        for (const char* key : {"Positions_X", "Positions_Y", "Positions_Z", "RotateY"}) {
            if (hexgame::LocalSave::GetList<float>(key).size() != names)
                problems.push_back(std::string("map list ") + key + " differs from ObjNames");
        }
        if (hexgame::LocalSave::GetList<std::int32_t>("HasInitLatticeXindex").size() !=
            hexgame::LocalSave::GetList<std::int32_t>("HasInitLatticeZindex").size())
            problems.push_back("lattice index lists differ in length");
    }
    hexgame::LocalSave::Unbind();
    return problems;
}

// A new start resumes the stored run paused, with the stored snake.
std::vector<std::string> CheckResume(const Settings& settings, const std::filesystem::path& dataDir,
                                     const std::filesystem::path& work, std::size_t segments) {
    const std::filesystem::path script = work / "resume.script";
    std::ofstream(script) << "frames 2\ndump\nexit\n";
    const std::filesystem::path out = work / "resume.out";
    const pid_t pid = Spawn({settings.hexsnake, "--headless", "--mute", "--content", settings.content, "--data-dir",
                             dataDir.string(), "--script", script.string()},
                            out);
    std::vector<std::string> problems;
    if (const int code = WaitFor(pid); code != 0)
        problems.push_back("the resumed game did not run its script (exit " + std::to_string(code) +
                           ", output in " + out.string() + ")");
    std::ifstream in(out);
    std::string line;
    nlohmann::json dump;
    while (std::getline(in, line)) {
        if (line.starts_with("{\"frame\"")) dump = nlohmann::json::parse(line, nullptr, false);
    }
    if (!dump.is_object()) {
        problems.push_back("no state dump from the resumed game");
        return problems;
    }
    if (dump.value("gameState", "") != "Main")
        problems.push_back("the resumed game is not on its start screen");
    if (dump.value("battleState", "") == "Game") problems.push_back("the resumed battle runs before a touch");
    if (dump["segments"].size() != segments) problems.push_back("the resumed snake has another length");
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::fprintf(stderr, "usage: crash_harness --hexsnake PATH [--content DIR] [--kills N] [--seed N]\n");
        return 2;
    }
    hex::Log::SetConsole(false);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("hexsnake-crash-" + std::to_string(::getpid()));
    const std::filesystem::path dataDir = work / "data";
    std::filesystem::create_directories(dataDir);
    std::mt19937 random(settings.seed);
    // Kill moments: mostly early (start-up, first saves), some deep into play.
    std::uniform_int_distribution<int> killAfterMs(5, 400);
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < settings.kills; ++i) {
        const pid_t pid = Spawn(
            {settings.hexsnake, "--headless", "--mute", "--autopilot", "--content", settings.content, "--data-dir",
             dataDir.string(), "--seed", std::to_string(random()), "--frames", "100000000"},
            work / "run.out");
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(pid, SIGKILL);
        WaitFor(pid);
        ++tally.kills;

        bool hasRun = false;
        std::size_t segments = 0;
        std::vector<std::string> problems = CheckStoredRun(dataDir, hasRun, segments);
        if (hasRun) {
            ++tally.storedRuns;
            for (std::string& p : CheckResume(settings, dataDir, work, segments))
                problems.push_back(std::move(p));
        } else {
            ++tally.noRun;
        }
        for (const std::string& p : problems)
            std::printf("kill %d: %s\n", i + 1, p.c_str());
        if (!problems.empty()) ++tally.failures;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "crash_harness: %d kills in %.0f s, %d with a stored run (resumed and checked), %d without, "
        "%d failed\n",
        tally.kills, seconds, tally.storedRuns, tally.noRun, tally.failures);
    if (tally.failures > 0) {
        std::printf("crash_harness: the data folder and the last outputs are kept in %s\n", work.c_str());
        return 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
