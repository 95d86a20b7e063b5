#include "web/src/WebGame.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include "app/Finger.h"
#include "app/driver/ScriptParser.h"
#include "app/driver/ScriptRunner.h"
#include "app/driver/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Meta/SettingsMgr.h"
#include "game/UI/BattleWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexweb {
namespace {

glm::vec2 At(long x, long y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

WebGame::~WebGame() {
    // Runs before the members are destroyed, so the binding is gone while store_ still exists.
    hexgame::LocalSave::Unbind();
}

bool WebGame::Start(std::string& error) {
    // A page without storage (blocked by the browser) plays on with the store in memory; the
    // store says why.
    store_.Open(kDataDir);
    hexgame::LocalSave::Bind(store_);
    sceneScale_.Use(hex::RenderScale::Read(store_));
    if (!canvas_.Open(error)) return false;
    if (!renderer_.Init(error)) {
        error = "the renderer does not start: " + error;
        return false;
    }
    FollowCanvas();
    audio_.Start(game_);
    if (!game_.Start(error)) return false;
    ListenToThePage();
    const glm::ivec2 pixels = canvas_.pixels();
    hex::Log::Info("canvas {}x{} pixels ({}x{} CSS), WebGL2", pixels.x, pixels.y, canvas_.cssSize().x,
                   canvas_.cssSize().y);
    return true;
}

void WebGame::ListenToThePage() {
    const char* canvas = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(canvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, true, OnTouch);
    emscripten_set_touchend_callback(canvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, true, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, true, OnMouse);
    // A release anywhere ends the drag, also off the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
}

// The UI lays out for the canvas' pixels inside its safe area; pointer positions scale with its
// CSS size.
void WebGame::FollowCanvas() {
    canvas_.Follow();
    FitUiScreen(canvas_);
    input_.SetCanvas(canvas_.pixels(), canvas_.cssSize());
}

void WebGame::Tick() {
    const double now = emscripten_get_now();
    // The player's frame rate: animation frames closer than its period (less a little slack for
    // the display's jitter) are skipped, so 30 takes every other one of a 60 Hz display.
    const double periodMs = 1000.0 / hexgame::SettingsMgr::Instance().FrameRate();
    if (lastTick_ >= 0.0 && now - lastTick_ < periodMs - kFrameSlackMs) return;
    // The scene scale judges frames against 60 a second; at 30 each one is meant to be twice as long.
    const double since = lastTick_ < 0.0 ? 0.0 : (now - lastTick_) / periodMs * (1000.0 / 60.0) / 1000.0;
    const float dt = lastTick_ < 0.0
                         ? kFrameSeconds
                         : std::min(static_cast<float>((now - lastTick_) / 1000.0), kMaxFrameSeconds);
    lastTick_ = now;
    FollowCanvas();
    game_.Frame(dt);
    wakeLock_.Want(hexgame::WindowMgr::Instance().IsOpen<hexgame::BattleWindow>());
    if (canvas_.lost()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneScale_.Frame(since, renderer_);
    renderer_.Render(game_.scene(), canvas_.pixels().x, canvas_.pixels().y);
    meter_.Add(now, emscripten_get_now() - now);
}

void WebGame::Hide() {
    if (input_.Lift()) game_.Frame(kFrameSeconds);
    // The tab may never come back: the run as the player last saw it.
    hexgame::BattleMgr::Instance().SaveGameDataIfStored();
    store_.SaveAll();
    // The next frame after coming back counts from then, not from before the break.
    lastTick_ = -1.0;
}

std::string WebGame::Dump() const {
    return hexapp::StateDump::Line(game_, errors_.count());
}

std::string WebGame::Stats() const {
    return meter_.Json(renderer_.stats(), canvas_.pixels());
}

std::string WebGame::Command(std::string_view line) {
    using Kind = hexapp::ScriptCommand::Kind;
    if (!driverAllowed_) return "the driver is off on this page (open it with ?driver)";
    const hexapp::ScriptParser::Result parsed = hexapp::ScriptParser::Parse(line, 1);
    if (!parsed.ok()) return parsed.reason;
    if (!parsed.command) return "";
    switch (parsed.command->kind) {
        case Kind::Frames:
        case Kind::Seconds:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Quit:
        case Kind::Exit:
            return "the browser runs frames and the finger itself";
        default:
            break;
    }
    hexapp::Finger finger(game_);
    std::ostringstream out;
    hexapp::ScriptRunner runner(game_, finger, store_, out, kFrameSeconds, errors_);
    std::string why;
    return runner.Execute(*parsed.command, why) ? "" : why;
}

// Mapped as the canvas painter draws: the whole UI canvas spread over the drawing buffer, then
// the buffer over the canvas' CSS box. A UI that is not laid out for the buffer's shape shows
// here as a stretched rect, as it does on the glass.
std::string WebGame::UiRect(std::string_view path) const {
    const hex::GameObject* object = hexapp::Finger::FindUi(path);
    hex::RectTransform* rect =
        object && object->activeInHierarchy() ? hex::RectTransform::Of(*object) : nullptr;
    if (!rect) return "null";
    const hex::UiRect units = rect->CanvasRect();
    const glm::vec2 css = canvas_.cssSize();
    const glm::vec2 perUnit = css / hex::UiScreen::CanvasSize();
    const float top = hex::UiScreen::CanvasSize().y - units.y - units.height;
    return fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", units.x * perUnit.x, top * perUnit.y,
                       units.width * perUnit.x, units.height * perUnit.y);
}

EM_BOOL WebGame::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    PointerInput& input = static_cast<WebGame*>(self)->input_;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not change. Without this check, lifting a second
        // finger would also end the press of the first one, whose id matches.
        if (!touch.isChanged) continue;
        const glm::vec2 at = At(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.TouchStart(touch.identifier, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.TouchMove(touch.identifier, at);
                break;
            default:  // end and cancel
                input.TouchEnd(touch.identifier, at);
                break;
        }
    }
    // Handled: the page neither scrolls, zooms nor makes mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL WebGame::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    PointerInput& input = static_cast<WebGame*>(self)->input_;
    const glm::vec2 at = At(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Other buttons are left to the browser, and so keep their usual behaviour, such as
            // the context menu.
            if (event->button != 0) return EM_FALSE;
            input.MouseDown(at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.MouseMove(at);
            return EM_FALSE;
        default:
            // This listener sits on the window, so the event's position is not measured from the
            // canvas; MouseUp therefore takes none.
            if (event->button == 0) input.MouseUp();
            return EM_FALSE;
    }
}

EM_BOOL WebGame::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebGame*>(self)->audio_.SetHidden(event->hidden);
    if (event->hidden) static_cast<WebGame*>(self)->Hide();
    return EM_FALSE;
}

}  // namespace hexweb
