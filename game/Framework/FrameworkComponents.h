#pragma once

namespace hexgame {

// Registers the framework's component types (the entry component and the routine host) for
// templates, so the first scene can place Launch.
void RegisterFrameworkComponents();

}  // namespace hexgame
