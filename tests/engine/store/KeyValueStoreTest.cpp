/*
 * Exercises the key-value store on real files in temporary folders. Typed values travel as a
 * variant: Write picks the setter, Read the getter, and Describe turns the result into text for
 * comparison. Several tests close and reopen the store between writing and reading, so that the
 * answers have to survive on disk. Others insert rows through SQLite directly, inspect file modes,
 * use a store that was never opened, or change environment variables to see which default folder
 * is chosen.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <variant>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "support/TestPaths.h"

namespace {
namespace fs = std::filesystem;
using hex::KeyValueStore;
using hex::LogLevel;
using storetest::FloatBits;
using storetest::FloatFromBits;

using Value = std::variant<std::int32_t, float, std::string>;
enum class Kind { Int, Float, Text };

// Members are destroyed in reverse order, so the store goes first, while its folder and the log
// capture still exist. Keep `temp` and `capture` declared above `store`.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store.Open(DataDir())); }
    fs::path DataDir() const { return temp.Path() / "data"; }
    // A failed assertion here leaves only this helper; the calling test carries on.
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(DataDir()));
    }

    hextest::TempDir temp;
    hex::LogCapture capture;
    KeyValueStore store;
};

bool Write(KeyValueStore& store, const std::string& key, const Value& value) {
    // std::visit chooses the overload from the type the variant holds, so 3.0f goes to SetFloat
    // and is not turned into an int on the way.
    struct Writer {
        KeyValueStore& store;
        const std::string& key;
        bool operator()(std::int32_t v) const { return store.SetInt(key, v); }
        bool operator()(float v) const { return store.SetFloat(key, v); }
        bool operator()(const std::string& v) const { return store.SetString(key, v); }
    };
    return std::visit(Writer{store, key}, value);
}

// Reads `key` as `kind` with a default chosen so that it differs from every written value.
Value Read(const KeyValueStore& store, const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return store.GetInt(key, -777);
        case Kind::Float:
            return store.GetFloat(key, -777.5f);
        case Kind::Text:
            return store.GetString(key, "default");
    }
    // Follows a switch that returns for each enumerator; an empty Value would hold the int 0.
    return {};
}

// Has to repeat the defaults that Read passes to the getters. Tests expect this value whenever the
// store has nothing to give for the requested kind, so a change in one place needs the same change
// in the other.
Value DefaultOf(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return std::int32_t{-777};
        case Kind::Float:
            return -777.5f;
        case Kind::Text:
            return std::string("default");
    }
    return {};
}

// Floats compare by bits, so -0 vs +0 and NaN payloads count.
std::string Describe(const Value& value) {
    // The kind is part of the text, which keeps an int and a float of equal value apart: 3 gives
    // "int 3", while 3.0f gives "float bits 1077936128".
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return "float bits " + std::to_string(FloatBits(*f));
    return "text '" + std::get<std::string>(value) + "'";
}

struct TypedCase {
    std::string key;
    std::optional<Value> written;  // none: the key is never written
    Kind readAs;
    std::optional<Value> expected;  // none: the reader's default
};

const std::vector<TypedCase>& TypedCases() {
    // Built once and returned by reference, so the writing loop and the reading loop walk the same
    // cases. The key containing SQL must act as plain text, and the NaN must keep its low bits
    // 0x1234.
    static const std::vector<TypedCase> cases = {
        {"Gold", std::int32_t{42}, Kind::Int, std::int32_t{42}},
        {"IntMin", std::numeric_limits<std::int32_t>::min(), Kind::Int,
         std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max(), Kind::Int,
         std::numeric_limits<std::int32_t>::max()},
        {"KillAddGold", 0.1f, Kind::Float, 0.1f},
        {"NegativeZero", -0.0f, Kind::Float, -0.0f},
        {"Denormal", std::numeric_limits<float>::denorm_min(), Kind::Float,
         std::numeric_limits<float>::denorm_min()},
        {"Infinity", -std::numeric_limits<float>::infinity(), Kind::Float,
         -std::numeric_limits<float>::infinity()},
        {"NaNPayload", FloatFromBits(0x7fc01234u), Kind::Float, FloatFromBits(0x7fc01234u)},
        {"Name", std::string("snake \xe8\x9b\x87 h\xc3\xa9x"), Kind::Text,
         std::string("snake \xe8\x9b\x87 h\xc3\xa9x")},
        {"EmptyText", std::string(), Kind::Text, std::string()},
        {"EmbeddedNul", std::string("a\0b", 3), Kind::Text, std::string("a\0b", 3)},
        {"", std::int32_t{7}, Kind::Int, std::int32_t{7}},
        {"k'); DROP TABLE entries; --", std::string("still here"), Kind::Text, std::string("still here")},
        // Another kind, or no key at all, reads as the caller's default: no conversion.
        {"IntAsFloat", std::int32_t{3}, Kind::Float, std::nullopt},
        {"FloatAsInt", 3.0f, Kind::Int, std::nullopt},
        {"DigitsAsInt", std::string("12"), Kind::Int, std::nullopt},
        {"IntAsText", std::int32_t{12}, Kind::Text, std::nullopt},
        {"Missing", std::nullopt, Kind::Int, std::nullopt},
        {"MissingText", std::nullopt, Kind::Text, std::nullopt},
    };
    return cases;
}

TEST_F(StoreTest, TypedValuesReadBackAcrossReopenAndOtherKindsReadAsDefault) {
    for (const TypedCase& c : TypedCases()) {
        if (c.written) {
            EXPECT_TRUE(Write(store, c.key, *c.written)) << c.key;
        }
    }
    Reopen();
    for (const TypedCase& c : TypedCases()) {
        // For FloatAsInt, 3.0f is written and read as an int; with no expected value given, the
        // result must be DefaultOf(Kind::Int), which is -777.
        const Value expected = c.expected ? *c.expected : DefaultOf(c.readAs);
        EXPECT_EQ(Describe(Read(store, c.key, c.readAs)), Describe(expected)) << "key '" << c.key << "'";
        // HasKey does not depend on the kind: IntAsFloat reads as the default and still counts as
        // present.
        EXPECT_EQ(store.HasKey(c.key), c.written.has_value()) << c.key;
    }
    // Neither a missing key nor a request for another kind may be logged as a problem.
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(StoreTest, AWriteReplacesAValueOfAnotherKind) {
    ASSERT_TRUE(store.SetInt("Slot", 5));
    ASSERT_TRUE(store.SetString("Slot", "five"));
    Reopen();
    // The int is gone and not merely hidden, because a key holds one value whatever its kind.
    EXPECT_EQ(store.GetInt("Slot", -1), -1);
    EXPECT_EQ(store.GetString("Slot", ""), "five");
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    store.SetInt("GameLv", 3);
    store.SetFloat("KillAddGold", 0.5f);
    store.SetString("ObjNames", "{}");
    ASSERT_TRUE(store.DeleteKey("GameLv"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("NeverThere"));
    Reopen();
    EXPECT_FALSE(store.HasKey("GameLv"));
    EXPECT_TRUE(store.HasKey("KillAddGold"));
    ASSERT_TRUE(store.DeleteAll());
    Reopen();
    EXPECT_FALSE(store.HasKey("KillAddGold"));
    EXPECT_FALSE(store.HasKey("ObjNames"));
}

TEST_F(StoreTest, SaveAllPutsCommittedValuesIntoTheDatabaseFileItself) {
    store.SetInt("Gold", 99);
    ASSERT_TRUE(store.SaveAll());
    // The main file alone, without its write-ahead log, must now hold the value.
    const fs::path copyDir = temp.Path() / "copy";
    fs::create_directory(copyDir);
    // The store stays open during the copy. Closing the last connection makes SQLite move its log
    // into the main file, which would hide whether SaveAll had done so.
    fs::copy_file(store.FilePath(), copyDir / KeyValueStore::kFileName);
    KeyValueStore copy;
    ASSERT_TRUE(copy.Open(copyDir));
    EXPECT_EQ(copy.GetInt("Gold", 0), 99);
}

TEST(StoreFilesTest, NewFolderIsOwnerOnlyAndStoreFilesAreOwnerReadWrite) {
    hextest::TempDir temp;
    const fs::path dir = temp.Path() / "nested" / "data";
    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir));
    ASSERT_TRUE(store.SetInt("Gold", 1));
    // The modes are read while the store is open and has been written to, since SQLite normally
    // removes the -wal and -shm files when the last connection closes.
    EXPECT_EQ(storetest::ModeOf(dir), 0700u);
    EXPECT_EQ(storetest::ModeOf(dir / "store.db"), 0600u);
    EXPECT_EQ(storetest::ModeOf(dir / "store.db-wal"), 0600u);
    EXPECT_EQ(storetest::ModeOf(dir / "store.db-shm"), 0600u);
}

TEST(StoreFilesTest, ExistingStoreFileLosesGroupAndOtherAccess) {
    hextest::TempDir temp;
    storetest::WriteFile(temp.Path() / "store.db", "");
    // Setting the mode explicitly bypasses the umask, so the file really starts with group and
    // other access and the narrowing must come from Open.
    fs::permissions(temp.Path() / "store.db", fs::perms(0664));
    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    EXPECT_EQ(storetest::ModeOf(temp.Path() / "store.db"), 0600u);
}

// Rows as another program (or a damaged disk) might leave them: never crash, read the default.
TEST(StoreDamagedValueTest, ImpossibleRowsReadAsDefaultWithAWarning) {
    struct Case {
        const char* key;
        const char* insertSql;
        Kind readAs;
    };
    // The second column is the kind: 0 for int, 1 for float, 2 for text, while 9 matches none of
    // them. The value 1099511627776 is 2 to the power 40, too wide for 32 bits. A float row may
    // hold neither a negative integer nor a REAL.
    const Case cases[] = {
        {"IntAsText", "INSERT INTO entries VALUES ('IntAsText', 0, 'abc')", Kind::Int},
        {"IntTooWide", "INSERT INTO entries VALUES ('IntTooWide', 0, 1099511627776)", Kind::Int},
        {"FloatNegative", "INSERT INTO entries VALUES ('FloatNegative', 1, -1)", Kind::Float},
        {"FloatReal", "INSERT INTO entries VALUES ('FloatReal', 1, 1.5)", Kind::Float},
        {"TextAsInt", "INSERT INTO entries VALUES ('TextAsInt', 2, 5)", Kind::Text},
        {"UnknownKind", "INSERT INTO entries VALUES ('UnknownKind', 9, 5)", Kind::Int},
    };
    hextest::TempDir temp;
    {
        // Opened just to create the `entries` table that the inserts need; the block ends its life
        // before the raw connection starts.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(temp.Path()));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp.Path() / "store.db").c_str(), &db), SQLITE_OK);
    for (const Case& c : cases)
        EXPECT_EQ(sqlite3_exec(db, c.insertSql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(temp.Path()));
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier warning from satisfying a later check.
        hex::LogCapture capture;
        EXPECT_EQ(Describe(Read(store, c.key, c.readAs)), Describe(DefaultOf(c.readAs))) << c.key;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.key)) << c.key;
    }
}

TEST(StoreClosedTest, ReadsGiveDefaultsAndWritesFailWithALog) {
    hex::LogCapture capture;
    KeyValueStore store;
    EXPECT_EQ(store.GetInt("Gold", 4), 4);
    EXPECT_EQ(store.GetString("Name", "x"), "x");
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_FALSE(store.SetInt("Gold", 1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Gold'"));
    EXPECT_FALSE(store.SaveAll());
}

// Restores one environment variable when it goes out of scope, since changes apply to the whole
// process and would leak into later tests. An empty optional means the variable was unset, which
// is not the same as set to an empty text. The name is kept as a pointer, so it must outlive the
// guard, as a literal does.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentGuard() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Null removes the variable, which lets the table tell unset from empty.
    void Set(const char* value) const {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(StoreDefaultDirTest, FollowsXdgDataHomeThenHomeThenWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/hexsnake"},
        {"relative/data", "/home/p", "/home/p/.local/share/hexsnake"},  // relative XDG values are ignored
        {"", "/home/p", "/home/p/.local/share/hexsnake"},
        {nullptr, "/home/p", "/home/p/.local/share/hexsnake"},
        {nullptr, nullptr, "./hexsnake-data"},
        {nullptr, "", "./hexsnake-data"},
    };
    // Both guards stand outside the loop, so the original values return once, after the last case.
    EnvironmentGuard xdg("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(KeyValueStore::DefaultDataDir(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
