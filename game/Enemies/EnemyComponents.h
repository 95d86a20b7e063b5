#pragma once
// Registers the enemies' component types with the template loader.
namespace hexgame {

void RegisterEnemyComponents();

}  // namespace hexgame
