#pragma once

namespace hex {

// Registers the visual stand-ins (animator, particles, trail, line and mesh renderers) for
// templates. Safe to call more than once.
void RegisterVisualComponents();

}  // namespace hex
