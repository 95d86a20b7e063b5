// The store's promise against an abrupt end of the process: a write is kept the moment its setter
// returns, and a batch cut short leaves the previous values. The writer runs in a child process
// that kills itself with SIGKILL while its store is open, so no destructor, close or flush runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "support/TestPaths.h"

namespace {
using hex::KeyValueStore;

// Kills the calling process on the spot; called inside the child's body while its store is live.
[[noreturn]] void KillSelf() {
    ::raise(SIGKILL);
    ::_exit(1);
}

// Runs `body` in a child, which must end by KillSelf(). Returns the child's wait status.
int RunInChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);  // the body returned: its store was closed normally, which the test must not accept
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

bool KilledBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(StoreCrashTest, WriteSurvivesKillRightAfterTheSetterReturns) {
    hextest::TempDir temp;
    const int status = RunInChild([&] {
        KeyValueStore store;
        store.Open(temp.Path());
        store.SetInt("Gold", 1234);
        store.SetFloat("KillAddGold", 0.25f);
        store.SetString("ObjNames", "{\"target\":[\"Tree\"]}");
        KillSelf();
    });
    ASSERT_TRUE(KilledBySigkill(status));

    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_EQ(store.GetInt("Gold", 0), 1234);
    EXPECT_EQ(store.GetFloat("KillAddGold", 0.0f), 0.25f);
    EXPECT_EQ(store.GetString("ObjNames", ""), "{\"target\":[\"Tree\"]}");
}

TEST(StoreCrashTest, BatchCutShortByKillLeavesThePreviousValues) {
    hextest::TempDir temp;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(temp.Path()));
        store.SetInt("GameLv", 3);
        store.SetInt("Gold", 100);
    }
    const int status = RunInChild([&] {
        KeyValueStore store;
        store.Open(temp.Path());
        store.BeginBatch();
        store.SetInt("GameLv", 4);
        store.SetInt("Gold", 200);
        // Several megabytes: more than SQLite's page cache, so part of the open batch has already
        // been spilled into the write-ahead log when the process dies.
        const std::string filler(16 * 1024, 'x');
        for (int i = 0; i < 400; ++i)
            store.SetString("Filler" + std::to_string(i), filler);
        KillSelf();
    });
    ASSERT_TRUE(KilledBySigkill(status));

    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_EQ(store.GetInt("GameLv", 0), 3);
    EXPECT_EQ(store.GetInt("Gold", 0), 100);
    EXPECT_FALSE(store.HasKey("Filler0"));
    EXPECT_FALSE(store.HasKey("Filler399"));
}

}  // namespace
