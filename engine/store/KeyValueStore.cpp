#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/FloatBits.h"
#include "engine/store/StoreFiles.h"

namespace hex {
namespace fs = std::filesystem;
namespace {

// Value kinds as stored in the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

// A second instance of the game holding the file gets this long before the store gives up.
constexpr int kBusyTimeoutMs = 1000;

// Indexed by KeyValueStore::StatementId. The `value` column has no declared type, so SQLite keeps
// each value in the storage class it was bound with (no affinity conversions).
constexpr const char* kStatementSql[] = {
    "SELECT kind, value FROM entries WHERE key = ?1",
    "SELECT key, kind, value FROM entries ORDER BY key",
    "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM entries WHERE key = ?1",
    "DELETE FROM entries WHERE key = ?1",
    "DELETE FROM entries",
    "BEGIN IMMEDIATE",  // take the write lock up front so a batch never fails halfway on BUSY
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT batch",  // nested batches; names may repeat, the innermost one is addressed
    "RELEASE batch",
    "ROLLBACK TO batch",
};

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// Open failures that say the file itself is unusable, as opposed to the moment being bad (busy,
// disk full, read-only): only these justify moving the player's file aside.
bool IsBadFileCode(int code) {
    switch (code & 0xff) {
        case SQLITE_IOERR:
            // Only a file that cannot be read is bad. Failing to write, extend or sync a file (or
            // its index beside it) is the device's state, a full disk above all: moving the file
            // aside then would put the player's saved run out of reach for no fault of its own.
            return code == SQLITE_IOERR || code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_PERM:
        case SQLITE_ERROR:  // a database of another shape: our statements do not prepare on it
            return true;
        default:
            return false;
    }
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

fs::path KeyValueStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules say a relative value is to be ignored.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / "hexsnake";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "hexsnake";
    return fs::path(".") / "hexsnake-data";
}

// ---- opening -------------------------------------------------------------------------------

bool KeyValueStore::Open(const fs::path& dataDir) {
    Close();
    std::string problem;
    if (!EnsurePrivateDirectory(dataDir, problem)) {
        Log::Error("Store folder {} cannot be created ({}); saved values are kept in memory for this run",
                   dataDir.string(), problem);
        return FallBackToMemory();
    }
    const fs::path file = dataDir / kFileName;
    lockFd_ = LockStore(file, problem);
    if (lockFd_ < 0) {
        Log::Error("Store folder {} is {}: another game is playing on it; this one keeps its values in "
                   "memory and stores nothing",
                   dataDir.string(), problem);
        return FallBackToMemory();
    }
    if (!RefuseUnsafeEntries(file)) return FallBackToMemory();
    const bool existed = AnyStoreFileExists(file);
    EnsurePrivateFile(file);
    const OpenResult result = TryOpen(file.string(), true);
    if (!result.Ok()) return RecoverFromBadFile(file, existed, result);
    file_ = file;
    persistent_ = true;
    return true;
}

// A link in a store file's place could make SQLite create or write a file outside the data
// folder: it is set aside like a damaged file. A FIFO or device would hang or misbehave on open:
// it is left alone and the store kept in memory.
bool KeyValueStore::RefuseUnsafeEntries(const fs::path& file) {
    for (const fs::path& entry : {file, WalSibling(file), ShmSibling(file)}) {
        const std::string what = UnsafeStoreEntry(entry);
        if (what.empty()) continue;
        if (!IsSymlink(entry)) {
            Log::Error("Store file {} is {}, not a file; it is left alone and saved values are kept in memory "
                       "for this run",
                       entry.string(), what);
            return false;
        }
        fs::path aside;
        std::string problem;
        if (!MoveStoreAside(file, LocalNow(), aside, problem)) {
            Log::Error("Store file {} is {} and cannot be moved aside ({}); saved values are kept in memory "
                       "for this run",
                       entry.string(), what, problem);
            return false;
        }
        Log::Error("Store file {} is {}, which is never followed; moved it aside to {} and started a fresh store",
                   entry.string(), what, aside.string());
    }
    return true;
}

bool KeyValueStore::IsOpen() const {
    return db_ != nullptr;
}

bool KeyValueStore::IsPersistent() const {
    return persistent_;
}

int KeyValueStore::BatchDepth() const {
    return batchDepth_;
}

void KeyValueStore::OpenInMemory() {
    Close();
    FallBackToMemory();
}

bool KeyValueStore::RecoverFromBadFile(const fs::path& file, bool existed, const OpenResult& failure) {
    if (!existed || !IsBadFileCode(failure.code)) {
        Log::Error("Store file {} cannot be opened ({}); saved values are kept in memory for this run",
                   file.string(), failure.reason);
        return FallBackToMemory();
    }
    fs::path aside;
    std::string problem;
    if (!MoveStoreAside(file, LocalNow(), aside, problem)) {
        Log::Error(
            "Store file {} cannot be opened ({}) nor moved aside ({}); saved values are kept in memory "
            "for this run",
            file.string(), failure.reason, problem);
        return FallBackToMemory();
    }
    Log::Error("Store file {} cannot be opened ({}); moved it aside to {} and started a fresh store",
               file.string(), failure.reason, aside.string());
    EnsurePrivateFile(file);
    const OpenResult fresh = TryOpen(file.string(), true);
    if (!fresh.Ok()) {
        Log::Error("Fresh store file {} cannot be created ({}); saved values are kept in memory for this run",
                   file.string(), fresh.reason);
        return FallBackToMemory();
    }
    file_ = file;
    persistent_ = true;
    return true;
}

bool KeyValueStore::FallBackToMemory() {
    const OpenResult result = TryOpen(":memory:", false);
    if (!result.Ok()) {
        Log::Error("In-memory store cannot be created ({}); nothing will be saved", result.reason);
    }
    file_.clear();
    persistent_ = false;
    return false;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const std::string& location, bool isFile) {
    if (isFile && HasForeignHeader(location)) return {SQLITE_NOTADB, "file is not a database"};
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(location.c_str(), &db_, flags, nullptr);
    // Everything that judges the file runs before anything is written to it, so a file that is
    // then moved aside is moved exactly as it was found.
    OpenResult result = rc == SQLITE_OK ? CheckIntegrity() : Failure(rc);
    if (result.Ok()) result = Run(kSchemaSql);
    if (result.Ok()) result = PrepareStatements();
    if (result.Ok()) result = Configure(isFile);
    if (result.Ok() && sqlite3_db_readonly(db_, "main") == 1) {
        result = {SQLITE_READONLY, "the file is read-only"};
    }
    if (!result.Ok()) CloseConnection();
    return result;
}

// WAL with synchronous=NORMAL: a commit has written its frames into the -wal file (write(2)) before
// it returns, so once the call is back the data is in the operating system's hands and outlives
// any end of the process, kill -9 included. NORMAL only skips the fsync per commit, which guards
// against power loss or a kernel crash; even then the file stays consistent and at worst the last
// commits are missing. FULL would cost an fsync per write for a risk the game does not need to cover.
KeyValueStore::OpenResult KeyValueStore::Configure(bool isFile) {
    SqliteStatement journal;
    int rc = journal.Prepare(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = journal.Step();
    if (rc != SQLITE_ROW) return Failure(rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    const std::string mode = journal.ColumnText(0);
    if (isFile && mode != "wal") {
        Log::Warning("Store file keeps journal mode '{}': the write-ahead log is unavailable here", mode);
    }
    journal.Finalize();
    return Run("PRAGMA synchronous=NORMAL");
}

// Catches a damaged file at open rather than at the first write. quick_check is linear in the
// file size, which for a store of a few hundred keys is well under a millisecond.
KeyValueStore::OpenResult KeyValueStore::CheckIntegrity() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    SqliteStatement check;
    int rc = check.Prepare(db_, "PRAGMA quick_check(1)");
    if (rc == SQLITE_OK) rc = check.Step();
    if (rc == SQLITE_ROW) {
        const std::string verdict = check.ColumnText(0);
        if (verdict == "ok") return {};
        return {SQLITE_CORRUPT, verdict};
    }
    return Failure(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
}

KeyValueStore::OpenResult KeyValueStore::Run(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult{} : Failure(rc);
}

KeyValueStore::OpenResult KeyValueStore::PrepareStatements() {
    static_assert(std::size(kStatementSql) == kStatementCount);
    for (int id = 0; id < kStatementCount; ++id) {
        const int rc = statements_[id].Prepare(db_, kStatementSql[id]);
        if (rc != SQLITE_OK) return Failure(rc);
    }
    return {};
}

KeyValueStore::OpenResult KeyValueStore::Failure(int code) const {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const int systemError = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    if (systemError != 0) reason += fmt::format(" ({})", std::strerror(systemError));
    return {code, std::move(reason)};
}

void KeyValueStore::Close() {
    if (batchDepth_ > 0) {
        Log::Warning("Store closed inside an unfinished batch; the batch's writes are rolled back");
        if (IsOpen() && sqlite3_get_autocommit(db_) == 0) Execute(kRollback, "batch rollback");
    }
    batchDepth_ = 0;
    batchFailed_ = false;
    CloseConnection();
    file_.clear();
    persistent_ = false;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void KeyValueStore::CloseConnection() {
    for (SqliteStatement& statement : statements_) {
        statement.Finalize();
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---- reading -------------------------------------------------------------------------------

bool KeyValueStore::FindValue(std::string_view key, int kind) const {
    if (!IsOpen()) return false;
    SqliteStatement& get = Statement(kGet);
    const int bound = get.BindText(1, key);
    const int rc = bound == SQLITE_OK ? get.Step() : bound;
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("Store read of key '{}' failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    const std::int64_t storedKind = get.ColumnInt64(0);
    if (storedKind != kKindInt && storedKind != kKindFloat && storedKind != kKindText) {
        ReportDamaged(key, "unknown kind");
        return false;
    }
    return storedKind == kind;
}

void KeyValueStore::ReportDamaged(std::string_view key, const char* what) const {
    Log::Warning("Stored value of key '{}' is damaged ({}); the default is used", key, what);
}

// Floats are stored as their 32 bits in an integer: a REAL column would turn NaN into NULL and
// the exact value would depend on double conversions.
bool KeyValueStore::ReadValue(const SqliteStatement& row, int first, std::string_view key,
                              Value& value) const {
    const std::int64_t kind = row.ColumnInt64(first);
    const int column = first + 1;
    const bool integer = row.ColumnType(column) == SQLITE_INTEGER;
    const std::int64_t number = integer ? row.ColumnInt64(column) : 0;
    switch (kind) {
        case kKindInt:
            if (!integer || number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                ReportDamaged(key, "not a 32-bit integer");
                return false;
            }
            value = static_cast<std::int32_t>(number);
            return true;
        case kKindFloat:
            if (!integer || number < 0 || number > std::numeric_limits<std::uint32_t>::max()) {
                ReportDamaged(key, "not the bits of a 32-bit float");
                return false;
            }
            value = FloatFromBits(static_cast<std::uint32_t>(number));
            return true;
        case kKindText:
            if (row.ColumnType(column) != SQLITE_TEXT) {
                ReportDamaged(key, "not text");
                return false;
            }
            value = row.ColumnText(column);
            return true;
        default:
            ReportDamaged(key, "unknown kind");
            return false;
    }
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    SqliteStatement& get = Statement(kGet);
    SqliteStatement::ResetScope reset(get);
    Value value;
    if (!FindValue(key, kKindInt) || !ReadValue(get, 0, key, value)) return defaultValue;
    return std::get<std::int32_t>(value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    SqliteStatement& get = Statement(kGet);
    SqliteStatement::ResetScope reset(get);
    Value value;
    if (!FindValue(key, kKindFloat) || !ReadValue(get, 0, key, value)) return defaultValue;
    return std::get<float>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    SqliteStatement& get = Statement(kGet);
    SqliteStatement::ResetScope reset(get);
    Value value;
    if (!FindValue(key, kKindText) || !ReadValue(get, 0, key, value)) return std::string(defaultValue);
    return std::get<std::string>(std::move(value));
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> entries;
    if (!IsOpen()) return entries;
    SqliteStatement& all = Statement(kAll);
    SqliteStatement::ResetScope reset(all);
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        Entry entry{all.ColumnText(0), {}};
        if (ReadValue(all, 1, entry.key, entry.value)) entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::Error("Store walk over every key failed: {}", sqlite3_errmsg(db_));
    return entries;
}

std::optional<KeyValueStore::ValueKind> KeyValueStore::KindOf(std::string_view key) const {
    if (!IsOpen()) return std::nullopt;
    SqliteStatement& get = Statement(kGet);
    SqliteStatement::ResetScope reset(get);
    if (get.BindText(1, key) != SQLITE_OK || get.Step() != SQLITE_ROW) return std::nullopt;
    switch (get.ColumnInt64(0)) {
        case kKindInt:
            return ValueKind::Int;
        case kKindFloat:
            return ValueKind::Float;
        case kKindText:
            return ValueKind::Text;
        default:
            return std::nullopt;
    }
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!IsOpen()) return false;
    SqliteStatement& has = Statement(kHas);
    SqliteStatement::ResetScope reset(has);
    return has.BindText(1, key) == SQLITE_OK && has.Step() == SQLITE_ROW;
}

// ---- writing -------------------------------------------------------------------------------

bool KeyValueStore::CanWrite(std::string_view key) const {
    if (!IsOpen()) {
        Log::Error("Store write of key '{}' dropped: the store is not open", key);
        return false;
    }
    if (batchFailed_) {
        Log::Error("Store write of key '{}' refused: its batch failed and was rolled back", key);
        return false;
    }
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    return PutInteger(key, kKindInt, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return PutInteger(key, kKindFloat, FloatBits(value));
}

bool KeyValueStore::PutInteger(std::string_view key, int kind, std::int64_t value) {
    if (!CanWrite(key)) return false;
    SqliteStatement& put = Statement(kPut);
    SqliteStatement::ResetScope reset(put);
    int rc = put.BindText(1, key);
    if (rc == SQLITE_OK) rc = put.BindInt64(2, kind);
    if (rc == SQLITE_OK) rc = put.BindInt64(3, value);
    return FinishWrite(put, key, rc);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!CanWrite(key)) return false;
    SqliteStatement& put = Statement(kPut);
    SqliteStatement::ResetScope reset(put);
    int rc = put.BindText(1, key);
    if (rc == SQLITE_OK) rc = put.BindInt64(2, kKindText);
    if (rc == SQLITE_OK) rc = put.BindText(3, value);
    return FinishWrite(put, key, rc);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!CanWrite(key)) return false;
    SqliteStatement& remove = Statement(kRemove);
    SqliteStatement::ResetScope reset(remove);
    return FinishWrite(remove, key, remove.BindText(1, key));
}

bool KeyValueStore::DeleteAll() {
    if (!CanWrite("*")) return false;
    if (Execute(kClear, "DeleteAll")) return true;
    if (batchDepth_ > 0) FailBatch();
    return false;
}

bool KeyValueStore::FinishWrite(SqliteStatement& statement, std::string_view key, int bindResult) {
    const int rc = bindResult == SQLITE_OK ? statement.Step() : bindResult;
    if (rc == SQLITE_DONE) return true;
    const char* reason = bindResult == SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(bindResult);
    Log::Error("Store write of key '{}' failed: {}", key, reason);
    if (batchDepth_ > 0) FailBatch();
    return false;
}

bool KeyValueStore::Execute(StatementId id, const char* action) {
    SqliteStatement& statement = Statement(id);
    SqliteStatement::ResetScope reset(statement);
    const int rc = statement.Step();
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("Store {} failed: {}", action, sqlite3_errmsg(db_));
    return false;
}

bool KeyValueStore::SaveAll() {
    if (!IsOpen()) return false;
    if (!persistent_) return true;
    if (batchDepth_ > 0) {
        Log::Warning("Store SaveAll inside a batch is skipped; the batch is saved when it commits");
        return false;
    }
    // In WAL mode a checkpoint syncs the log, copies it into the database file and syncs that.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Store SaveAll failed: {}", sqlite3_errmsg(db_));
    return false;
}

// ---- batches -------------------------------------------------------------------------------

bool KeyValueStore::BeginBatch() {
    ++batchDepth_;
    if (!IsOpen() || batchFailed_) return false;
    if (Execute(batchDepth_ == 1 ? kBegin : kSavepoint, "batch begin")) return true;
    // Refuse the batch's writes rather than let them autocommit one by one.
    FailBatch();
    return false;
}

bool KeyValueStore::CommitBatch() {
    if (batchDepth_ == 0) {
        Log::Warning("Store CommitBatch called without a batch");
        return false;
    }
    const bool outermost = --batchDepth_ == 0;
    const bool failed = batchFailed_ || !IsOpen();
    if (outermost) batchFailed_ = false;
    if (failed) return false;
    if (!outermost) {
        if (Execute(kRelease, "batch release")) return true;
        FailBatch();
        return false;
    }
    if (Execute(kCommit, "batch commit")) return true;
    if (sqlite3_get_autocommit(db_) == 0) Execute(kRollback, "batch rollback");
    Log::Error("Store batch was rolled back because its commit failed");
    return false;
}

void KeyValueStore::RollbackBatch() {
    if (batchDepth_ == 0) {
        Log::Warning("Store RollbackBatch called without a batch");
        return;
    }
    const bool outermost = --batchDepth_ == 0;
    const bool failed = batchFailed_ || !IsOpen();
    if (outermost) batchFailed_ = false;
    if (failed) return;
    if (outermost) {
        Execute(kRollback, "batch rollback");
    } else if (!Execute(kRollbackTo, "batch rollback") || !Execute(kRelease, "batch release")) {
        FailBatch();
    }
}

void KeyValueStore::FailBatch() {
    if (sqlite3_get_autocommit(db_) == 0) Execute(kRollback, "batch rollback");
    if (!batchFailed_) Log::Error("Store batch rolled back after a failure; its other writes are refused");
    batchFailed_ = true;
}

}  // namespace hex
