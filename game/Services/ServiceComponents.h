#pragma once
// Registers the component types of the advertising bridge for templates.

namespace hexgame {

void RegisterServiceComponents();

}  // namespace hexgame
