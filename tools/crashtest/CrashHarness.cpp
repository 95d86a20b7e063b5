// Kill test: first the deterministic kill points (KillPoints.h); then the headless game with the
// autopilot on one data folder, killed with SIGKILL at a random moment, again and again. After
// every kill the stored run is checked: it loads, its lists agree with each other, its level,
// kill count, score and energy belong to one moment of play, and a new start of the game
// resumes exactly that moment, paused.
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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/crashtest/KillPoints.h"
#include "tools/crashtest/StoredRun.h"

namespace {

struct Settings {
    std::string hexsnake;
    std::string content = "content";
    int kills = 300;
    unsigned seed = 1;
};

// Every kill lands in exactly one of storedRuns and noRun. failures counts kills with at least one
// problem, not the problems themselves.
struct Tally {
    int kills = 0;
    int storedRuns = 0;  // kills after which a run was stored
    int noRun = 0;       // kills before any run was stored (or after a defeat erased it)
    int failures = 0;
};

// Reads flag and value in pairs; a repeated flag overrides the earlier one. An unknown flag, a
// missing --hexsnake or a kill count below 1 gives false. atoi turns text without a number into 0,
// so "--kills abc" is refused too.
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

// Starts args[0] with its output and errors going to the file `out`. The parent returns at once
// with the child's pid and must pass it to WaitFor, or the ended child stays behind as a zombie.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // O_TRUNC makes each start replace the output of the one before, so CheckResume never reads an
    // older dump.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    // execv wants a null-ended array of mutable pointers. They point into args, which lives in the
    // child's copy of the memory until the new program replaces it.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or print twice; WaitFor then returns 127.
    _exit(127);
}

// Blocks until the child has ended and reaps it. Death by a signal gives -1, so a resumed game
// that crashes fails the "code != 0" check just like one that exits with an error.
int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    const crashtest::GameCommand game{settings.hexsnake, settings.content};
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    int points = 0;
    for (const std::string& failure : crashtest::KillPoints(game, work).Run(points)) {
        std::printf("%s\n", failure.c_str());
        ++tally.failures;
    }
    std::printf("crash_harness: %d kill points played\n", points);

    std::mt19937 random(settings.seed);
    // Kill moments: mostly early (start-up, first saves), some deep into play.
    std::uniform_int_distribution<int> killAfterMs(5, 400);
    for (int i = 0; i < settings.kills; ++i) {
        const pid_t pid = Spawn(
            {settings.hexsnake, "--headless", "--mute", "--autopilot", "--content", settings.content, "--data-dir",
             dataDir.string(), "--seed", std::to_string(random()), "--frames", "100000000"},
            work / "run.out");
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(pid, SIGKILL);
        WaitFor(pid);
        ++tally.kills;

        crashtest::StoredRun stored = crashtest::StoredRun::Read(dataDir);
        std::vector<std::string> problems = std::move(stored.problems);
        if (stored.moment.hasRun) {
            ++tally.storedRuns;
            if (problems.empty()) {
                for (std::string& p : crashtest::KillPoints::CheckResume(game, work, dataDir))
                    problems.push_back(std::move(p));
            }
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
