#pragma once
// The game's sound and vibration in the browser: the audio engine over emscripten's OpenAL (Web
// Audio), installed for the game and fed after every frame; the Vibration API where the phone
// has it. The browser lets audio start only after a gesture: emscripten's OpenAL resumes its
// context on the first touch, click or key, so the page shows nothing extra. A hidden tab is
// silenced (and its animation frames stop, so nothing is fed either).
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Haptics.h"

namespace hexapp {
class GameHost;
}  // namespace hexapp

namespace hexweb {

class WebAudio final : public hex::Haptics {
  public:
    // Longer blocks than the desktop's: the browser's timers are coarse.
    static constexpr int kBlockFrames = 512;
    static constexpr int kBlocks = 6;

    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Before the game starts: the device opened, the sound and (where the phone vibrates) the
    // vibration installed, the feed attached to the game's frames.
    void Start(hexapp::GameHost& game);
    void SetHidden(bool hidden) { engine_.SetSuspended(hidden); }
    void Vibrate(int milliseconds) override;

    // "running", "suspended", "closed" or "none": the state of the page's audio context.
    static const char* ContextState();

  private:
    hex::AudioEngine engine_{kBlockFrames, kBlocks};
};

}  // namespace hexweb
