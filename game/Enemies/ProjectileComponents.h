#pragma once
// Registers the projectile components for templates.
namespace hexgame {

void RegisterProjectileComponents();

}  // namespace hexgame
