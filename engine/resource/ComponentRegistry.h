#pragma once
// Creates components by type name, for templates. Every component type that content may name
// registers once at start-up (engine types in RegisterEngineComponents, game types in the
// game's own list); static self-registration is not used because static libraries drop the
// objects that would hold it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace hex {

class ComponentRegistry {
  public:
    using Factory = std::unique_ptr<Component> (*)();

    // Registers T under T::kTypeName. Registering the same type again does nothing; another
    // type under a name already taken is refused with an error (the first one stays).
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Add(T::kTypeName, &CreateAs<T>);
    }
    static void Add(std::string_view typeName, Factory factory);

    // A new component of the named type, or null if no type has that name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // Registered names in registration order.
    static const std::vector<std::string>& Names();

  private:
    template <class T>
    static std::unique_ptr<Component> CreateAs() {
        return std::make_unique<T>();
    }
};

}  // namespace hex
