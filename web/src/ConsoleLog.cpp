#include "web/src/ConsoleLog.h"

#include <emscripten/emscripten.h>

#include <string_view>

#include "engine/core/Log.h"

// The body is JavaScript, which clang-format would take apart.
// clang-format off
EM_JS(void, hexweb_console_line, (int level, const char* text, int length), {
    const line = UTF8ToString(text, length);
    if (level === 2) {
        console.error(line);
    } else if (level === 1) {
        console.warn(line);
    } else {
        console.log(line);
    }
});
// clang-format on

namespace hexweb {

void ConsoleLog::Install() {
    hex::Log::SetConsole(false);
    hex::Log::AddSink([](hex::LogLevel level, std::string_view text) {
        hexweb_console_line(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
    });
}

}  // namespace hexweb
