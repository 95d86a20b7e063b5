/*
 * Checks that writes grouped in a batch appear together on commit and disappear on rollback. The
 * fixture first stores GameLv 3 and Gold 100 outside any batch. Tests then compare what the
 * writing store reads with what CommittedInt reads through a second store on the same folder.
 * Batches are opened by a scoped Batch object or by paired BeginBatch and CommitBatch calls, and
 * they may be nested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestPaths.h"

namespace {
using hex::KeyValueStore;
using hex::LogLevel;

class StoreBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(store.Open(temp.Path()));
        store.SetInt("GameLv", 3);
        store.SetInt("Gold", 100);
    }
    // A second connection sees only what has been committed.
    std::int32_t CommittedInt(const char* key) {
        KeyValueStore other;
        other.Open(temp.Path());
        // A result of -1 means that no int is committed under the key.
        return other.GetInt(key, -1);
    }

    hextest::TempDir temp;
    hex::LogCapture capture;
    KeyValueStore store;
};

TEST_F(StoreBatchTest, CommitMakesAllWritesVisibleAtOnce) {
    KeyValueStore::Batch batch(store);
    EXPECT_TRUE(store.SetInt("GameLv", 4));
    EXPECT_TRUE(store.SetInt("Gold", 250));
    EXPECT_TRUE(store.SetString("ObjNames", "{\"target\":[]}"));
    EXPECT_EQ(store.GetInt("Gold", -1), 250);  // the writer sees its own batch
    EXPECT_EQ(CommittedInt("Gold"), 100);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(CommittedInt("GameLv"), 4);
    EXPECT_EQ(CommittedInt("Gold"), 250);
}

TEST_F(StoreBatchTest, BatchAbandonedByAnExceptionRollsBack) {
    try {
        // The exception destroys this object before Commit is called, and that undoes both the
        // write and the deletion.
        KeyValueStore::Batch batch(store);
        store.SetInt("GameLv", 4);
        store.DeleteKey("Gold");
        throw std::runtime_error("save interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.BatchDepth(), 0);
    EXPECT_EQ(store.GetInt("GameLv", -1), 3);
    EXPECT_EQ(store.GetInt("Gold", -1), 100);
    EXPECT_TRUE(store.SetInt("Score", 1));  // writes autocommit again afterwards
    EXPECT_EQ(CommittedInt("Score"), 1);
}

TEST_F(StoreBatchTest, OnlyTheOutermostCommitCommits) {
    ASSERT_TRUE(store.BeginBatch());
    store.SetInt("GameLv", 4);
    ASSERT_TRUE(store.BeginBatch());
    store.SetInt("Gold", 250);
    // Returns true although nothing is committed yet: it closes the inner level of two, so the
    // other connection still sees 100.
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(CommittedInt("Gold"), 100);
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(CommittedInt("GameLv"), 4);
    EXPECT_EQ(CommittedInt("Gold"), 250);
}

TEST_F(StoreBatchTest, InnerRollbackUndoesOnlyItsOwnWrites) {
    KeyValueStore::Batch outer(store);
    store.SetInt("GameLv", 4);
    {
        KeyValueStore::Batch inner(store);
        store.SetInt("Gold", 250);
        store.SetInt("HasKill", 9);
    }
    // The inner batch ended without Commit, so Gold is back at 100 and HasKill is gone. The outer
    // batch is still open and takes this write.
    store.SetInt("Score", 7);
    ASSERT_TRUE(outer.Commit());
    EXPECT_EQ(CommittedInt("GameLv"), 4);
    EXPECT_EQ(CommittedInt("Gold"), 100);
    EXPECT_EQ(CommittedInt("HasKill"), -1);
    EXPECT_EQ(CommittedInt("Score"), 7);
}

TEST_F(StoreBatchTest, CommitWithoutBatchIsRefusedWithAWarning) {
    EXPECT_FALSE(store.CommitBatch());
    store.RollbackBatch();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "CommitBatch"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "RollbackBatch"));
    // The refused calls must leave stored values as they were.
    EXPECT_EQ(store.GetInt("Gold", -1), 100);
}

TEST_F(StoreBatchTest, ClosingInsideABatchDropsItsWrites) {
    store.BeginBatch();
    store.SetInt("Gold", 250);
    store.Close();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unfinished batch"));
    // Reopening shows what reached the database: Gold is 100, not the 250 written in the batch.
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_EQ(store.GetInt("Gold", -1), 100);
}

}  // namespace
