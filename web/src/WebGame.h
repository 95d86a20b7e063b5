#pragma once
// The game in a browser tab: the device store in local storage, the canvas with its WebGL2
// context, the renderer and one game host, stepped once per animation frame by the browser.
// Touches and the mouse reach the game through PointerInput. When the tab goes out of sight
// (the phone switches apps without a finger being lifted) a finger still down is lifted and
// the game runs the frame that hears it: the battle pauses and stores the run at once, as a
// lifted finger does, because the browser stops animation frames for a hidden tab.
#include <string>
#include <string_view>

#include <emscripten/html5.h>

#include "app/GameHost.h"
#include "app/driver/ErrorCounter.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "web/src/FrameMeter.h"
#include "web/src/PageSceneScale.h"
#include "web/src/PointerInput.h"
#include "web/src/WebAudio.h"
#include "web/src/ScreenWakeLock.h"
#include "web/src/WebCanvas.h"

namespace hexweb {

class WebGame {
  public:
    static constexpr float kMaxFrameSeconds = 0.1f;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr double kFrameSlackMs = 4.0;
    // Names the store in local storage; the page has no files of its own to keep.
    static constexpr const char* kDataDir = "/hexsnake";

    WebGame() = default;
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the store, the canvas, the renderer and the game; false with the reason otherwise.
    bool Start(std::string& error);
    // One animation frame: the canvas size followed, one frame of the time that passed, drawn.
    void Tick();
    // The tab went out of sight.
    void Hide();

    // The state dump of the app's driver, one line of JSON.
    std::string Dump() const;
    // The frame rate and drawing figures as JSON (FrameMeter::Json).
    std::string Stats() const;
    // Carries out one line of the scripted driver's debug, click and ad commands (tests and tools
    // reach a card choice or the shop this way); "" when done, else the reason. The browser
    // drives frames and the finger itself, so those commands are refused. Only on a page opened
    // with the driver on (WebMain: ?driver in the address).
    std::string Command(std::string_view line);
    void AllowDriver() { driverAllowed_ = true; }
    // {"x", "y", "width", "height"} of a shown UI object in the page's CSS pixels from the
    // canvas' top-left corner, or "null".
    std::string UiRect(std::string_view path) const;

  private:
    void ListenToThePage();
    void FollowCanvas();
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    hexapp::ErrorCounter errors_;
    hex::KeyValueStore store_;
    WebCanvas canvas_;
    hex::Renderer renderer_;
    hexapp::GameHost game_;
    WebAudio audio_;
    PointerInput input_{game_};
    FrameMeter meter_;
    PageSceneScale sceneScale_;
    // Held while the battle screen is shown.
    ScreenWakeLock wakeLock_;
    double lastTick_ = -1.0;
    bool driverAllowed_ = false;
};

}  // namespace hexweb
