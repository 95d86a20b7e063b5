/*
 * Ties the engine to the global audio slot for this object's lifetime; the frame hook captures
 * this, so the object must outlive the game's last frame.
 */
#include "app/AudioRun.h"

#include "app/GameHost.h"

namespace hexapp {

AudioRun::AudioRun(bool mute) {
    if (!mute) engine_.Open();
    hex::AudioOut::Install(&engine_);
}

AudioRun::~AudioRun() {
    if (hex::AudioOut::Installed() == &engine_) hex::AudioOut::Install(nullptr);
}

void AudioRun::Attach(GameHost& game, double framesPerSecond) {
    paced_ = framesPerSecond > 0.0 && engine_.isOpen();
    if (paced_) pacer_.SetRate(framesPerSecond);
    game.SetAfterFrame([this] {
        engine_.Pump();
        if (paced_) pacer_.Pace();
    });
}

}  // namespace hexapp
