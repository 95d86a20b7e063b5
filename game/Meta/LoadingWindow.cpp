#include "game/Meta/LoadingWindow.h"

// The loading screen is all template (content/ui/Win_LoadingWindow.json); the window framework
// opens it for the Loading state and the next state switch closes it.
