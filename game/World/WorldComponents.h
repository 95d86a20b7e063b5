#pragma once

namespace hexgame {

// Registers the world's component types (spawn proxies, interactive objects, pushers, the scale
// pulse, the effect timer, the item marker) for templates. Safe to call more than once.
void RegisterWorldComponents();

}  // namespace hexgame
