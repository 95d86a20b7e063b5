#pragma once
// A handle to a scene object that reads as absent once the object is destroyed.
// Trivially copyable; checking it is one table lookup.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace hex {

// The untyped part of a handle, used where the type is erased (field visitors, registries).
class RefBase {
  public:
    Object* GetObject() const { return Object::Lookup(slot_, generation_); }
    void Reset(Object* object = nullptr) {
        slot_ = object ? object->Slot() : 0;
        generation_ = object ? object->Generation() : 0;
    }
    std::uint32_t RawSlot() const { return slot_; }
    std::uint32_t RawGeneration() const { return generation_; }

  protected:
    RefBase() = default;
    RefBase(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.RawSlot(), other.RawGeneration()) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }

    // Two handles are equal when they were taken from the same object (alive or not).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    bool operator==(std::nullptr_t) const { return GetObject() == nullptr; }
};

}  // namespace hex
