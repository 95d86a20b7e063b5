#pragma once
// Registers every game component type for templates; call once at start-up, after the engine's.
namespace hexgame {
void RegisterGameComponents();
}  // namespace hexgame
