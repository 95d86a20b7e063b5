#pragma once
// Registers the component types of the battle folder for templates.
namespace hexgame {

void RegisterBattleComponents();

}  // namespace hexgame
