#include "engine/resource/EngineComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/visual/VisualComponents.h"

namespace hex {

// Each subsystem registers its own types; registering a type again is a no-op, which is what
// makes a second call harmless.
void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterVisualComponents();
}

}  // namespace hex
