/*
 * Answers reads from a map in memory and sends writes to an optional backend. Outside a batch,
 * Write persists a change before it touches the map; inside one it changes the map at once and
 * keeps both the change and its undo. CommitBatch passes the collected changes to Persist, while a
 * rollback plays the undos backwards. A committed batch that has not fully reached the device
 * stays in unfinished_, and Persist completes it before sending anything newer.
 */
#include "engine/store/StoreTable.h"

#include <utility>

#include "engine/core/Log.h"

namespace hex {

StoreTable::~StoreTable() {
    Close();
}

// ---- opening -------------------------------------------------------------------------------

bool StoreTable::Open(std::unique_ptr<StoreBackend> backend) {
    Close();
    // Set before the backend is examined, so a null or unreadable one still leaves a usable table
    // in memory. backend_ is filled only after a successful load, which is why IsPersistent can
    // tell the two outcomes apart.
    open_ = true;
    if (!backend) return false;
    std::vector<StoreBackend::Item> items;
    std::string journal;
    std::string problem;
    if (!backend->Load(items, journal, problem)) {
        Log::Error("Store cannot be read from the device ({}); saved values are kept in memory for this run",
                   problem);
        return false;
    }
    backend_ = std::move(backend);
    // If the backend lists a key twice, the later record wins.
    for (StoreBackend::Item& item : items)
        records_.insert_or_assign(std::move(item.key), std::move(item.record));
    // Comes last because a replay changes the loaded records and writes through backend_.
    if (!journal.empty()) Replay(journal);
    return true;
}

void StoreTable::OpenInMemory() {
    Close();
    open_ = true;
}

// The journal was written whole, so its batch was committed: apply it again over whatever part of
// it reached the keys before the page went away.
void StoreTable::Replay(const std::string& journal) {
    std::vector<Change> changes;
    std::string problem;
    if (!StoreJournal::Decode(journal, changes, problem)) {
        Log::Error("Store journal on the device is damaged ({}); the batch it held is dropped", problem);
        // Tried so that the next open does not meet the same unreadable text. The records loaded
        // key by key stay in use either way.
        if (!backend_->ClearJournal(problem)) Log::Error("Store journal cannot be cleared ({})", problem);
        return;
    }
    // Memory takes the whole batch even if the device step below fails, so reads already show the
    // committed state.
    for (const Change& change : changes)
        ApplyToMemory(change);
    unfinished_ = std::move(changes);
    journalPending_ = true;
    if (!FinishJournal(problem)) {
        Log::Error(
            "Store batch from the last run is not yet applied on the device ({}); it is retried "
            "before the next write",
            problem);
    }
}

void StoreTable::Close() {
    if (batchDepth_ > 0) {
        Log::Warning("Store closed inside an unfinished batch; the batch's writes are rolled back");
        // A closed table can have a batch depth too, since BeginBatch counts before it checks;
        // then there is nothing to undo.
        if (open_) UndoTo({});
    }
    ClearBatch();
    batchDepth_ = 0;
    // A journal not yet applied stays on the device and is applied at the next open.
    unfinished_.clear();
    journalPending_ = false;
    backend_.reset();
    records_.clear();
    open_ = false;
}

// ---- reading -------------------------------------------------------------------------------

void StoreTable::ReportDamaged(std::string_view key, const char* what) const {
    Log::Warning("Stored value of key '{}' is damaged ({}); the default is used", key, what);
}

// The result points into records_, so it holds only until that record is replaced or erased. A
// known kind other than the one asked for is not damage: it gives null without a log line, and the
// getter returns its default.
const std::string* StoreTable::Find(std::string_view key, Kind kind) const {
    if (!open_) return nullptr;
    const auto it = records_.find(key);
    if (it == records_.end()) return nullptr;
    const std::optional<Kind> stored = StoreRecord::KindOf(it->second);
    if (!stored) {
        ReportDamaged(key, "unknown kind");
        return nullptr;
    }
    return *stored == kind ? &it->second : nullptr;
}

bool StoreTable::Decoded(std::string_view key, const std::string& record, Value& value) const {
    const char* problem = "";
    if (StoreRecord::Decode(record, value, problem)) return true;
    ReportDamaged(key, problem);
    return false;
}

std::int32_t StoreTable::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::string* record = Find(key, Kind::Int);
    Value value;
    if (record == nullptr || !Decoded(key, *record, value)) return defaultValue;
    return std::get<std::int32_t>(value);
}

float StoreTable::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* record = Find(key, Kind::Float);
    Value value;
    if (record == nullptr || !Decoded(key, *record, value)) return defaultValue;
    return std::get<float>(value);
}

std::string StoreTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* record = Find(key, Kind::Text);
    Value value;
    if (record == nullptr || !Decoded(key, *record, value)) return std::string(defaultValue);
    return std::get<std::string>(std::move(value));
}

// Also true for a damaged record or one of another kind, so a getter may still return its default
// for a key that exists.
bool StoreTable::HasKey(std::string_view key) const {
    return open_ && records_.find(key) != records_.end();
}

// Judges by the kind letter only: a record "i12x" reports Int here although GetInt cannot decode
// it.
std::optional<StoreTable::Kind> StoreTable::KindOf(std::string_view key) const {
    if (!open_) return std::nullopt;
    const auto it = records_.find(key);
    return it == records_.end() ? std::nullopt : StoreRecord::KindOf(it->second);
}

std::vector<StoreTable::Entry> StoreTable::Entries() const {
    std::vector<Entry> entries;
    if (!open_) return entries;
    entries.reserve(records_.size());
    for (const auto& [key, record] : records_) {
        Entry entry{key, {}};
        if (Decoded(key, record, entry.value)) entries.push_back(std::move(entry));
    }
    return entries;
}

// ---- writing -------------------------------------------------------------------------------

bool StoreTable::CanWrite(std::string_view key) const {
    if (open_) return true;
    Log::Error("Store write of key '{}' dropped: the store is not open", key);
    return false;
}

bool StoreTable::SetInt(std::string_view key, std::int32_t value) {
    return Write({Change::Kind::Put, std::string(key), StoreRecord::Encode(value)});
}

bool StoreTable::SetFloat(std::string_view key, float value) {
    return Write({Change::Kind::Put, std::string(key), StoreRecord::Encode(value)});
}

bool StoreTable::SetString(std::string_view key, std::string_view value) {
    return Write({Change::Kind::Put, std::string(key), StoreRecord::Encode(value)});
}

bool StoreTable::DeleteKey(std::string_view key) {
    return Write({Change::Kind::Delete, std::string(key), {}});
}

bool StoreTable::DeleteAll() {
    // The "*" serves only as a name in log messages; the key of a delete-all is not used when it
    // is applied or encoded.
    return Write({Change::Kind::DeleteAll, "*", {}});
}

bool StoreTable::Write(Change change) {
    if (!CanWrite(change.key)) return false;
    if (batchDepth_ > 0) {
        // Must be filled before ApplyToMemory changes the map. An existing key keeps its old
        // record, a missing key leaves both optionals empty so that undoing erases it, and a
        // delete-all copies the whole table.
        Undo undo{change.key, std::nullopt, std::nullopt};
        if (change.kind == Change::Kind::DeleteAll) {
            undo.everything = records_;
        } else if (const auto it = records_.find(change.key); it != records_.end()) {
            undo.previous = it->second;
        }
        undos_.push_back(std::move(undo));
        ApplyToMemory(change);
        batchChanges_.push_back(std::move(change));
        // Inside a batch, true means accepted in memory; whether it reaches the device is decided
        // by the outermost commit.
        return true;
    }
    const std::vector<Change> changes{change};
    std::string problem;
    if (!Persist(changes, problem)) {
        Log::Error("Store write of key '{}' failed: {}", change.key, problem);
        return false;
    }
    ApplyToMemory(change);
    return true;
}

void StoreTable::ApplyToMemory(const Change& change) {
    switch (change.kind) {
        case Change::Kind::Put:
            records_.insert_or_assign(change.key, change.record);
            break;
        case Change::Kind::Delete:
            if (const auto it = records_.find(change.key); it != records_.end()) records_.erase(it);
            break;
        case Change::Kind::DeleteAll:
            records_.clear();
            break;
    }
}

bool StoreTable::Persist(const std::vector<Change>& changes, std::string& problem) {
    if (!backend_ || changes.empty()) return true;
    // The older journal has to go first. If it held a = 1 and a = 2 were written directly, the
    // next open would replay the journal and bring back 1. When it cannot be finished, the new
    // change is refused.
    if (!FinishJournal(problem)) {
        problem = "an earlier batch is not yet on the device (" + problem + ")";
        return false;
    }
    // One put or delete is a single device write and needs no journal. A delete-all can touch many
    // keys, so it takes the journal even when it is alone.
    if (changes.size() == 1 && changes.front().kind != Change::Kind::DeleteAll)
        return Apply(changes, problem);
    if (!backend_->PutJournal(StoreJournal::Encode(changes), problem)) return false;
    // Committed from here on: the journal carries the whole batch.
    unfinished_ = changes;
    journalPending_ = true;
    // A failure from here on is logged but not returned. The journal is already stored, so a false
    // result would make CommitBatch undo in memory a batch that the next open would bring back.
    std::string late;
    if (!FinishJournal(late)) {
        Log::Error(
            "Store batch is committed but not yet applied on the device ({}); it is retried before "
            "the next write",
            late);
    }
    return true;
}

// Stops at the first failure and leaves the earlier changes on the device. A retry starts again at
// the front, which ends in the same state because every step sets or removes outright.
bool StoreTable::Apply(const std::vector<Change>& changes, std::string& problem) {
    for (const Change& change : changes) {
        bool done = false;
        switch (change.kind) {
            case Change::Kind::Put:
                done = backend_->Put(change.key, change.record, problem);
                break;
            case Change::Kind::Delete:
                done = backend_->Remove(change.key, problem);
                break;
            case Change::Kind::DeleteAll:
                done = backend_->RemoveAll(problem);
                break;
        }
        if (!done) return false;
    }
    return true;
}

bool StoreTable::FinishJournal(std::string& problem) {
    if (!journalPending_) return true;
    // The journal is cleared only after every change is applied; clearing it sooner could leave
    // half a batch with nothing to repeat it from. If either step fails, unfinished_ and the flag
    // stay set for the next attempt.
    if (!Apply(unfinished_, problem) || !backend_->ClearJournal(problem)) return false;
    unfinished_.clear();
    journalPending_ = false;
    return true;
}

bool StoreTable::Flush() {
    if (!open_) return false;
    if (batchDepth_ > 0) {
        Log::Warning("Store SaveAll inside a batch is skipped; the batch is saved when it commits");
        return false;
    }
    if (!backend_) return true;
    std::string problem;
    if (FinishJournal(problem)) return true;
    Log::Error("Store SaveAll failed: {}", problem);
    return false;
}

// ---- batches -------------------------------------------------------------------------------

bool StoreTable::BeginBatch() {
    // Counted even when the store is closed, so the matching CommitBatch or RollbackBatch still
    // balances.
    ++batchDepth_;
    if (!open_) return false;
    // Stores the list lengths at the start of this level. An inner batch begun after three writes
    // gets {3, 3}, and its rollback trims both lists back to three.
    savepoints_.push_back({undos_.size(), batchChanges_.size()});
    return true;
}

bool StoreTable::CommitBatch() {
    if (batchDepth_ == 0) {
        Log::Warning("Store CommitBatch called without a batch");
        return false;
    }
    const bool outermost = --batchDepth_ == 0;
    if (!open_ || savepoints_.empty()) return false;
    savepoints_.pop_back();
    // An inner commit drops only its savepoint. Its undos stay, so rolling back an outer batch
    // still reverses its writes.
    if (!outermost) return true;
    std::string problem;
    const bool committed = Persist(batchChanges_, problem);
    if (!committed) {
        // Has to run before ClearBatch, which discards the undos. The empty savepoint means back
        // to the start of the outermost batch.
        UndoTo({});
        Log::Error("Store batch was rolled back because its commit failed: {}", problem);
    }
    ClearBatch();
    return committed;
}

void StoreTable::RollbackBatch() {
    if (batchDepth_ == 0) {
        Log::Warning("Store RollbackBatch called without a batch");
        return;
    }
    --batchDepth_;
    if (!open_ || savepoints_.empty()) return;
    UndoTo(savepoints_.back());
    savepoints_.pop_back();
    if (batchDepth_ == 0) ClearBatch();
}

// Goes from newest to oldest, which matters when a key is written twice: if a goes from 1 to 2 to
// 3, the undos hold 1 and 2, and running backwards restores 2 and then 1. The other order would
// end at 2.
void StoreTable::UndoTo(const Savepoint& savepoint) {
    while (undos_.size() > savepoint.undos) {
        Undo& undo = undos_.back();
        if (undo.everything) {
            records_ = std::move(*undo.everything);
        } else if (undo.previous) {
            records_.insert_or_assign(std::move(undo.key), std::move(*undo.previous));
        } else if (const auto it = records_.find(undo.key); it != records_.end()) {
            records_.erase(it);
        }
        undos_.pop_back();
    }
    // Drops the undone changes as well, so a later outer commit does not write them to the device.
    batchChanges_.resize(savepoint.changes);
}

void StoreTable::ClearBatch() {
    batchChanges_.clear();
    undos_.clear();
    savepoints_.clear();
}

}  // namespace hex
