#pragma once
// A hash map from 32-bit integer keys (instance ids) to small values that allocates only when it
// grows: open addressing with linear probing, and deletion by shifting the following entries back,
// so no tombstones pile up and a steady stream of inserts and erases never reallocates. For the
// per-frame bookkeeping of pools and registries, where node-based maps allocate on every insert.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hex {

template <class Value>
class IntHashMap {
  public:
    // Inserts key -> value; false (the map unchanged) when the key is already there.
    bool Insert(std::int32_t key, const Value& value) {
        if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
        std::size_t at = Home(key);
        while (slots_[at].used) {
            if (slots_[at].key == key) return false;
            at = Next(at);
        }
        slots_[at] = Slot{key, value, true};
        ++size_;
        return true;
    }

    Value* Find(std::int32_t key) {
        const std::size_t at = Locate(key);
        return at == kNone ? nullptr : &slots_[at].value;
    }
    const Value* Find(std::int32_t key) const {
        const std::size_t at = Locate(key);
        return at == kNone ? nullptr : &slots_[at].value;
    }
    bool Contains(std::int32_t key) const { return Locate(key) != kNone; }

    bool Erase(std::int32_t key) {
        std::size_t hole = Locate(key);
        if (hole == kNone) return false;
        // Pull back every following entry of the run whose home lies at or before the hole, so
        // each stays reachable from its home without a marker left behind.
        for (std::size_t at = Next(hole); slots_[at].used; at = Next(at)) {
            const std::size_t home = Home(slots_[at].key);
            const bool movable = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
            if (movable) {
                slots_[hole] = slots_[at];
                hole = at;
            }
        }
        slots_[hole].used = false;
        --size_;
        return true;
    }

    void Clear() {
        for (Slot& slot : slots_)
            slot.used = false;
        size_ = 0;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    struct Slot {
        std::int32_t key = 0;
        Value value{};
        bool used = false;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t Home(std::int32_t key) const {
        // Fibonacci hashing spreads consecutive ids over the table.
        const std::uint64_t mixed = static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
    }
    std::size_t Next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }
    std::size_t Locate(std::int32_t key) const {
        if (size_ == 0) return kNone;
        for (std::size_t at = Home(key); slots_[at].used; at = Next(at))
            if (slots_[at].key == key) return at;
        return kNone;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(old.empty() ? 16 : old.size() * 2);
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.used) Insert(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace hex
