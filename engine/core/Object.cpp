/*
 * Hands each Object a slot in one shared table when it is constructed and takes the slot back when
 * it is destroyed. Lookup reads that table through the pointer and count which Register stores.
 */
#include "engine/core/Object.h"

#include <vector>

namespace hex {
namespace {

struct HandleTable {
    std::vector<HandleSlot> slots{HandleSlot{}};  // slot 0 stays empty so a zero handle is always absent
    std::vector<std::uint32_t> freeSlots;
    std::int32_t nextInstanceId = 1;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    Register();
}

Object::Object(std::string_view name) : name_(name) {
    Register();
}

Object::Object(const Object& other) : name_(other.name_) {
    Register();
}

Object::~Object() {
    HandleTable& t = Table();
    HandleSlot& s = t.slots[slot_];
    s.object = nullptr;
    // A handle made at generation 1 fails Lookup once this reads 2, even after a new object takes
    // the slot.
    ++s.generation;
    t.freeSlots.push_back(slot_);
    --t.live;
    ++destroyedCount_;
}

void Object::Register() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        t.slots.push_back(HandleSlot{});
        slot_ = static_cast<std::uint32_t>(t.slots.size() - 1);
        // push_back may move the array, so the view must be refreshed here; reusing a slot leaves
        // it valid.
        slots_ = t.slots.data();
        slotCount_ = static_cast<std::uint32_t>(t.slots.size());
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace hex
