#pragma once
// Registers the snake's component types for templates.

namespace hexgame {

void RegisterSnakeComponents();

}  // namespace hexgame
