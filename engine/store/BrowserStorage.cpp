/*
 * Keeps a store's entries and journal in browser local storage by calling JavaScript functions
 * with C linkage. Writes and removals build a full storage key, pass it over as pointer and
 * length, and turn the integer outcome into a bool plus a problem text. Load works the other way:
 * it receives one packed block for the whole store and splits it into records.
 */
#ifdef __EMSCRIPTEN__
#include "engine/store/BrowserStorage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

// engine/store/BrowserStorage.js
extern "C" {
int hex_storage_available();
char* hex_storage_load(const char* name, int nameLength, int* sizeOut);
int hex_storage_set(const char* key, int keyLength, const char* value, int valueLength);
int hex_storage_remove(const char* key, int keyLength);
int hex_storage_remove_prefix(const char* prefix, int prefixLength);
}

namespace hex {
namespace {

// Outcomes of the JavaScript calls: any value other than these two is reported as storage being
// unavailable.
constexpr int kDone = 1;
constexpr int kRefused = 0;

// The JavaScript side takes int lengths, so a text's size must fit in an int.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

const char* Reason(int outcome) {
    return outcome == kRefused ? "the browser's storage is full" : "the browser's storage is unavailable";
}

// Reads [u32 length][bytes] at `at` inside [at, end).
bool ReadField(const char*& at, const char* end, std::string& field) {
    std::uint32_t length = 0;
    if (end - at < 4) return false;
    std::memcpy(&length, at, 4);
    at += 4;
    // Checked before the bytes are touched: with 10 bytes left, the prefix takes 4, so a length of
    // 8 exceeds the remaining 6 and the read fails. The cursor has then already passed the prefix,
    // so the caller must stop reading.
    if (static_cast<std::uint32_t>(end - at) < length) return false;
    field.assign(at, length);
    at += length;
    return true;
}

}  // namespace

// The journal key is built from the member, not the moved-from parameter; this relies on name_
// being declared before journalKey_.
BrowserStorage::BrowserStorage(std::string name) : name_(std::move(name)), journalKey_(name_ + "!journal") {}

bool BrowserStorage::Available() {
    return hex_storage_available() == kDone;
}

std::string BrowserStorage::EntryKey(std::string_view key) const {
    std::string storageKey;
    storageKey.reserve(name_.size() + 1 + key.size());
    storageKey += name_;
    storageKey += '#';
    storageKey += key;
    return storageKey;
}

bool BrowserStorage::Load(std::vector<Item>& entries, std::string& journal, std::string& problem) {
    entries.clear();
    journal.clear();
    int size = 0;
    char* block = hex_storage_load(name_.data(), Length(name_), &size);
    if (block == nullptr) {
        problem = Reason(-1);
        return false;
    }
    const char* at = block;
    const char* end = block + size;
    while (at < end) {
        // Each record is a kind byte, a key field and a value field. An entry "a" holding "xy"
        // takes 1 + (4 + 1) + (4 + 2) = 12 bytes.
        const char kind = *at++;
        Item item;
        if (!ReadField(at, end, item.key) || !ReadField(at, end, item.record)) break;
        if (kind == 'j') {
            journal = std::move(item.record);
        } else if (kind == 'e') {
            entries.push_back(std::move(item));
        } else if (item.key.empty()) {
            Log::Warning("Browser storage holds a key of store {} that no byte string spells; it is ignored",
                         name_);
        } else {
            // A value the store never wrote: kept as a damaged record, read as the default.
            item.record.clear();
            entries.push_back(std::move(item));
        }
    }
    // The block belongs to this function once returned, and every field has been copied out by
    // now.
    std::free(block);
    return true;
}

bool BrowserStorage::Set(const std::string& storageKey, std::string_view value, std::string& problem) {
    const int outcome = hex_storage_set(storageKey.data(), Length(storageKey), value.data(), Length(value));
    if (outcome == kDone) return true;
    problem = Reason(outcome);
    return false;
}

bool BrowserStorage::Delete(const std::string& storageKey, std::string& problem) {
    const int outcome = hex_storage_remove(storageKey.data(), Length(storageKey));
    if (outcome == kDone) return true;
    problem = Reason(outcome);
    return false;
}

bool BrowserStorage::Put(std::string_view key, std::string_view record, std::string& problem) {
    scratch_ = EntryKey(key);
    return Set(scratch_, record, problem);
}

bool BrowserStorage::Remove(std::string_view key, std::string& problem) {
    scratch_ = EntryKey(key);
    return Delete(scratch_, problem);
}

bool BrowserStorage::RemoveAll(std::string& problem) {
    // Including the '#' limits the removal to entries: for a store named "save" it matches
    // "save#hp" but neither "save!journal" nor "save2#hp".
    const std::string prefix = name_ + '#';
    const int outcome = hex_storage_remove_prefix(prefix.data(), Length(prefix));
    if (outcome == kDone) return true;
    problem = Reason(outcome);
    return false;
}

bool BrowserStorage::PutJournal(std::string_view journal, std::string& problem) {
    return Set(journalKey_, journal, problem);
}

bool BrowserStorage::ClearJournal(std::string& problem) {
    return Delete(journalKey_, problem);
}

}  // namespace hex
#endif  // __EMSCRIPTEN__
