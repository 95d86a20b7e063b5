// The store file itself gone bad under a saved run: damaged (moved aside whole, a fresh store
// used), unwritable (the game plays in memory and leaves the file as it was) or on a full disk
// (the save fails with an error, the previous run stays whole). Every time the game starts and
// plays, and nothing is written outside the data folder. The store's own reactions are tested
// with the store; these cases add the whole game on top.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "HostileStoreFixture.h"

namespace hexapp::hostile {
namespace {

class HostileStoreFileTest : public HostileStoreFixture {
  protected:
    fs::path StoreFile() const { return DataDir() / hex::KeyValueStore::kFileName; }

    // A start over whatever the data folder holds: the opening of a first start or the saved run,
    // then a little play.
    void StartAndPlay(int rounds = 1) {
        OpenStore();
        ASSERT_TRUE(StartGame()) << startError;
        ASSERT_TRUE(ReachStartScreen()) << "the game did not reach its start screen:" << LastLogLines();
        for (int round = 0; round < rounds; ++round)
            PlayBriefly();
        CloseStore();
    }

    // The saved run, read back by a later start: whole, and resumed.
    void ExpectTheSavedRunResumes() {
        OpenStore();
        EXPECT_EQ(StoredRunProblem(store), "");
        EXPECT_EQ(store.GetInt("HASLocalData", 0), 1);
        ASSERT_TRUE(StartGame()) << startError;
        Frames(2);
        EXPECT_EQ(State(), hexgame::GameState::Main) << "the saved run is not resumed";
        CloseStore();
    }
};

struct BadFileCase {
    const char* name;
    std::function<void(const fs::path& file)> spoil;
};

TEST_F(HostileStoreFileTest, ADamagedStoreIsKeptAsideWholeAndTheGamePlaysOnAFreshOne) {
    const BadFileCase cases[] = {
        {"Truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 3); }},
        {"RandomBytes", [](const fs::path& file) { WriteFile(file, RandomBytes(fs::file_size(file), 12)); }},
        {"HalfRandom",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             const std::string noise = RandomBytes(bytes.size() / 2, 13);
             bytes.replace(bytes.size() / 2, noise.size(), noise);
             WriteFile(file, bytes);
         }},
        {"FolderInItsPlace",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
             WriteFile(file / "inside", "a file of the player's");
         }},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        LaySavedRun();
        c.spoil(StoreFile());
        const bool folder = fs::is_directory(StoreFile());
        const std::string before = folder ? ReadFile(StoreFile() / "inside") : ReadFile(StoreFile());
        log.Clear();

        StartAndPlay();
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "moved it aside")) << LastLogLines();
        const std::vector<fs::path> aside = storetest::AsideFiles(DataDir());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE((folder ? ReadFile(aside[0] / "inside") : ReadFile(aside[0])) == before)
            << "the bad file is not kept as it was";
        ExpectTheSavedRunResumes();
        ExpectNothingWrittenOutsideTheDataFolder();
    }
}

// Nothing can be written: the game plays in memory and the saved run is left exactly as it was.
TEST_F(HostileStoreFileTest, AStoreThatCannotBeWrittenLeavesTheGameInMemoryAndTheRunUntouched) {
    if (storetest::RunningAsRoot()) GTEST_SKIP() << "root writes whatever the permissions say";
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> lock;
        std::function<void(const fs::path& dir)> unlock;
    };
    const Case cases[] = {
        {"ReadOnlyDataFolder",
         [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
         [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all); }},
        {"ReadOnlyStoreFile",
         [](const fs::path& dir) { fs::permissions(dir / "store.db", fs::perms::owner_read); },
         [](const fs::path& dir) {
             fs::permissions(dir / "store.db", fs::perms::owner_read | fs::perms::owner_write);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaySavedRun();
        const std::string before = ReadFile(StoreFile());
        c.lock(DataDir());
        log.Clear();

        StartAndPlay();
        c.unlock(DataDir());
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "kept in memory")) << LastLogLines();
        EXPECT_TRUE(ReadFile(StoreFile()) == before) << "the saved run was changed";
        EXPECT_TRUE(storetest::AsideFiles(DataDir()).empty()) << "a good store was moved aside";
        ExpectTheSavedRunResumes();
        ExpectNothingWrittenOutsideTheDataFolder();
    }
}

// Works as root too: the data folder's place is taken by a file of the player's.
TEST_F(HostileStoreFileTest, ADataFolderThatCannotBeMadeLeavesTheGameInMemory) {
    WriteFile(DataDir(), "a file where the data folder goes");
    StartAndPlay();
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "kept in memory")) << LastLogLines();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(ReadFile(DataDir()), "a file where the data folder goes");
    ExpectNothingWrittenOutsideTheDataFolder();
}

// Runs `body` in a child process whose files cannot grow beyond `bytes` (a write past it fails as
// on a full disk: SIGXFSZ is ignored); the child's test failures fail the test here.
void UnderFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game under a full disk failed or crashed (status " << status << ")";
}

TEST_F(HostileStoreFileTest, AFullDiskFailsTheSaveWithAnErrorAndKeepsThePreviousRun) {
    struct Case {
        const char* name;
        rlim_t limit;
        const char* reported;
        // Lifts (each a run save) before the store's log is full.
        int rounds;
    };
    const Case cases[] = {
        // The store opens (its index takes 32 KiB), but its log cannot take a third whole run:
        // that save is refused.
        {"FullDuringPlay", 40 * 1024, "was not stored", 3},
        // Not even the store's index file fits: nothing at all can be written.
        {"FullAtStart", 4 * 1024, "kept in memory", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaySavedRun();
        OpenStore();
        const std::int32_t savedLevel = store.GetInt("GameLv", -1);
        CloseStore();
        UnderFileSizeLimit(c.limit, [&] {
            log.Clear();
            StartAndPlay(c.rounds);
            EXPECT_TRUE(log.Contains(hex::LogLevel::Error, c.reported)) << LastLogLines();
            // Still playable: the next touch starts the battle again.
            OpenStore();
            ASSERT_TRUE(StartGame()) << startError;
            ASSERT_TRUE(ReachStartScreen());
            PlayBriefly();
            CloseStore();
        });
        EXPECT_TRUE(storetest::AsideFiles(DataDir()).empty()) << "a good store was moved aside";
        OpenStore();
        EXPECT_EQ(store.GetInt("GameLv", -1), savedLevel);
        CloseStore();
        ExpectTheSavedRunResumes();
        ExpectNothingWrittenOutsideTheDataFolder();
    }
}

}  // namespace
}  // namespace hexapp::hostile
