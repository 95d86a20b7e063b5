#pragma once

namespace hexgame {

// Registers the meta features' component types for templates.
void RegisterMetaComponents();

}  // namespace hexgame
