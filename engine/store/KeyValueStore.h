#pragma once
// The device key-value store: a flat map from text keys to one 32-bit integer, 32-bit float or
// text value each, kept in SQLite at <dataDir>/store.db (in a browser: in its local storage, under
// keys named after <dataDir>/store.db, with the same semantics; see StoreTable.h).
//
// Durability: every write autocommits, so it survives the process being killed the moment the
// setter returns. A batch is one transaction: after a crash either all of it or none of it is
// there. A store file that cannot be opened is moved aside and a fresh store is used; if not even
// that works the store lives in memory for the run (IsPersistent() is false) so the game stays
// playable. Nothing here throws; failures are logged and reported through return values.
//
// One thread at a time: the store is meant for the game thread.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "engine/store/SqliteStatement.h"

struct sqlite3;
#else
// In the browser the store lives in local storage (engine/store/StoreTable.h, BrowserStorage.h).
#include "engine/store/StoreTable.h"
#endif

namespace hex {

class KeyValueStore {
  public:
    static constexpr const char* kFileName = "store.db";

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // $XDG_DATA_HOME/hexsnake, else ~/.local/share/hexsnake, else ./hexsnake-data.
    static std::filesystem::path DefaultDataDir();

    // Opens <dataDir>/store.db, creating the folder (0700) and file (0600) when missing. Returns
    // IsPersistent(): false means the store fell back to memory (the reason is logged): another
    // process holds the folder, a store file is a FIFO or device, or it cannot be opened. A
    // symbolic link in a store file's place is never followed: it is moved aside like a bad file.
    bool Open(const std::filesystem::path& dataDir);
    // A store that is never written to the device (tools, tests of code that needs a store).
    void OpenInMemory();
    // Rolls back an unfinished batch (logged), then closes. The destructor closes too.
    void Close();

    bool IsOpen() const;
    bool IsPersistent() const;
    // The database file in use; empty when in memory.
    const std::filesystem::path& FilePath() const { return file_; }

    // A missing key, or a key holding another kind of value, reads as `defaultValue`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    enum class ValueKind { Int, Float, Text };
    // The kind of value the key holds; nullopt when it is missing (or its row is damaged). Lets a
    // caller that got its default tell a missing key from one holding another kind.
    std::optional<ValueKind> KindOf(std::string_view key) const;

    // One stored value, of the kind it was written as.
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    // Every key with its value, keys in byte order (a tool's view of the whole store). A damaged
    // row is logged and left out, as a getter would read it as the default.
    std::vector<Entry> Entries() const;

    // Each setter replaces the key's value (of any kind). False, logged with the key, when the
    // write failed (disk full, store closed, failed batch); the previous value then stays.
    bool SetInt(std::string_view key, std::int32_t value);
    // Floats keep their exact bits: negative zero, infinities and NaN read back unchanged.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes committed content into the database file and syncs it (a WAL checkpoint). Not
    // needed for durability against a crash of the process, which every write already has.
    bool SaveAll();

    // Batches nest; the outermost CommitBatch commits everything. An inner RollbackBatch undoes
    // only the writes since its BeginBatch. A failed write inside a batch fails the whole batch:
    // it is rolled back at once, later writes in it are refused and its commits return false.
    bool BeginBatch();
    bool CommitBatch();
    void RollbackBatch();
    int BatchDepth() const;

    // Begins a batch; rolls it back when destroyed without Commit() (e.g. by an exception).
    class Batch {
      public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool Commit();

      private:
        KeyValueStore& store_;
        bool open_ = true;
    };

  private:
#ifndef __EMSCRIPTEN__
    struct OpenResult {
        int code = 0;
        std::string reason;
        bool Ok() const { return code == 0; }
    };

    enum StatementId {
        kGet,
        kAll,
        kPut,
        kHas,
        kRemove,
        kClear,
        kBegin,
        kCommit,
        kRollback,
        kSavepoint,
        kRelease,
        kRollbackTo,
        kStatementCount
    };

    OpenResult TryOpen(const std::string& location, bool isFile);
    OpenResult Configure(bool isFile);
    OpenResult Run(const char* sql);
    OpenResult CheckIntegrity();
    OpenResult PrepareStatements();
    OpenResult Failure(int code) const;
    bool RefuseUnsafeEntries(const std::filesystem::path& file);
    bool RecoverFromBadFile(const std::filesystem::path& file, bool existed, const OpenResult& failure);
    bool FallBackToMemory();
    void CloseConnection();

    SqliteStatement& Statement(StatementId id) const { return statements_[id]; }
    // Positions the get statement on the row of `key` if it holds `kind`.
    bool FindValue(std::string_view key, int kind) const;
    // The value of the row the statement stands on (columns kind, value from `first`); false
    // (logged) when the row is damaged.
    bool ReadValue(const SqliteStatement& row, int first, std::string_view key, Value& value) const;
    void ReportDamaged(std::string_view key, const char* what) const;
    bool CanWrite(std::string_view key) const;
    bool PutInteger(std::string_view key, int kind, std::int64_t value);
    bool FinishWrite(SqliteStatement& statement, std::string_view key, int bindResult);
    bool Execute(StatementId id, const char* action);
    void FailBatch();

    sqlite3* db_ = nullptr;
    // The store's lock (LockStore), held while the store is open on a file.
    int lockFd_ = -1;
    std::filesystem::path file_;
    bool persistent_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    // Prepared once per connection; the getters are const but reuse (reset) these.
    mutable std::array<SqliteStatement, kStatementCount> statements_;
#else
    StoreTable table_;
    std::filesystem::path file_;
#endif
};

}  // namespace hex
