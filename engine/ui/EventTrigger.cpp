/*
 * Stores listeners in entries by event type and runs those that match a pointer event. Entries are
 * allocated one by one, so references to them hold when the list grows during an event. Reading
 * fields can rebuild the list; types that do not exist are set aside there and logged by
 * OnFieldsRead, which knows the source.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Log.h"

namespace hex {
namespace {

bool IsTriggerType(int type) {
    return type >= static_cast<int>(EventTriggerType::PointerDown) &&
           type <= static_cast<int>(EventTriggerType::PointerUp);
}

}  // namespace

// Makes fresh entries with the same types in the same order; sharing or copying the callbacks
// would carry listeners over.
EventTrigger::EventTrigger(const EventTrigger& other) : Component(other) {
    for (const auto& entry : other.entries_)
        entries_.push_back(std::make_unique<Entry>(entry->eventID));
}

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType type) const {
    for (const auto& entry : entries_) {
        if (entry->eventID == type) return entry.get();
    }
    return nullptr;
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    entries_.push_back(std::make_unique<Entry>(type));
    return *entries_.back();
}

ListenerId EventTrigger::AddListener(EventTriggerType type, Callback::Callback callback) {
    Entry* entry = FindEntry(type);
    return (entry ? *entry : AddEntry(type)).callback.AddListener(std::move(callback));
}

bool EventTrigger::RemoveListener(EventTriggerType type, ListenerId id) {
    bool removed = false;
    for (const auto& entry : entries_) {
        // RemoveListener stands before the || so that it runs for every matching entry, even after
        // one has reported success.
        if (entry->eventID == type) removed = entry->callback.RemoveListener(id) || removed;
    }
    return removed;
}

void EventTrigger::RemoveAllListeners() {
    for (const auto& entry : entries_)
        entry->callback.RemoveAllListeners();
}

void EventTrigger::Invoke(EventTriggerType type, const PointerEventData& data) {
    // By index: a listener may append entries (they run from the next event on).
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.eventID == type) entry.callback.Invoke(data);
    }
}

// Entries are offered to the visitor as plain numbers, and a changed list afterwards means that it
// wrote new ones.
void EventTrigger::Fields(FieldVisitor& v) {
    std::vector<int> types;
    types.reserve(entries_.size());
    for (const auto& entry : entries_)
        types.push_back(static_cast<int>(entry->eventID));
    const std::vector<int> before = types;
    v("triggers", types);
    if (types == before) return;
    // A template named the entries: rebuild them, keeping the listeners of entries that stay.
    std::vector<std::unique_ptr<Entry>> rebuilt;
    badTypes_.clear();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!IsTriggerType(types[i])) {
            badTypes_.push_back(types[i]);
            continue;
        }
        const auto type = static_cast<EventTriggerType>(types[i]);
        // Entries are matched by position, not searched for: going from types 0, 1 to 0, 2 keeps
        // the first with its listeners and makes the second new. Going from 0, 1 to 1, 0 makes
        // both new.
        if (i < entries_.size() && entries_[i] && entries_[i]->eventID == type) {
            rebuilt.push_back(std::move(entries_[i]));
        } else {
            rebuilt.push_back(std::make_unique<Entry>(type));
        }
    }
    // Entries not moved into the new list are destroyed here, along with their listeners.
    entries_ = std::move(rebuilt);
}

void EventTrigger::OnFieldsRead(std::string_view source) {
    for (const int type : badTypes_)
        Log::Error(
            "{}: EventTrigger entry type {} is not 0 (pointer down), 1 (drag) or 2 (pointer up); left out",
            source, type);
    badTypes_.clear();
}

}  // namespace hex
