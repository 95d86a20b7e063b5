#pragma once
// The device store over a backend that keeps text per key (the browser's local storage): the
// same typed semantics as the SQLite store, with every record also held in memory so reads
// never reach the device.
//
// Durability: a write outside a batch is one backend write, done before the setter returns; the
// value in memory changes only when it succeeded. A batch stays in memory until its outermost
// commit, which writes all of its changes as one journal value (the commit point), then applies
// them key by key and clears the journal. A table that finds a journal when it opens applies it
// first, so after the page is closed at any moment a batch is there completely or not at all.
// A multi-key change outside a batch (DeleteAll) goes through the journal in the same way.
// Without a usable backend the table lives in memory for the run (IsPersistent() is false).
// Nothing here throws; failures are logged and reported through return values.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreBackend.h"
#include "engine/store/StoreJournal.h"
#include "engine/store/StoreRecord.h"

namespace hex {

class StoreTable {
  public:
    using Kind = StoreRecord::Kind;
    using Value = StoreRecord::Value;
    struct Entry {
        std::string key;
        Value value;
    };

    StoreTable() = default;
    ~StoreTable();
    StoreTable(const StoreTable&) = delete;
    StoreTable& operator=(const StoreTable&) = delete;

    // Loads what the backend holds, finishing a batch its journal carries. Returns
    // IsPersistent(): false when the backend cannot be read (logged); the table is then open in
    // memory only.
    bool Open(std::unique_ptr<StoreBackend> backend);
    void OpenInMemory();
    // Rolls back an unfinished batch (logged), then closes.
    void Close();

    bool IsOpen() const { return open_; }
    bool IsPersistent() const { return backend_ != nullptr; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;
    // Keys in byte order; a damaged record is logged and left out.
    std::vector<Entry> Entries() const;

    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Batches nest; the outermost CommitBatch commits everything, an inner RollbackBatch undoes
    // only the writes since its BeginBatch. A commit the device refuses rolls the batch back.
    bool BeginBatch();
    bool CommitBatch();
    void RollbackBatch();
    int BatchDepth() const { return batchDepth_; }

    // Finishes on the device a committed batch whose journal could not be applied in full
    // (quota); true when everything committed is on the device. False while in a batch.
    bool Flush();

  private:
    using Change = StoreJournal::Change;
    using Records = std::map<std::string, std::string, std::less<>>;

    // What a change in a batch replaced, to put it back on rollback.
    struct Undo {
        std::string key;
        std::optional<std::string> previous;  // the key's record before; none: it was missing
        std::optional<Records> everything;    // for a delete-all: the whole table before
    };
    struct Savepoint {
        std::size_t undos = 0;
        std::size_t changes = 0;
    };

    // The record of `key` if it holds `kind` and is sound; damage is logged.
    const std::string* Find(std::string_view key, Kind kind) const;
    bool Decoded(std::string_view key, const std::string& record, Value& value) const;
    bool CanWrite(std::string_view key) const;
    void ReportDamaged(std::string_view key, const char* what) const;
    bool Write(Change change);
    void ApplyToMemory(const Change& change);
    void UndoTo(const Savepoint& savepoint);
    void ClearBatch();
    // The device side of committing `changes`: one write for a single put or delete, else the
    // journal. False with the reason when nothing of them was committed.
    bool Persist(const std::vector<Change>& changes, std::string& problem);
    bool Apply(const std::vector<Change>& changes, std::string& problem);
    bool FinishJournal(std::string& problem);
    void Replay(const std::string& journal);

    std::unique_ptr<StoreBackend> backend_;
    Records records_;
    bool open_ = false;
    int batchDepth_ = 0;
    // A journal is written but not yet applied in full: it must be finished before any other write.
    std::vector<Change> unfinished_;
    bool journalPending_ = false;
    std::vector<Change> batchChanges_;
    std::vector<Undo> undos_;
    std::vector<Savepoint> savepoints_;
};

}  // namespace hex
