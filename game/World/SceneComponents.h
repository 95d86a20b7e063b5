#pragma once

namespace hexgame {

// Registers the component types of terrain streaming (the travelling ground's tiles) for
// templates. Safe to call more than once.
void RegisterSceneComponents();

}  // namespace hexgame
