#pragma once
// Registers the cards' component types for templates.

namespace hexgame {

void RegisterCardComponents();

}  // namespace hexgame
