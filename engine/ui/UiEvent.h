#pragma once
// Listeners of one UI event (a button's click, one event-trigger entry), called in the order they
// were added. AddListener returns an id for RemoveListener; ids are unique in the process, so a
// stale id never removes somebody else's listener.
//
// Listeners may add and remove listeners while the event runs: one removed during the call is
// not called afterwards, one added during it waits for the next Invoke. A copy (an instantiated
// template) starts without listeners: they are code bound to the original's owner, not content.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hex {

using ListenerId = std::uint32_t;  // 0 is never a listener's id

inline ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

template <class... Args>
class UiEvent {
  public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(const UiEvent&) = delete;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    // An empty callback is not added (0 is returned).
    ListenerId AddListener(Callback callback) {
        if (!callback) return 0;
        const ListenerId id = NextListenerId();
        slots_.push_back({id, std::make_shared<const Callback>(std::move(callback))});
        return id;
    }

    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].id == id && slots_[i].callback) {
                Drop(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (std::size_t i = slots_.size(); i-- > 0;)
            Drop(i);
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Slot& slot : slots_)
            count += slot.callback ? 1u : 0u;
        return count;
    }

    void Invoke(Args... args) {
        const std::size_t count = slots_.size();
        ++invoking_;
        for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
            // Held here: the listener may remove itself (or add others, moving the slots).
            const std::shared_ptr<const Callback> callback = slots_[i].callback;
            if (callback) (*callback)(args...);
        }
        if (--invoking_ == 0 && hasHoles_) Compact();
    }

  private:
    struct Slot {
        ListenerId id;
        std::shared_ptr<const Callback> callback;  // null once removed during an Invoke
    };

    void Drop(std::size_t index) {
        if (invoking_ > 0) {
            slots_[index].callback = nullptr;
            hasHoles_ = true;
        } else {
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void Compact() {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.callback; });
        hasHoles_ = false;
    }

    std::vector<Slot> slots_;
    int invoking_ = 0;
    bool hasHoles_ = false;
};

}  // namespace hex
