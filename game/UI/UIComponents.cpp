/*
 * Enters the UI's component types in the engine's component registry, one call per type. The
 * registration has to run before a template that uses one of these components is loaded.
 */
#include "game/UI/UIComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/BlackWindow.h"
#include "game/UI/BloodVolumeWindow.h"
#include "game/UI/GameOverWindow.h"
#include "game/UI/GameVictoryWindow.h"
#include "game/UI/GuideWindow.h"
#include "game/UI/LevelBannerWindow.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/UIRootTwoD.h"
#include "game/UI/WindowInfo.h"

namespace hexgame {

// A new window class that templates refer to needs its include above and its own line here;
// deriving from the window base does not register it.
void RegisterUIComponents() {
    // The window framework.
    hex::ComponentRegistry::Register<WindowInfo>();
    hex::ComponentRegistry::Register<UIRootTwoD>();
    // The battle's windows.
    hex::ComponentRegistry::Register<BattleWindow>();
    hex::ComponentRegistry::Register<BlackWindow>();
    hex::ComponentRegistry::Register<GameOverWindow>();
    hex::ComponentRegistry::Register<GameVictoryWindow>();
    hex::ComponentRegistry::Register<BloodVolumeWindow>();
    hex::ComponentRegistry::Register<GuideWindow>();
    hex::ComponentRegistry::Register<LevelBannerWindow>();
    hex::ComponentRegistry::Register<SettingsWindow>();
}

}  // namespace hexgame
