#pragma once
// Turns the trigger overlaps found in each step into Enter, Stay and Exit events.
//
// A pair is named by the registration sequence numbers of its two colliders (lower first), so
// the events of a step come out sorted by those numbers: the same world gives the same order
// on every run and device, whatever the memory layout. A collider that leaves the world is
// forgotten with its pairs, without Exit events. An event that no component of either object
// has a hook for is not made at all.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hex {

class Collider;

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

// The component hook (kHookTrigger...) that hears events of a phase.
inline std::uint32_t HookOf(TriggerPhase phase) {
    switch (phase) {
        case TriggerPhase::Enter:
            return kHookTriggerEnter;
        case TriggerPhase::Stay:
            return kHookTriggerStay;
        case TriggerPhase::Exit:
            return kHookTriggerExit;
    }
    return 0;
}

// The colliders are kept twice: as pointers, good while no object has been destroyed since
// `destroyed` (Object::DestroyedCount when the event was made), and as handles for after that.
struct TriggerEvent {
    TriggerPhase phase;
    std::uint32_t sequenceA, sequenceB;
    Collider* a;
    Collider* b;
    Ref<Collider> refA, refB;
    std::uint64_t destroyed;
};

class TriggerTracker {
  public:
    void BeginStep() {
        current_.clear();
        carriedFrom_ = SIZE_MAX;
        unchanged_ = false;
    }
    // An overlap found in this step; each pair once.
    void Found(Collider& a, std::uint32_t sequenceA, Collider& b, std::uint32_t sequenceB);
    // Finds again every pair of the previous step for which keep(a, b) holds (both colliders
    // unchanged since, so their overlap is too), without testing the shapes.
    template <class Keep>
    void CarryOver(Keep&& keep) {
        carriedFrom_ = current_.size();
        // Nothing found anew and every pair kept (standing scenery): the pairs stay as they are.
        unchanged_ = current_.empty() &&
                     std::all_of(previous_.begin(), previous_.end(), [&](const Pair& p) { return keep(*p.a, *p.b); });
        if (unchanged_) return;
        for (const Pair& pair : previous_)
            if (keep(*pair.a, *pair.b)) current_.push_back(pair);
    }
    // Compares with the previous step and appends the events in pair order.
    void EndStep(std::vector<TriggerEvent>& events);
    void Forget(std::uint32_t sequence);
    void Clear();

    std::size_t PairCount() const { return previous_.size(); }

  private:
    struct Pair {
        std::uint64_t key;  // lower sequence in the high half
        Collider* a;
        Collider* b;
    };
    // Appends the event unless no component of either object has its hook.
    static void Emit(TriggerPhase phase, const Pair& pair, std::vector<TriggerEvent>& events);

    // This step's pairs in key order: the found ones sorted, then merged with the carried ones
    // (in order already, as previous_ is).
    void SortCurrent();

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> merged_;
    std::size_t carriedFrom_ = SIZE_MAX;  // where the carried pairs begin in current_, if carried
    bool unchanged_ = false;              // this step's pairs are previous_ (and current_ is empty)
};

}  // namespace hex
