#pragma once
// Pointer listeners on a UI node, grouped in entries by event type. An event goes to every entry
// of its type, in entry order. The trigger handles (and so stops the bubbling of) exactly the
// types it has an entry for: a trigger with only a Drag entry lets presses through to the
// handler above it.
//
// Entries come from code or from a template ("triggers": a list of type numbers); listeners come
// from code only, and a copy of the trigger keeps the entries without their listeners.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace hex {

enum class EventTriggerType { PointerDown = 0, Drag = 1, PointerUp = 2 };

class EventTrigger final : public Component {
    HEX_COMPONENT(EventTrigger)

  public:
    using Callback = UiEvent<const PointerEventData&>;

    struct Entry {
        explicit Entry(EventTriggerType type) : eventID(type) {}
        EventTriggerType eventID;
        Callback callback;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger& other);

    // Entries in order. They stay where they are while the trigger lives (listeners may add
    // entries while an event runs).
    const std::vector<std::unique_ptr<Entry>>& triggers() const { return entries_; }
    Entry* FindEntry(EventTriggerType type) const;
    Entry& AddEntry(EventTriggerType type);
    bool Handles(EventTriggerType type) const { return FindEntry(type) != nullptr; }

    // Adds to the first entry of the type, appending one when there is none.
    ListenerId AddListener(EventTriggerType type, Callback::Callback callback);
    // Removes the listener from the entries of that type; false when none held it.
    bool RemoveListener(EventTriggerType type, ListenerId id);
    void RemoveAllListeners();

    // Runs the listeners of every entry of the type (the event system calls this).
    void Invoke(EventTriggerType type, const PointerEventData& data);

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<int> badTypes_;  // entry types a template named that do not exist, for the log
};

}  // namespace hex
