// What may stand in a store file's place: a FIFO or a device is never opened blocking and the
// store stays in memory, a symbolic link is never followed out of the data folder, and a second
// process on the folder runs in memory without touching the first one's run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using hex::KeyValueStore;
using hex::LogLevel;

bool LoggedError(const hex::LogCapture& capture, std::string_view text) {
    return capture.Contains(LogLevel::Error, text);
}

TEST(StoreHostileFilesTest, AFifoOrDeviceInAStoreFilesPlaceIsLeftAloneAndTheStoreStaysInMemory) {
    struct Case {
        const char* what;
        const char* name;
        // Returns void because ASSERT_EQ may only stand in such a function. A failure inside ends
        // the maker, not the test that called it.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // SQLite keeps a write-ahead log and a shared-memory index beside the database, so a FIFO
    // under any of the three names must stop the open. In the last two cases no store.db exists at
    // all.
    const Case cases[] = {
        {"the store a FIFO", "store.db", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a FIFO"},
        {"its log a FIFO", "store.db-wal", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a FIFO"},
        {"its index a FIFO", "store.db-shm", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hextest::TempDir temp;
        const fs::path entry = temp.Path() / c.name;
        c.make(entry);
        hex::LogCapture capture;
        KeyValueStore store;
        EXPECT_FALSE(store.Open(temp.Path()));  // returns at all: no open that waits for a writer
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(LoggedError(capture, c.reason));
        EXPECT_TRUE(LoggedError(capture, entry.string()));
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(entry))) << "left where it was";
        // A true result does not mean the value reached a file: the store has just said it is not
        // persistent, yet both the write and the read succeed.
        EXPECT_TRUE(store.SetInt("Gold", 5));
        EXPECT_EQ(store.GetInt("Gold", 0), 5) << "the game plays on in memory";
    }
}

TEST(StoreHostileFilesTest, ASymbolicLinkInAStoreFilesPlaceIsSetAsideNeverFollowed) {
    struct Case {
        const char* what;
        const char* name;
        bool targetExists;
    };
    const Case cases[] = {
        {"the store dangling out of the folder", "store.db", false},
        {"the store pointing at a file outside", "store.db", true},
        {"its log dangling out of the folder", "store.db-wal", false},
        {"its index pointing at a file outside", "store.db-shm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hextest::TempDir temp;
        const fs::path dir = temp.Path() / "data";
        // Lies beside the data folder, not in it, so a new file here can only mean that a link was
        // followed.
        const fs::path outside = temp.Path() / "outside";
        fs::create_directories(dir);
        fs::create_directories(outside);
        const fs::path target = outside / "elsewhere";
        if (c.targetExists) storetest::WriteFile(target, "someone else's file");
        // A link may be made to a target that does not exist, which is how the dangling cases
        // arise.
        fs::create_symlink(target, dir / c.name);

        hex::LogCapture capture;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(LoggedError(capture, "a symbolic link"));
        ASSERT_TRUE(store.SetInt("Gold", 5));
        // Closed before the folder is inspected, so the checks see it at rest and the same object
        // can open it again at the end.
        store.Close();

        EXPECT_FALSE(fs::is_symlink(dir / c.name));
        EXPECT_TRUE(fs::is_regular_file(dir / "store.db"));
        if (c.targetExists) {
            EXPECT_EQ(storetest::ReadFile(target), "someone else's file");
        } else {
            // symlink_status reports a missing path as not found instead of throwing, and would
            // also notice a link left there.
            EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "nothing is created outside the folder";
        }
        // A default-constructed iterator is the end, so equality means an empty folder, expected
        // exactly when no target was made.
        EXPECT_EQ(fs::directory_iterator(outside) == fs::directory_iterator(), !c.targetExists);
        int keptAside = 0;
        // The prefix is the same whichever file the link replaced: one at store.db-wal is also
        // moved to a name starting "store.db.corrupt-". Entries that are not links do not count.
        for (const auto& moved : fs::directory_iterator(dir))
            keptAside += moved.path().filename().string().starts_with("store.db.corrupt-") && moved.is_symlink();
        EXPECT_EQ(keptAside, 1) << "the link is kept aside, as it was";
        ASSERT_TRUE(store.Open(dir));
        EXPECT_EQ(store.GetInt("Gold", 0), 5);
    }
}

// The child's exit code: 0 when its store was in memory and its write did not reach the file.
int InAnotherProcess(const fs::path& dir) {
    const pid_t child = fork();
    if (child == 0) {
        hex::Log::SetConsole(false);
        KeyValueStore store;
        const bool persistent = store.Open(dir);
        store.SetInt("Gold", 999);
        // _exit runs no destructors, so the child leaves alone the store object it inherited from
        // the parent, and it never returns into the test runner.
        _exit(persistent ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches neither expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreHostileFilesTest, ASecondProcessOnTheFolderRunsInMemoryAndLeavesTheFirstOnesRunAlone) {
    hextest::TempDir temp;
    KeyValueStore first;
    ASSERT_TRUE(first.Open(temp.Path()));
    ASSERT_TRUE(first.SetInt("Gold", 5));
    EXPECT_EQ(InAnotherProcess(temp.Path()), 0);
    EXPECT_EQ(first.GetInt("Gold", 0), 5);
    first.Close();
    // Here 1 is the good result: the child's store was persistent.
    EXPECT_EQ(InAnotherProcess(temp.Path()), 1) << "once the first has closed, the folder is free";
}

TEST(StoreHostileFilesTest, ASecondStoreSaysTheFolderIsInUse) {
    hextest::TempDir temp;
    KeyValueStore first;
    ASSERT_TRUE(first.Open(temp.Path()));
    const pid_t child = fork();
    if (child == 0) {
        hex::LogCapture capture;
        KeyValueStore second;
        second.Open(temp.Path());
        // The verdict travels in the exit code, since a failure recorded in the child's copy of
        // the test framework would never reach the parent.
        _exit(LoggedError(capture, "another game is playing on it") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(StoreHostileFilesTest, TheFolderAndEveryStoreFileAreOwnerOnly) {
    hextest::TempDir temp;
    // Does not exist yet, so Open has to create it and the mode checked at the end is the one the
    // store chose.
    const fs::path dir = temp.Path() / "made";
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir));
    ASSERT_TRUE(store.SetInt("Gold", 5));
    // The store is still open, as SQLite normally deletes its log and index files when the last
    // connection closes.
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The mask 077 keeps the group and other bits: 0600 gives 0, while 0644 would give 044 and
        // fail.
        EXPECT_EQ(storetest::ModeOf(entry.path()) & 077, 0u) << entry.path();
    }
    EXPECT_EQ(storetest::ModeOf(dir), 0700u);
}

}  // namespace
