// Bad store files and failing file systems: the store moves a bad file aside and starts fresh,
// falls back to memory when nothing can be written, and reports failed writes; it never crashes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cctype>
#include <csignal>
#include <functional>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFiles.h"
#include "support/TestPaths.h"

namespace {
namespace fs = std::filesystem;
using hex::KeyValueStore;
using hex::LogLevel;
using storetest::ReadFile;
using storetest::WriteFile;

// Builds 300 copies of a 27-byte phrase, 8100 bytes in all. That is longer than SQLite's 100-byte
// header, so the file is rejected for what it holds and not for being too short.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += "not a database, just bytes ";
    return bytes;
}

// Writes 2000 values of 100 bytes, about 200 KB, so the database spans many pages and cutting it
// to a third loses real content. The batch makes this one commit instead of 2000. The store is
// destroyed on return, so callers can alter the file without an open handle on it.
void MakeStoreWithContent(const fs::path& dir) {
    KeyValueStore store;
    store.Open(dir);
    KeyValueStore::Batch batch(store);
    for (int i = 0; i < 2000; ++i)
        store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
    batch.Commit();
}

// Both fragments must stand in the same error text. A path in one message and a reason in another
// would not tell the reader which file failed and why.
bool LoggedErrorWithBoth(const hex::LogCapture& capture, const std::string& a, const std::string& b) {
    for (const std::string& text : capture.Texts(LogLevel::Error)) {
        if (text.find(a) != std::string::npos && text.find(b) != std::string::npos) return true;
    }
    return false;
}

// "store.db.corrupt-YYYYMMDD-HHMMSS"
bool IsTimestampedAsideName(const std::string& name) {
    const std::string prefix = "store.db.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    // The size must be exactly 17 + 15 = 32 characters, which also keeps every index in the loop
    // below in range. A name with a "-2" suffix is refused here.
    if (name.size() != prefix.size() + shape.size() || !name.starts_with(prefix)) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        // A 'd' in the shape accepts any digit, and any other character must match itself. Only
        // the form is checked, so "99999999-999999" would pass as well.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return true;
}

// One way to spoil a store folder. The stage function gets an empty folder and must leave
// something at store.db that cannot be used as a store.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path& dir)> stage;
    const char* reason;              // a fragment of SQLite's reason, which the log line must carry
    const char* staleWal = nullptr;  // the -wal staged beside the file, which must move with it
};

const std::vector<BadFileCase>& BadFileCases() {
    static const std::vector<BadFileCase> cases = {
        {"GarbageBytes", [](const fs::path& dir) { WriteFile(dir / "store.db", Garbage()); },
         "file is not a database"},
        {"TruncatedDatabase",
         [](const fs::path& dir) {
             MakeStoreWithContent(dir);
             // Keeping the first third leaves SQLite's header intact. The file still looks like a
             // database and fails as malformed, not as "file is not a database".
             fs::resize_file(dir / "store.db", fs::file_size(dir / "store.db") / 3);
         },
         "malformed"},
        {"FolderInItsPlace", [](const fs::path& dir) { fs::create_directories(dir / "store.db" / "inner"); },
         "unable to open"},
        {"GarbageWithStaleWal",
         [](const fs::path& dir) {
             WriteFile(dir / "store.db", Garbage());
             WriteFile(dir / "store.db-wal", "stale log");
         },
         "file is not a database", "stale log"},
        {"DatabaseOfAnotherShape",
         [](const fs::path& dir) {
             sqlite3* db = nullptr;
             sqlite3_open((dir / "store.db").c_str(), &db);
             // This is a sound SQLite file with unexpected columns. Nothing is wrong at the file
             // level, so the failure appears only when a statement names a column the table lacks.
             sqlite3_exec(db, "CREATE TABLE entries (name TEXT, score INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "no such column"},
    };
    return cases;
}

TEST(StoreRecoveryTest, BadFileIsMovedAsideWithAClearErrorAndAFreshStoreIsUsed) {
    for (const BadFileCase& c : BadFileCases()) {
        SCOPED_TRACE(c.name);
        hextest::TempDir temp;
        const fs::path dir = temp.Path();
        c.stage(dir);
        // Taken after staging and before Open, to compare with the moved file later. A folder in
        // place of the file gives an empty string, which skips that comparison.
        const std::string before = fs::is_regular_file(dir / "store.db") ? ReadFile(dir / "store.db") : "";

        hex::LogCapture capture;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(LoggedErrorWithBoth(capture, (dir / "store.db").string(), c.reason));

        const auto aside = storetest::AsideFiles(dir);
        // An ASSERT, because the lines below index aside[0].
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(IsTimestampedAsideName(aside[0].filename().string())) << aside[0];
        if (!before.empty()) {
            EXPECT_TRUE(ReadFile(aside[0]) ==
                        before);  // nothing of the old file is lost (not printed: binary)
        }
        if (c.staleWal) {
            EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), c.staleWal);
        }

        ASSERT_TRUE(store.SetInt("Gold", 5));
        store.Close();
        // Drops the error logged by the first Open, so the zero count below speaks for the second
        // one alone. That Open must find the fresh store sound, keep Gold and move nothing more
        // aside.
        capture.Clear();
        ASSERT_TRUE(store.Open(dir));
        EXPECT_EQ(store.GetInt("Gold", 0), 5);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_EQ(storetest::AsideFiles(dir).size(), 1u);
    }
}

TEST(StoreRecoveryTest, UnreadableFileIsMovedAside) {
    if (storetest::RunningAsRoot()) GTEST_SKIP() << "root reads files whatever their mode";
    hextest::TempDir temp;
    MakeStoreWithContent(temp.Path());
    // The content stays a valid database and only the mode stops it from being read, so this
    // covers a failure to open rather than damaged bytes.
    fs::permissions(temp.Path() / "store.db", fs::perms::none);
    hex::LogCapture capture;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (temp.Path() / "store.db").string()));
    EXPECT_EQ(storetest::AsideFiles(temp.Path()).size(), 1u);
    EXPECT_TRUE(store.SetInt("Gold", 1));
}

// Checks that a store without a file still honours the whole interface: single writes, a batch and
// SaveAll all report success. Call it after an Open that returned false.
void ExpectWorkingMemoryStore(KeyValueStore& store) {
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_TRUE(store.SetInt("Gold", 3));
    EXPECT_EQ(store.GetInt("Gold", 0), 3);
    KeyValueStore::Batch batch(store);
    EXPECT_TRUE(store.SetString("Name", "x"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(store.GetString("Name", ""), "x");
    EXPECT_TRUE(store.SaveAll());
}

TEST(StoreRecoveryTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    hextest::TempDir temp;
    WriteFile(temp.Path() / "file", "a file where a folder should go");
    // The parent of this folder is a regular file, so creating it fails whatever the user's
    // rights. That is why this test needs no skip for root.
    const fs::path dir = temp.Path() / "file" / "data";
    hex::LogCapture capture;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(dir));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, dir.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "memory"));
    ExpectWorkingMemoryStore(store);
}

TEST(StoreRecoveryTest, ReadOnlyFolderFallsBackToMemory) {
    if (storetest::RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    hextest::TempDir temp;
    const fs::path dir = temp.Path() / "data";
    fs::create_directory(dir);
    // Read and execute let the folder be listed and entered, but without write permission no file
    // can be created in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    hex::LogCapture capture;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(dir));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "store.db").string()));
    ExpectWorkingMemoryStore(store);
    store.Close();
    // Gives the owner full rights again before temp is destroyed. The helper above uses only
    // EXPECT checks, which carry on after a failure, so this line is still reached.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST(StoreFilesTest, MoveAsideTakesTheFirstFreeNameAndMovesTheCompanions) {
    struct Case {
        std::vector<std::string> taken;
        std::string expected;
    };
    const std::string base = "store.db.corrupt-20240102-030405";
    const Case cases[] = {
        {{}, base},
        {{base}, base + "-2"},
        {{base, base + "-2"}, base + "-3"},
        {{base + "-wal"}, base + "-2"},  // a companion left alone also holds the name
    };
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024. With the other
    // fields this gives 20240102-030405, the stamp in base.
    std::tm when{};
    when.tm_year = 124;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        hextest::TempDir temp;
        const fs::path file = temp.Path() / "store.db";
        WriteFile(file, "main");
        WriteFile(file.string() + "-wal", "wal");
        WriteFile(file.string() + "-shm", "shm");
        for (const std::string& name : c.taken)
            WriteFile(temp.Path() / name, "taken");

        fs::path aside;
        std::string problem;
        ASSERT_TRUE(hex::MoveStoreAside(file, when, aside, problem)) << problem;
        EXPECT_EQ(aside, temp.Path() / c.expected);
        EXPECT_EQ(ReadFile(aside), "main");
        EXPECT_EQ(ReadFile(aside.string() + "-wal"), "wal");
        EXPECT_EQ(ReadFile(aside.string() + "-shm"), "shm");
        EXPECT_FALSE(hex::AnyStoreFileExists(file));
        // The files that already held a name must keep their content: a move that replaced one of
        // them would lose an earlier rescued store.
        for (const std::string& name : c.taken)
            EXPECT_EQ(ReadFile(temp.Path() / name), "taken");
    }
}

// Caps the size of files this process may write, which makes the file system refuse a write the
// way a full disk does, without needing one.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so a process without
        // privileges may raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored the write fails with EFBIG instead, an error the store can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Lifts the limit before putting the old signal handler back. In the reverse order an
    // oversized write in between could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit a second time, possibly while the original is still
    // meant to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// 256 KB leaves room for the small writes in these tests, while the 8 MB value is 32 times too
// large.
constexpr rlim_t kSmallLimit = 256 * 1024;

// Starts each test with Map and Gold already stored, before any limit applies, so there are
// previous values to fall back to. The store is declared after temp and is therefore destroyed
// first, while its folder still exists.
class StoreWriteFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(store.Open(temp.Path()));
        store.SetString("Map", "old map");
        store.SetInt("Gold", 1);
    }
    // Larger than SQLite's page cache (2 MB), so even inside a batch it reaches the file at once.
    const std::string bigValue = std::string(8 * 1024 * 1024, 'm');
    hextest::TempDir temp;
    hex::LogCapture capture;
    KeyValueStore store;
};

TEST_F(StoreWriteFailureTest, RefusedWriteReturnsFalseLogsTheKeyAndKeepsThePreviousValue) {
    {
        FileSizeLimit limit(kSmallLimit);
        EXPECT_FALSE(store.SetString("Map", bigValue));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Map'"));
        EXPECT_EQ(store.GetString("Map", ""), "old map");
    }
    // The limit ended with the block above. One refused write must not leave the store unusable,
    // and the reopening below shows that the file agrees with what was read before.
    EXPECT_TRUE(store.SetInt("Gold", 2));
    store.Close();
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_EQ(store.GetString("Map", ""), "old map");
    EXPECT_EQ(store.GetInt("Gold", 0), 2);
}

TEST_F(StoreWriteFailureTest, RefusedWriteFailsItsWholeBatch) {
    {
        FileSizeLimit limit(kSmallLimit);
        KeyValueStore::Batch batch(store);
        EXPECT_TRUE(store.SetInt("Gold", 5));
        EXPECT_FALSE(store.SetString("Map", bigValue));
        EXPECT_FALSE(store.SetInt("Score", 3));  // refused: the batch can no longer be whole
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Score'"));
    // Gold was accepted as 5 inside the batch, yet the failed commit takes it back to the 1 from
    // SetUp.
    EXPECT_EQ(store.GetInt("Gold", 0), 1);
    EXPECT_FALSE(store.HasKey("Score"));
    EXPECT_TRUE(store.SetInt("Score", 4));  // the next batch or write starts clean
    EXPECT_EQ(store.GetInt("Score", 0), 4);
}

}  // namespace
