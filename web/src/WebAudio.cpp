#include "web/src/WebAudio.h"

#include <emscripten/emscripten.h>

#include "app/GameHost.h"

namespace hexweb {
namespace {

// A phone's browser: the Vibration API and a touch screen (desktop browsers have the API, not
// the motor).
EM_JS(int, hex_can_vibrate, (), {
    return typeof navigator.vibrate === 'function' && navigator.maxTouchPoints > 0 ? 1 : 0;
});

EM_JS(void, hex_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

// The state of the context emscripten's OpenAL made for the game: 0 none, 1 suspended,
// 2 running, 3 closed.
EM_JS(int, hex_audio_context_state, (), {
    if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return 0;
    return ['suspended', 'running', 'closed'].indexOf(AL.currentCtx.audioCtx.state) + 1;
});

}  // namespace

WebAudio::WebAudio() = default;

WebAudio::~WebAudio() {
    if (hex::AudioOut::Installed() == &engine_) hex::AudioOut::Install(nullptr);
    if (hex::Haptics::Installed() == this) hex::Haptics::Install(nullptr);
}

void WebAudio::Start(hexapp::GameHost& game) {
    engine_.Open();
    hex::AudioOut::Install(&engine_);
    if (hex_can_vibrate()) hex::Haptics::Install(this);
    game.SetAfterFrame([this] { engine_.Pump(); });
}

void WebAudio::Vibrate(int milliseconds) {
    hex_vibrate(milliseconds);
}

const char* WebAudio::ContextState() {
    static constexpr const char* kStates[] = {"none", "suspended", "running", "closed"};
    const int state = hex_audio_context_state();
    return state >= 0 && state < 4 ? kStates[state] : "none";
}

}  // namespace hexweb
