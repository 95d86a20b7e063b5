#pragma once

namespace hexgame {

// Registers the window framework's and the battle windows' component types for templates.
void RegisterUIComponents();

}  // namespace hexgame
