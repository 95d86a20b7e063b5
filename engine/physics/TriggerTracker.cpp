/*
 * Compares the overlaps of one step with those of the step before and reports what began, went on
 * and ended. A step runs as BeginStep, then Found for each new overlap, then CarryOver if wanted,
 * then EndStep, which leaves the step's pairs in previous_ for the next comparison. The order of
 * events rests on both lists being sorted by key.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace hex {

void TriggerTracker::Found(Collider& a, std::uint32_t sequenceA, Collider& b, std::uint32_t sequenceB) {
    if (sequenceA > sequenceB) {
        Found(b, sequenceB, a, sequenceA);
        return;
    }
    // The lower sequence fills the high half, so comparing keys compares it first: 3 and 7 give
    // the same key in either argument order, and it sorts before 4 and 5.
    current_.push_back({(std::uint64_t{sequenceA} << 32) | sequenceB, &a, &b});
}

// Inlined in the walks: a call an event costs a good share of a Stay.
[[gnu::always_inline]] inline void TriggerTracker::Emit(TriggerPhase phase, const Pair& pair,
                                                      std::vector<TriggerEvent>& events) {
    const std::uint32_t hook = HookOf(phase);
    // Most pairs stay for many steps and most objects listen only for Enter: skip the unheard.
    if (!((pair.a->gameObject().HookUnion() | pair.b->gameObject().HookUnion()) & hook)) return;
    events.push_back({phase, static_cast<std::uint32_t>(pair.key >> 32), static_cast<std::uint32_t>(pair.key),
                      pair.a, pair.b, pair.a, pair.b, Object::DestroyedCount()});
}

void TriggerTracker::SortCurrent() {
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    // Without a CarryOver, carriedFrom_ is SIZE_MAX; the min turns that into the end of the list,
    // so everything is sorted and no merge is needed.
    const auto split = current_.begin() + static_cast<std::ptrdiff_t>(std::min(carriedFrom_, current_.size()));
    std::sort(current_.begin(), split, byKey);
    if (split == current_.begin() || split == current_.end()) return;
    merged_.clear();
    std::merge(current_.begin(), split, split, current_.end(), std::back_inserter(merged_), byKey);
    std::swap(current_, merged_);
}

void TriggerTracker::EndStep(std::vector<TriggerEvent>& events) {
    // The pairs are the last step's: each one goes on.
    if (unchanged_) {
        for (const Pair& pair : previous_)
            Emit(TriggerPhase::Stay, pair, events);
        unchanged_ = false;
        return;
    }
    SortCurrent();
    // A pair that was both found and carried now sits side by side; left in, its second copy would
    // come out as another event.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    // Both lists are sorted: one merge walk finds what began, went on and ended.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // With keys 1 and 3 before and 3 and 4 now, the walk gives Exit 1, Stay 3, Enter 4.
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            Emit(TriggerPhase::Exit, previous_[i++], events);
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            Emit(TriggerPhase::Enter, current_[j++], events);
        } else {
            Emit(TriggerPhase::Stay, current_[j++], events);
            ++i;
        }
    }
    std::swap(previous_, current_);
    current_.clear();
}

void TriggerTracker::Forget(std::uint32_t sequence) {
    const auto involves = [sequence](const Pair& pair) {
        return static_cast<std::uint32_t>(pair.key >> 32) == sequence ||
               static_cast<std::uint32_t>(pair.key) == sequence;
    };
    // Both lists hold plain pointers that later steps follow, so the collider must go from each.
    // Erasing keeps the remaining order, which the merge walk needs.
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
}

void TriggerTracker::Clear() {
    previous_.clear();
    current_.clear();
}

}  // namespace hex
