#pragma once
// One element of a message payload: an int, a float, a bool, an enumeration value (kept as its
// int), a handle to a transform or game object, or a typed pointer to a record, a segment, a
// cell or a list. Trivially copyable and never allocates.
//
// Reading an element as a type it does not hold logs an error and gives the zero value, so a
// handler that disagrees with its sender about the layout carries on instead of misreading.
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hexgame {

class MsgValue {
  public:
    enum class Kind : std::uint8_t { None, Int, Float, Bool, Transform, GameObject, Pointer };

    MsgValue() = default;
    template <std::integral I>
    requires(!std::same_as<I, bool>) MsgValue(I value) : value_(static_cast<std::int32_t>(value)) {}
    template <std::floating_point F>
    MsgValue(F value) : value_(static_cast<float>(value)) {}
    MsgValue(bool value) : value_(value) {}
    template <class E>
    requires std::is_enum_v<E> MsgValue(E value) : value_(static_cast<std::int32_t>(value)) {}
    MsgValue(hex::Transform* transform) : value_(hex::Ref<hex::Transform>(transform)) {}
    MsgValue(hex::Ref<hex::Transform> transform) : value_(transform) {}
    MsgValue(hex::GameObject* object) : value_(hex::Ref<hex::GameObject>(object)) {}
    MsgValue(hex::Ref<hex::GameObject> object) : value_(object) {}
    template <class T>
    requires(std::is_class_v<T> && !std::is_base_of_v<hex::Object, T>) MsgValue(T* pointer)
        : value_(Pointer{pointer, TagOf<std::remove_const_t<T>>(), std::is_const_v<T>}) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // T is one of: int (or another integral type), float, bool, an enumeration, hex::Transform*,
    // hex::GameObject*, hex::Ref<hex::Transform>, hex::Ref<hex::GameObject>, or a pointer to the
    // class that was stored (a const pointer reads what was stored as const or not).
    template <class T>
    T As() const {
        if constexpr (std::same_as<T, bool>) {
            return Read<bool>("bool");
        } else if constexpr (std::integral<T>) {
            return static_cast<T>(Read<std::int32_t>("int"));
        } else if constexpr (std::floating_point<T>) {
            return static_cast<T>(Read<float>("float"));
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Read<std::int32_t>("enum"));
        } else if constexpr (std::same_as<T, hex::Ref<hex::Transform>>) {
            return Read<hex::Ref<hex::Transform>>("transform");
        } else if constexpr (std::same_as<T, hex::Transform*>) {
            return Read<hex::Ref<hex::Transform>>("transform").Get();
        } else if constexpr (std::same_as<T, hex::Ref<hex::GameObject>>) {
            return Read<hex::Ref<hex::GameObject>>("game object");
        } else if constexpr (std::same_as<T, hex::GameObject*>) {
            return Read<hex::Ref<hex::GameObject>>("game object").Get();
        } else {
            static_assert(std::is_pointer_v<T>, "a payload element reads as a value type or a pointer");
            using Pointee = std::remove_pointer_t<T>;
            const Pointer stored = Read<Pointer>("pointer");
            if (!stored.address) return nullptr;
            const bool constOk = std::is_const_v<Pointee> || !stored.isConst;
            if (stored.tag != TagOf<std::remove_const_t<Pointee>>() || !constOk) {
                ReportMismatch(KindName(Kind::Pointer), "pointer of another type");
                return nullptr;
            }
            return static_cast<T>(const_cast<void*>(stored.address));
        }
    }

    static std::string_view KindName(Kind kind);

  private:
    struct Pointer {
        const void* address = nullptr;
        const void* tag = nullptr;
        bool isConst = false;
    };
    // One address per type, the same in every translation unit.
    template <class T>
    struct TypeTag {
        static constexpr char id = 0;
    };
    template <class T>
    static const void* TagOf() {
        return &TypeTag<T>::id;
    }

    template <class V>
    V Read(std::string_view wanted) const {
        if (const V* held = std::get_if<V>(&value_)) return *held;
        ReportMismatch(KindName(kind()), wanted);
        return V{};
    }
    static void ReportMismatch(std::string_view held, std::string_view wanted);

    // Alternatives in the order of Kind.
    std::variant<std::monostate, std::int32_t, float, bool, hex::Ref<hex::Transform>,
                 hex::Ref<hex::GameObject>, Pointer>
        value_;
};

}  // namespace hexgame
