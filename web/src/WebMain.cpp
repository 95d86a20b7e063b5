// hexsnake in a browser: the game started on the page's canvas and stepped by the browser's
// animation frames. The page reads the game through the exported functions below.
#include <emscripten/emscripten.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resource/EngineComponents.h"
#include "game/GameComponents.h"
#include "web/src/ConsoleLog.h"
#include "web/src/WebGame.h"

namespace {

// Lives for the page: the main loop outlives main().
std::unique_ptr<hexweb::WebGame> game;
std::string exported;

void Tick(void*) {
    game->Tick();
}

}  // namespace

extern "C" {

// The app driver's state dump as one line of JSON (UTF-8, valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* hexsnake_dump() {
    exported = game ? game->Dump() : "null";
    return exported.c_str();
}

// The state of the page's audio context: "running" once the first touch has let it start.
EMSCRIPTEN_KEEPALIVE const char* hexsnake_audio() {
    return hexweb::WebAudio::ContextState();
}

// Frame rate and drawing figures as JSON (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* hexsnake_stats() {
    exported = game ? game->Stats() : "null";
    return exported.c_str();
}

// One line of the scripted driver (WebGame::Command): "" when done, else the reason.
EMSCRIPTEN_KEEPALIVE const char* hexsnake_command(const char* line) {
    exported = game && line ? game->Command(line) : "no game";
    return exported.c_str();
}

// The page rect of a shown UI object (a path under the layer canvases) in CSS pixels, as JSON;
// "null" when it is missing or hidden (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* hexsnake_ui_rect(const char* path) {
    exported = game && path ? game->UiRect(path) : "null";
    return exported.c_str();
}

}  // extern "C"

// argv: "--log info" (the page's address has ?log) keeps the info lines, as the desktop's option
// does; warnings and errors always show. "--driver" (?driver) lets the page run driver commands.
int main(int argc, char** argv) {
    hexweb::ConsoleLog::Install();
    bool infoLines = false, driver = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--log" && i + 1 < argc && std::string_view(argv[i + 1]) == "info") infoLines = true;
        if (arg == "--driver") driver = true;
    }
    if (!infoLines) hex::Log::SetOn(hex::LogLevel::Info, false);
    hex::Random::Seed(std::random_device{}());
    hex::RegisterEngineComponents();
    hexgame::RegisterGameComponents();
    game = std::make_unique<hexweb::WebGame>();
    if (driver) game->AllowDriver();
    std::string error;
    if (!game->Start(error)) {
        hex::Log::Error("hexsnake cannot start: {}", error);
        game.reset();
        return 1;
    }
    emscripten_set_main_loop_arg(Tick, nullptr, 0, false);
    return 0;
}
