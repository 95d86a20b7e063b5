/*
 * Counts the wait down each frame; the last step may end slightly below zero, which still reads as
 * ready.
 */
#include "game/Services/WaitLogEvent.h"

#include "engine/loop/Time.h"

namespace hexgame::TolvGames {

void WaitLogEvent::Update() {
    if (waitTime > 0.0f) waitTime -= hex::Time::deltaTime();
}

}  // namespace hexgame::TolvGames
