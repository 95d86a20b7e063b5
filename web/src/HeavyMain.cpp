// The heavy scene of the whole-frame benchmarks (bench/support/HeavyScene.h: 40 segments, the
// enemy cap, 30 projectiles, 600 scenery objects, the battle HUD) played and drawn on a page, for
// the browser's frame-rate figure (make web-figures). One game step of 1/60 s per animation frame.
// The page's ?renderScale= sets the scene scale as the device store's setting would ("auto" when
// absent); "full" draws the scene at every device pixel, as pages did before the cap.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "app/driver/StateDump.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "support/HeavyScene.h"
#include "web/src/ConsoleLog.h"
#include "web/src/FrameMeter.h"
#include "web/src/PageSceneScale.h"
#include "web/src/WebCanvas.h"

namespace {

// Frames between restocks of what the battle took (segments, enemies, projectiles).
constexpr long kRestockEvery = 60;

struct HeavyPage {
    hexweb::WebCanvas canvas;
    hex::Renderer renderer;
    std::unique_ptr<hexbench::HeavyGame> heavy;
    hexweb::FrameMeter meter;
    hexweb::PageSceneScale sceneScale;
    double lastStart = -1.0;
};

std::unique_ptr<HeavyPage> page;
std::string exported;

void FollowCanvas() {
    page->canvas.Follow();
    hexweb::FitUiScreen(page->canvas);
}

void Tick(void*) {
    const double start = emscripten_get_now();
    FollowCanvas();
    page->sceneScale.Frame(page->lastStart < 0.0 ? 0.0 : (start - page->lastStart) / 1000.0, page->renderer);
    page->lastStart = start;
    page->heavy->Frame();
    if (page->meter.frames() % kRestockEvery == 0) page->heavy->Restock();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    page->renderer.Render(page->heavy->game().scene(), page->canvas.pixels().x, page->canvas.pixels().y);
    page->meter.Add(start, emscripten_get_now() - start);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hexsnake_dump() {
    exported = page ? hexapp::StateDump::Line(page->heavy->game(), 0) : "null";
    return exported.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* hexsnake_stats() {
    exported = page ? page->meter.Json(page->renderer.stats(), page->canvas.pixels()) : "null";
    return exported.c_str();
}

}  // extern "C"

int main() {
    hexweb::ConsoleLog::Install();
    hex::Log::SetOn(hex::LogLevel::Info, false);
    // The benchmark set-up finds the content under $HEX_SOURCE_DIR/content: the preloaded /content.
    setenv("HEX_SOURCE_DIR", "/", 1);
    page = std::make_unique<HeavyPage>();
    std::string error;
    if (!page->canvas.Open(error) || !page->renderer.Init(error)) {
        hex::Log::Error("the heavy scene cannot be drawn: {}", error);
        page.reset();
        return 1;
    }
    FollowCanvas();
    const std::string asked =
        emscripten_run_script_string("new URLSearchParams(location.search).get('renderScale') || ''");
    page->sceneScale.Use(asked == "full" ? hex::RenderScale::Parse("1") : hex::RenderScale::Parse(asked),
                         asked == "full");
    page->heavy = std::make_unique<hexbench::HeavyGame>();
    if (!page->heavy->ready()) {
        hex::Log::Error("the heavy scene could not be set up");
        page.reset();
        return 1;
    }
    emscripten_set_main_loop_arg(Tick, nullptr, 0, false);
    return 0;
}
