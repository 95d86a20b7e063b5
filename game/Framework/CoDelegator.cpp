/*
 * Thin static forwarding to whichever routine host is current at the moment of the call; no body
 * here reads the component instance or keeps any state of its own.
 */
#include "game/Framework/CoDelegator.h"

#include <utility>

namespace hexgame {

hex::RoutineHandle CoDelegator::StartCoroutine(hex::Routine routine, std::string_view name) {
    return hex::RoutineHost::Current().Start(std::move(routine), name);
}

void CoDelegator::StopCoroutine(hex::RoutineHandle handle) {
    hex::RoutineHost::Current().Stop(handle);
}

void CoDelegator::StopCoroutine(std::string_view name) {
    hex::RoutineHost::Current().Stop(name);
}

bool CoDelegator::IsRunning(hex::RoutineHandle handle) {
    return hex::RoutineHost::Current().IsRunning(handle);
}

}  // namespace hexgame
