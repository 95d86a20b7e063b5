#pragma once
// The sound of one run of the executable: the audio engine opened (unless muted) and installed
// for the game before it starts, fed at the end of every frame of the game host, and taken
// away again at the end. A headless run that has a device keeps its frames to the real clock
// (the device plays in real time, so what is heard matches the frames); without one (no
// device, --mute) headless frames run as fast as ever.
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FramePacer.h"

namespace hexapp {

class GameHost;

class AudioRun {
  public:
    explicit AudioRun(bool mute);
    ~AudioRun();
    AudioRun(const AudioRun&) = delete;
    AudioRun& operator=(const AudioRun&) = delete;

    // Feeds the sound after each of the game's frames; framesPerSecond > 0 also paces them.
    void Attach(GameHost& game, double framesPerSecond);
    hex::AudioEngine& engine() { return engine_; }

  private:
    hex::AudioEngine engine_;
    hex::FramePacer pacer_;
    bool paced_ = false;
};

}  // namespace hexapp
