#pragma once
// Base of everything that lives in a scene (game objects and components): a process-unique
// instance id, a name, and a slot in the handle table so that a Ref<T> can tell whether its
// object still exists. Copying an object (cloning) gives the copy a new id and slot.
#include <cstdint>
#include <string>
#include <string_view>

namespace hex {

class Object;

// Slots are reused; the generation tells a stale handle from the slot's new occupant.
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

class Object {
  public:
    virtual ~Object();

    std::int32_t GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // Number of live objects in the process (tests and leak checks).
    static std::size_t LiveCount();
    // Objects destroyed so far in the process. While it reads the same, every object alive at the
    // first reading still is: a hot loop may keep raw pointers instead of looking handles up.
    static std::uint64_t DestroyedCount() { return destroyedCount_; }
    // Inline: every Ref resolves through it, many times a frame.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slotCount_) return nullptr;
        const HandleSlot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }

  protected:
    Object();
    explicit Object(std::string_view name);
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

  private:
    void Register();

    // A view of the handle table's slots (owned in Object.cpp), refreshed whenever it grows.
    static inline const HandleSlot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;
    static inline std::uint64_t destroyedCount_ = 0;

    std::string name_;
    std::int32_t instanceId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace hex
