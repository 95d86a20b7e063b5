/*
 * Keeps a process-wide table from type name to factory function, plus the names in the order they
 * were added. Add fills both together, and the other methods only read them.
 */
#include "engine/resource/ComponentRegistry.h"

#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace hex {
namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::vector<std::string> names;
};

Registry& TheRegistry() {
    // Constructed on first use, so it is ready however early the first Add comes.
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string_view typeName, Factory factory) {
    Registry& r = TheRegistry();
    const auto it = r.factories.find(typeName);
    if (it != r.factories.end()) {
        // Factories are compared by address: the same type brings the same function and passes
        // silently.
        if (it->second != factory) {
            Log::Error("ComponentRegistry: two component types are named \"{}\"; keeping the first",
                       typeName);
        }
        return;
    }
    r.factories.emplace(std::string(typeName), factory);
    r.names.emplace_back(typeName);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    const Registry& r = TheRegistry();
    const auto it = r.factories.find(typeName);
    return it == r.factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    const Registry& r = TheRegistry();
    return r.factories.find(typeName) != r.factories.end();
}

const std::vector<std::string>& ComponentRegistry::Names() {
    return TheRegistry().names;
}

}  // namespace hex
