/*
 * Passes typed reads and writes to the one bound store. Reads test the pointer quietly, then check
 * whether a default came back because the key holds another kind; writes get the store from
 * WritableStore, which logs when there is none. Booleans travel through the integer calls. Bind
 * must come first, and the store must outlive the binding.
 */
#include "game/Framework/LocalSave.h"

#include <cstring>

namespace hexgame {
namespace {

// Borrowed, not owned: neither Bind nor Unbind saves or closes the store it lets go of.
hex::KeyValueStore* boundStore = nullptr;

const char* KindName(hex::KeyValueStore::ValueKind kind) {
    switch (kind) {
        case hex::KeyValueStore::ValueKind::Int:
            return "an integer";
        case hex::KeyValueStore::ValueKind::Float:
            return "a float";
        case hex::KeyValueStore::ValueKind::Text:
            return "text";
    }
    return "an unknown kind";
}

}  // namespace

void LocalSave::Bind(hex::KeyValueStore& store) {
    boundStore = &store;
}

void LocalSave::Unbind() {
    boundStore = nullptr;
}

hex::KeyValueStore* LocalSave::BoundStore() {
    return boundStore;
}

// One buffer serves lists of every element type and keeps its capacity between saves. The next
// SetList overwrites it, so no caller may hold on to the reference.
std::string& LocalSave::ListText() {
    static std::string text;
    return text;
}

hex::KeyValueStore* LocalSave::WritableStore(std::string_view key) {
    if (boundStore == nullptr) hex::Log::Error("LocalSave: no store is bound, \"{}\" is not written", key);
    return boundStore;
}

void LocalSave::ReportBadList(std::string_view key, std::string_view error) {
    hex::Log::Error("LocalSave: \"{}\" holds no list of the expected kind ({}); an empty list is used", key,
                    error);
}

// Needs a bound store, which the getters check first. A missing key, or a value of the wanted kind
// that happens to equal the default, stays silent.
void LocalSave::ReportOtherKind(std::string_view key, hex::KeyValueStore::ValueKind wanted) {
    const auto held = boundStore->KindOf(key);
    if (!held || *held == wanted) return;
    hex::Log::Warning("LocalSave: \"{}\" holds {}, not {}; the default is used", key, KindName(*held),
                      KindName(wanted));
}

void LocalSave::DeleteAll() {
    if (hex::KeyValueStore* store = WritableStore("*")) store->DeleteAll();
}

// Silent when unbound, since the dropped writes were already logged one by one.
void LocalSave::SaveAll() {
    if (boundStore != nullptr) boundStore->SaveAll();
}

bool LocalSave::HasKey(std::string_view key) {
    return boundStore != nullptr && boundStore->HasKey(key);
}

std::int32_t LocalSave::GetInt(std::string_view key, std::int32_t defaultValue) {
    if (boundStore == nullptr) return defaultValue;
    const std::int32_t value = boundStore->GetInt(key, defaultValue);
    // Only a result equal to the default can be a fallback, so other reads skip the second lookup.
    if (value == defaultValue) ReportOtherKind(key, hex::KeyValueStore::ValueKind::Int);
    return value;
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    if (boundStore == nullptr) return defaultValue;
    const float value = boundStore->GetFloat(key, defaultValue);
    // Compares bits because a NaN default never equals itself with ==, and its fallback would go
    // unreported.
    if (std::memcmp(&value, &defaultValue, sizeof value) == 0)
        ReportOtherKind(key, hex::KeyValueStore::ValueKind::Float);
    return value;
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    if (boundStore == nullptr) return std::string(defaultValue);
    std::string value = boundStore->GetString(key, defaultValue);
    if (value == defaultValue) ReportOtherKind(key, hex::KeyValueStore::ValueKind::Text);
    return value;
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // With a default of true, a missing key gives 1 and so true, but a stored 2 gives false, not
    // the default.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetInt(std::string_view key, std::int32_t value) {
    if (hex::KeyValueStore* store = WritableStore(key)) store->SetInt(key, value);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    if (hex::KeyValueStore* store = WritableStore(key)) store->SetFloat(key, value);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    if (hex::KeyValueStore* store = WritableStore(key)) store->SetString(key, value);
}

void LocalSave::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool LocalSave::BeginBatch() {
    // The text in brackets only fills the key's place in the error. False means either no store or
    // a store that refused.
    hex::KeyValueStore* store = WritableStore("(batch)");
    return store != nullptr && store->BeginBatch();
}

bool LocalSave::CommitBatch() {
    hex::KeyValueStore* store = WritableStore("(batch)");
    return store != nullptr && store->CommitBatch();
}

void LocalSave::RollbackBatch() {
    if (boundStore != nullptr) boundStore->RollbackBatch();
}

}  // namespace hexgame
