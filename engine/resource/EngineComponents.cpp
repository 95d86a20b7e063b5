#include "engine/resource/EngineComponents.h"

#include "engine/resource/ComponentRegistry.h"

namespace hex {

void RegisterEngineComponents() {
    // One line per engine component type, added by its subsystem, e.g.
    //   ComponentRegistry::Register<BoxCollider>();
    // Registering a type again is a no-op, which is what makes a second call harmless.
}

}  // namespace hex
