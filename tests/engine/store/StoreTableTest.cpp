// The browser store's table over a fake local storage: typed values, damaged records, batches,
// a page closed after any single write of a commit, and a full storage.
#include "engine/store/StoreTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeStoreDevice.h"
#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/StoreJournal.h"
#include "engine/store/StoreRecord.h"

namespace {
using hex::LogLevel;
using hex::StoreJournal;
using hex::StoreRecord;
using hex::StoreTable;
using storetest::FloatBits;
using storetest::DeviceState;
using storetest::FakeBackend;
using storetest::FakeStoreDevice;
using storetest::FloatFromBits;
using Value = StoreTable::Value;
using Kind = StoreTable::Kind;

std::string Describe(const std::optional<Value>& value) {
    if (!value) return "default";
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&*value)) return "float bits " + std::to_string(FloatBits(*f));
    return "text '" + std::get<std::string>(*value) + "'";
}

// What a getter gives, or nullopt when it gave the default (chosen unlike any written value).
std::optional<Value> Read(const StoreTable& table, const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int: {
            // The getter gives no sign that it fell back, so an unlikely default serves as the
            // sign. A case that stored -777 would wrongly read as missing; the same holds for
            // -777.5f and the text "default" below.
            const std::int32_t v = table.GetInt(key, -777);
            return v == -777 ? std::nullopt : std::optional<Value>(v);
        }
        case Kind::Float: {
            const float v = table.GetFloat(key, -777.5f);
            return FloatBits(v) == FloatBits(-777.5f) ? std::nullopt : std::optional<Value>(v);
        }
        case Kind::Text: {
            std::string v = table.GetString(key, "default");
            return v == "default" ? std::nullopt : std::optional<Value>(std::move(v));
        }
    }
    return std::nullopt;
}

// Picks the setter from the alternative the variant holds, so the type of the value in a case
// table decides the kind that gets stored.
bool Write(StoreTable& table, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return table.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) return table.SetFloat(key, *f);
    return table.SetString(key, std::get<std::string>(value));
}

// Each test shares one fake device with the backend inside the table. It can therefore inspect or
// change the stored state, or make the device refuse writes, while the table is open.
class StoreTableTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Reopen()); }
    // Hands the table a new backend over the same device, so whatever is read afterwards must have
    // come from the device and not from the earlier session.
    bool Reopen() { return table.Open(std::make_unique<FakeBackend>(device)); }
    // A fresh table over a device left in `state` (the page closed there).
    static std::unique_ptr<StoreTable> OpenOn(const DeviceState& state) {
        // The state is copied into a device of its own. Anything the reopened table writes, such
        // as finishing a journal, leaves the caller's state untouched, and a write limit set on
        // the fixture's device does not carry over.
        auto device = std::make_shared<FakeStoreDevice>();
        device->state = state;
        auto reopened = std::make_unique<StoreTable>();
        reopened->Open(std::make_unique<FakeBackend>(device));
        return reopened;
    }

    std::shared_ptr<FakeStoreDevice> device = std::make_shared<FakeStoreDevice>();
    hex::LogCapture capture;
    StoreTable table;
};

TEST_F(StoreTableTest, TypedValuesReadBackFromTheDeviceAndOtherKindsReadAsDefault) {
    struct Case {
        std::string key;
        std::optional<Value> written;
        Kind readAs;
        std::optional<Value> expected;  // none: the reader's default
    };
    // Strings holding a zero byte are built with an explicit length, since a plain literal would
    // end at the zero. The last five cases expect the default: four read a stored value as another
    // kind, and one reads a key that was never written.
    const Case cases[] = {
        {"Gold", std::int32_t{42}, Kind::Int, std::int32_t{42}},
        {"IntMin", std::numeric_limits<std::int32_t>::min(), Kind::Int,
         std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max(), Kind::Int,
         std::numeric_limits<std::int32_t>::max()},
        {"KillAddGold", 0.1f, Kind::Float, 0.1f},
        {"NegativeZero", -0.0f, Kind::Float, -0.0f},
        {"Infinity", -std::numeric_limits<float>::infinity(), Kind::Float,
         -std::numeric_limits<float>::infinity()},
        {"NaNPayload", FloatFromBits(0x7fc01234u), Kind::Float, FloatFromBits(0x7fc01234u)},
        {"Name", std::string("snake \xe8\x9b\x87 h\xc3\xa9x"), Kind::Text,
         std::string("snake \xe8\x9b\x87 h\xc3\xa9x")},
        {"Bytes", std::string("a\0b\xff:\n#", 7), Kind::Text, std::string("a\0b\xff:\n#", 7)},
        {"EmptyText", std::string(), Kind::Text, std::string()},
        {"", std::int32_t{7}, Kind::Int, std::int32_t{7}},
        {std::string("k\0#!journal", 11), std::string("odd key"), Kind::Text, std::string("odd key")},
        {"IntAsFloat", std::int32_t{3}, Kind::Float, std::nullopt},
        {"FloatAsInt", 3.0f, Kind::Int, std::nullopt},
        {"DigitsAsInt", std::string("12"), Kind::Int, std::nullopt},
        {"IntAsText", std::int32_t{12}, Kind::Text, std::nullopt},
        {"Missing", std::nullopt, Kind::Int, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.written) {
            EXPECT_TRUE(Write(table, c.key, *c.written)) << c.key;
        }
    }
    // Without this the reads below could be answered from the table's memory and would say nothing
    // about what the device holds.
    ASSERT_TRUE(Reopen());
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Read(table, c.key, c.readAs)), Describe(c.expected)) << "key '" << c.key << "'";
        // A key read as the wrong kind gives the default but still exists, so HasKey follows what
        // was written and not what was read.
        EXPECT_EQ(table.HasKey(c.key), c.written.has_value()) << c.key;
    }
    // Asking for another kind is ordinary use, not damage, so it must stay silent.
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(StoreTableTest, DamagedRecordsReadAsDefaultWithAWarningAndTheWalkLeavesThemOut) {
    struct Case {
        const char* key;
        const char* record;
        Kind readAs;
    };
    // Each record breaks one rule. 1099511627776 is 2^40, beyond the 32-bit maximum of 2147483647.
    // "f-3f80000" has the same length as a full eight-digit float record, so a length check alone
    // would let its sign through.
    const Case cases[] = {
        {"IntAsText", "iabc", Kind::Int},
        {"IntTooWide", "i1099511627776", Kind::Int},
        {"IntEmpty", "i", Kind::Int},
        {"IntTrailing", "i12x", Kind::Int},
        {"FloatShort", "f3f80", Kind::Float},
        {"FloatUpperCase", "f3F800000", Kind::Float},
        {"FloatSigned", "f-3f80000", Kind::Float},
        {"UnknownKind", "z5", Kind::Int},
        {"NoKind", "", Kind::Text},
    };
    // Puts the records straight into the device, since the setters would only write well-formed
    // ones.
    for (const Case& c : cases)
        device->state.entries[c.key] = c.record;
    device->state.entries["Sound"] = StoreRecord::Encode(std::int32_t{5});
    ASSERT_TRUE(Reopen());
    for (const Case& c : cases) {
        // A fresh capture for each case, so a warning that names the key must come from this very
        // read.
        hex::LogCapture one;
        EXPECT_EQ(Describe(Read(table, c.key, c.readAs)), "default") << c.key;
        EXPECT_TRUE(one.Contains(LogLevel::Warning, c.key)) << c.key;
    }
    const std::vector<StoreTable::Entry> entries = table.Entries();
    // Nine damaged records and one sound one went in, and only the sound one may come out.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Sound");
}

TEST_F(StoreTableTest, TheWalkGivesKeysInByteOrder) {
    table.SetString("b", "text");
    table.SetFloat("a", -0.0f);
    table.SetInt("Z", -7);
    table.SetString("\xc3\xa9", "e");  // bytes above 0x7f sort after ASCII
    // The second write to "b" replaces the text with an int. The key must appear once in the walk,
    // and KindOf must give the later kind.
    table.SetInt("b", 3);
    std::vector<std::string> keys;
    for (const StoreTable::Entry& entry : table.Entries())
        keys.push_back(entry.key);
    // The first bytes are 0x5a, 0x61, 0x62 and 0xc3. Comparing them as signed characters would put
    // the last key first.
    EXPECT_EQ(keys, (std::vector<std::string>{"Z", "a", "b", "\xc3\xa9"}));
    EXPECT_EQ(table.KindOf("b"), Kind::Int);
    EXPECT_EQ(table.KindOf("none"), std::nullopt);
}

TEST_F(StoreTableTest, ABatchReachesTheDeviceOnlyAtItsOutermostCommit) {
    table.SetInt("GameLv", 3);
    table.SetInt("Gold", 100);
    // A copy of the whole device state, journal included, so the comparison after the inner commit
    // notices any write at all.
    const DeviceState before = device->state;
    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("GameLv", 4);
    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("Gold", 250);
    table.DeleteKey("GameLv");
    // The inner commit succeeds but only hands its changes to the outer batch. The device must not
    // change until the second CommitBatch.
    EXPECT_TRUE(table.CommitBatch());
    EXPECT_EQ(table.GetInt("Gold", -1), 250);  // the writer sees its own batch
    EXPECT_EQ(device->state, before);
    EXPECT_TRUE(table.CommitBatch());
    const auto reopened = OpenOn(device->state);
    EXPECT_EQ(reopened->GetInt("Gold", -1), 250);
    EXPECT_FALSE(reopened->HasKey("GameLv"));
    EXPECT_TRUE(device->state.journal.empty());
}

TEST_F(StoreTableTest, RollbacksUndoTheirOwnWritesOnly) {
    table.SetInt("GameLv", 3);
    table.SetInt("Gold", 100);
    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("GameLv", 4);
    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("Gold", 250);
    table.SetInt("HasKill", 9);
    // Deletes everything, including GameLv from the outer batch and Gold from before it. The
    // rollback must restore both: GameLv to 4, not 3, and Gold to 100.
    table.DeleteAll();
    table.RollbackBatch();
    EXPECT_EQ(table.GetInt("Gold", -1), 100);
    EXPECT_FALSE(table.HasKey("HasKill"));
    // The outer batch is still open after the inner rollback and takes further writes, which its
    // commit then keeps.
    table.SetInt("Score", 7);
    ASSERT_TRUE(table.CommitBatch());
    const auto reopened = OpenOn(device->state);
    EXPECT_EQ(reopened->GetInt("GameLv", -1), 4);
    EXPECT_EQ(reopened->GetInt("Gold", -1), 100);
    EXPECT_FALSE(reopened->HasKey("HasKill"));
    EXPECT_EQ(reopened->GetInt("Score", -1), 7);

    ASSERT_TRUE(table.BeginBatch());
    table.DeleteAll();
    table.SetInt("Gold", 1);
    table.RollbackBatch();
    EXPECT_EQ(table.GetInt("GameLv", -1), 4);
    EXPECT_EQ(table.GetInt("Gold", -1), 100);
    // The rollback closed the outermost batch, so this commit has nothing to close and must fail
    // with a warning.
    EXPECT_FALSE(table.CommitBatch());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "CommitBatch"));
}

// The page may be closed after any one write to local storage: whatever the moment, a reopened
// store holds the batch completely or not at all.
TEST_F(StoreTableTest, APageClosedDuringACommitLeavesTheBatchWholeOrAbsent) {
    struct Case {
        const char* name;
        bool inBatch;
    };
    for (const Case c : {Case{"batch", true}, Case{"delete-all", false}}) {
        SCOPED_TRACE(c.name);
        device = std::make_shared<FakeStoreDevice>();
        ASSERT_TRUE(Reopen());
        for (int i = 0; i < 5; ++i)
            table.SetInt("k" + std::to_string(i), i);
        const DeviceState before = device->state;
        // Forgets the writes made while setting up, so the history holds only the states passed
        // through by the commit or DeleteAll under test.
        device->history.clear();
        if (c.inBatch) {
            ASSERT_TRUE(table.BeginBatch());
            for (int i = 0; i < 5; ++i)
                table.SetInt("k" + std::to_string(i), 100 + i);
            table.DeleteKey("k4");
            table.SetString("new", "run");
            ASSERT_TRUE(table.CommitBatch());
        } else {
            ASSERT_TRUE(table.DeleteAll());
        }
        // With fewer writes there would hardly be a moment in the middle of the work, and the loop
        // below would prove little.
        ASSERT_GE(device->history.size(), 3u);
        // Moment 0 is the state before any write, and moment m is the state after write m. The
        // last one defines what a completed change looks like.
        std::vector<DeviceState> moments{before};
        moments.insert(moments.end(), device->history.begin(), device->history.end());
        const auto whole = OpenOn(device->history.back());
        for (std::size_t m = 0; m < moments.size(); ++m) {
            const auto reopened = OpenOn(moments[m]);
            const auto old = OpenOn(before);
            // In the batch case the size cannot tell old from new: five keys, less k4, plus "new",
            // is five again. The value of k0, 0 before and 100 after, and the presence of "new"
            // decide it.
            const bool isOld = reopened->Entries().size() == old->Entries().size() &&
                               reopened->GetInt("k0", -1) == 0 && !reopened->HasKey("new");
            // Compares keys from different places in the batch. A half-applied state with k0 at
            // 100 and k3 still at 3 is neither old nor new, and fails.
            const bool isNew = reopened->Entries().size() == whole->Entries().size() &&
                               reopened->GetInt("k0", -1) == whole->GetInt("k0", -1) &&
                               reopened->GetInt("k3", -1) == whole->GetInt("k3", -1) &&
                               reopened->HasKey("k4") == whole->HasKey("k4") &&
                               reopened->HasKey("new") == whole->HasKey("new");
            EXPECT_TRUE(isOld || isNew) << "closed after write " << m;
        }
    }
}

TEST_F(StoreTableTest, AFullStorageRefusesTheWriteAndKeepsThePreviousValue) {
    table.SetInt("Gold", 100);
    device->writesAllowed = 0;
    EXPECT_FALSE(table.SetInt("Gold", 5));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Gold'"));
    // The table's own copy must not run ahead of the device: a refused write leaves 100 in memory
    // too.
    EXPECT_EQ(table.GetInt("Gold", -1), 100);

    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("Gold", 250);
    table.SetString("Run", "{}");
    // Writes inside the batch stay in memory, so the full storage shows only here. Both changes
    // must then go, the new key Run as well as the new Gold.
    EXPECT_FALSE(table.CommitBatch());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "rolled back"));
    EXPECT_EQ(table.GetInt("Gold", -1), 100);
    EXPECT_FALSE(table.HasKey("Run"));
    EXPECT_EQ(OpenOn(device->state)->GetInt("Gold", -1), 100);
}

// The journal is the commit point: once it is written the batch stands, even when applying it
// key by key then runs into the quota; the next write (or the next start) finishes it first.
TEST_F(StoreTableTest, ACommittedJournalThatCannotBeAppliedIsFinishedLater) {
    table.SetInt("Gold", 100);
    // Set after Gold has been written, so the allowance is spent by the commit alone. Of its three
    // changes, one reaches its key and two remain only in the journal.
    device->writesAllowed = 2;  // the journal and one key
    ASSERT_TRUE(table.BeginBatch());
    table.SetInt("Gold", 250);
    table.SetInt("GameLv", 4);
    table.SetString("Run", "{}");
    EXPECT_TRUE(table.CommitBatch());
    EXPECT_FALSE(device->state.journal.empty());
    // Stands for a page opened now, with the journal still pending. Its device has no such limit,
    // and it must show the complete batch.
    const auto meanwhile = OpenOn(device->state);
    EXPECT_EQ(meanwhile->GetInt("GameLv", -1), 4);
    EXPECT_EQ(meanwhile->GetString("Run", "none"), "{}");

    EXPECT_FALSE(table.SetInt("Score", 1));  // still full: refused, not written past the journal
    device->writesAllowed = 100;
    // This one write first applies the leftover journal and clears it, then stores Score. Storing
    // Score first would let older changes from the journal be applied after newer ones.
    ASSERT_TRUE(table.SetInt("Score", 1));
    EXPECT_TRUE(device->state.journal.empty());
    EXPECT_EQ(device->state.entries.at("GameLv"), StoreRecord::Encode(std::int32_t{4}));
    EXPECT_EQ(device->state.entries.at("Score"), StoreRecord::Encode(std::int32_t{1}));
}

TEST_F(StoreTableTest, ADamagedJournalIsDroppedAndTheEntriesStay) {
    table.SetInt("Gold", 100);
    // The text promises a key of 5 bytes, but only the 4 of "Gold" follow.
    device->state.journal = "hexjournal1\np5:Gold";  // cut short
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "journal"));
    EXPECT_EQ(table.GetInt("Gold", -1), 100);
    // The damaged journal must be removed as well as ignored, or each later start would meet it
    // again.
    EXPECT_TRUE(device->state.journal.empty());
}

TEST_F(StoreTableTest, AnUnreadableStorageKeepsTheStoreInMemory) {
    device->readable = false;
    EXPECT_FALSE(Reopen());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept in memory"));
    EXPECT_TRUE(table.IsOpen());
    EXPECT_FALSE(table.IsPersistent());
    EXPECT_TRUE(table.SetInt("Gold", 3));
    EXPECT_EQ(table.GetInt("Gold", -1), 3);
    // The accepted write lives in the table alone; nothing may reach a device that could not be
    // read.
    EXPECT_TRUE(device->state.entries.empty());
}

// Uses no fixture, because StoreTableTest opens its table in SetUp and this needs one that was
// never opened.
TEST(StoreTableClosedTest, ReadsGiveDefaultsAndWritesFailWithALog) {
    hex::LogCapture capture;
    StoreTable table;
    EXPECT_EQ(table.GetInt("Gold", 4), 4);
    EXPECT_FALSE(table.HasKey("Gold"));
    EXPECT_FALSE(table.SetInt("Gold", 1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Gold'"));
    EXPECT_FALSE(table.Flush());
}

TEST(StoreJournalTest, EveryByteOfKeysAndRecordsSurvivesAndMalformedTextIsRefused) {
    using Change = StoreJournal::Change;
    // The key and record hold colons, a newline, a zero byte and a digit run that looks like a
    // length. They survive only if the decoder goes by the stated lengths and does not search for
    // separators. Order matters too, since a DeleteAll affects only the changes before it.
    const std::vector<Change> changes = {
        {Change::Kind::Put, std::string("a:\n\0b", 5), std::string("t12:\x01\xff", 6)},
        {Change::Kind::Delete, "", ""},
        {Change::Kind::DeleteAll, "", ""},
        {Change::Kind::Put, "", "i7"},
    };
    std::vector<Change> decoded;
    std::string problem;
    ASSERT_TRUE(StoreJournal::Decode(StoreJournal::Encode(changes), decoded, problem)) << problem;
    EXPECT_EQ(decoded, changes);

    // In turn: no text, a wrong header, an unknown change letter, two puts that end before their
    // record, a missing length, a negative length, and a length far beyond the text that follows.
    for (const char* bad :
         {"", "journal\n", "hexjournal1\nq", "hexjournal1\np3:Gol", "hexjournal1\np4:Gold",
          "hexjournal1\np:Gold2:i1", "hexjournal1\np-1:x", "hexjournal1\nd99999999999999999999:x"}) {
        EXPECT_FALSE(StoreJournal::Decode(bad, decoded, problem)) << "'" << bad << "'";
        // The vector still holds four changes from the successful decode when the loop starts, so
        // a refusal must empty it and not just leave it alone. Otherwise a caller could apply
        // stale changes.
        EXPECT_TRUE(decoded.empty());
    }
}

}  // namespace
