/*
 * Forwards the public store interface to one StoreTable, which holds the values, the open state
 * and the batch depth; the only state kept beside it is the path of the file in use. Opening first
 * closes what was open, then picks a table over browser storage or one in memory, and later calls
 * go to that table without asking which it is. Kinds and entries on their way out are converted
 * from the table's types to the public ones.
 */
#ifdef __EMSCRIPTEN__
// KeyValueStore in the browser: the table of StoreTable.h over the page's local storage. The
// data folder only names the store (the page's file system is a virtual one that a reload
// empties); the semantics are those of the SQLite store on the desktop.
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/BrowserStorage.h"
#include "engine/store/KeyValueStore.h"

namespace hex {
namespace fs = std::filesystem;
namespace {

// Text leaves the switch and is returned below it, so every path returns a value. Without a
// default label, a compiler can still warn when the table gains a kind that is not mapped here.
KeyValueStore::ValueKind ToValueKind(StoreTable::Kind kind) {
    switch (kind) {
        case StoreTable::Kind::Int:
            return KeyValueStore::ValueKind::Int;
        case StoreTable::Kind::Float:
            return KeyValueStore::ValueKind::Float;
        case StoreTable::Kind::Text:
            break;
    }
    return KeyValueStore::ValueKind::Text;
}

}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

// Joined with kFileName this gives "/hexsnake/store.db", the name the stored keys are built from.
// With another path here the page would look under other keys and no longer find the values it
// saved.
fs::path KeyValueStore::DefaultDataDir() {
    return fs::path("/hexsnake");
}

bool KeyValueStore::Open(const fs::path& dataDir) {
    Close();
    const fs::path file = dataDir / kFileName;
    if (!BrowserStorage::Available()) {
        Log::Error(
            "Browser storage is unavailable (blocked by the browser's settings?); saved values are "
            "kept in memory for this run");
        table_.OpenInMemory();
        return false;
    }
    // The table takes ownership of the backend. file_ is set only after this succeeds, so when it
    // fails FilePath() stays empty, as Close() left it.
    if (!table_.Open(std::make_unique<BrowserStorage>(file.generic_string()))) return false;
    file_ = file;
    return true;
}

bool KeyValueStore::IsOpen() const {
    return table_.IsOpen();
}

bool KeyValueStore::IsPersistent() const {
    return table_.IsPersistent();
}

int KeyValueStore::BatchDepth() const {
    return table_.BatchDepth();
}

void KeyValueStore::OpenInMemory() {
    Close();
    table_.OpenInMemory();
}

// Both ways of opening pass through here first, so a path from an earlier Open() cannot linger
// when the next store is in memory.
void KeyValueStore::Close() {
    table_.Close();
    file_.clear();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return table_.GetInt(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return table_.GetFloat(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return table_.GetString(key, defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return table_.HasKey(key);
}

std::optional<KeyValueStore::ValueKind> KeyValueStore::KindOf(std::string_view key) const {
    const std::optional<StoreTable::Kind> kind = table_.KindOf(key);
    if (!kind) return std::nullopt;
    return ToValueKind(*kind);
}

// The table hands over its own vector, so keys and values are moved out of it instead of copied;
// that is why the loop takes non-const references. The order is kept as received, so the byte
// order promised to callers rests on the table.
std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<StoreTable::Entry> held = table_.Entries();
    std::vector<Entry> entries;
    entries.reserve(held.size());
    for (StoreTable::Entry& entry : held)
        entries.push_back({std::move(entry.key), std::move(entry.value)});
    return entries;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    return table_.SetInt(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return table_.SetFloat(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return table_.SetString(key, value);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return table_.DeleteKey(key);
}

bool KeyValueStore::DeleteAll() {
    return table_.DeleteAll();
}

// The browser writes local storage to disk by itself; what is left is a batch not yet applied.
bool KeyValueStore::SaveAll() {
    return table_.Flush();
}

// Depth and failure of nested batches are tracked in the table, not here, so the Batch guard works
// on this store through the same three calls.
bool KeyValueStore::BeginBatch() {
    return table_.BeginBatch();
}

bool KeyValueStore::CommitBatch() {
    return table_.CommitBatch();
}

void KeyValueStore::RollbackBatch() {
    table_.RollbackBatch();
}

}  // namespace hex
#endif  // __EMSCRIPTEN__
