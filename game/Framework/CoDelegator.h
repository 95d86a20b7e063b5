#pragma once
// The routine host of the game: a component singleton on the entry object, whose static
// operations start and stop resumable routines on the engine's routine host. A routine's first
// step runs inside StartCoroutine; later steps run in later frames (the next one, or the first
// one after a wait in game time or after another routine's end).
//
// A started routine is owned by the host (the Routine value is moved in), so it is named
// afterwards by the handle StartCoroutine returns or by the name it was started with.
#include <string_view>

#include "engine/routine/RoutineHost.h"
#include "game/Framework/SingletonMonoBehavior.h"

namespace hexgame {

class CoDelegator final : public SingletonMonoBehavior<CoDelegator> {
    HEX_COMPONENT(CoDelegator)

  public:
    static hex::RoutineHandle StartCoroutine(hex::Routine routine, std::string_view name = {});
    static void StopCoroutine(hex::RoutineHandle handle);
    // Stops every running routine started with that name.
    static void StopCoroutine(std::string_view name);
    static bool IsRunning(hex::RoutineHandle handle);
};

}  // namespace hexgame
