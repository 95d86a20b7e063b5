#pragma once

namespace hex {

// Registers every engine component type that templates may name, in one place. Safe to call
// more than once. (Transform is not listed: every object has one, set from its pose keys.)
void RegisterEngineComponents();

}  // namespace hex
