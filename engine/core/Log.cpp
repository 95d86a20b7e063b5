/*
 * Filters log lines by level and passes them to stderr and the registered sinks, all through one
 * shared state. The formatting helpers ask IsOn first, and Write then delivers the finished text.
 * LogCapture is itself such a sink, registered for the lifetime of its object.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace hex {
namespace {

struct LogState {
    bool on[3] = {true, true, true};
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on the first call, so logging also works from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool Log::IsOn(LogLevel level) {
    const LogState& s = State();
    // With the console off and no sinks this is false even for an enabled level, which spares Emit
    // the formatting.
    return s.on[static_cast<int>(level)] && (s.console || !s.sinks.empty());
}

void Log::SetOn(LogLevel level, bool on) { State().on[static_cast<int>(level)] = on; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsole(bool on) { State().console = on; }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.on[static_cast<int>(level)]) return;
    if (s.console) {
        // A string_view need not end in a null byte, so the length is passed too.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

// Remembers whether this capture turned the console off: a nested one finds it already off and
// leaves it so for the outer.
LogCapture::LogCapture(bool silenceConsole) : restoreConsole_(silenceConsole && State().console) {
    if (silenceConsole) Log::SetConsole(false);
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it must go before lines_ does.
    Log::RemoveSink(sinkId_);
    if (restoreConsole_) Log::SetConsole(true);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        if (line.level == level) out.push_back(line.text);
    }
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace hex
