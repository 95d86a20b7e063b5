#pragma once
// Three log channels (info, warning, error) with pluggable sinks. A line is formatted only when
// its channel is on and a sink listens, so hot paths may log freely.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hex {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static bool IsOn(LogLevel level);
    static void SetOn(LogLevel level, bool on);

    // Returns an id for RemoveSink. The console sink (stderr) is installed by default.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsole(bool on);

    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Error, format, std::forward<Args>(args)...);
    }

private:
    template <class... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (!IsOn(level)) return;
        fmt::memory_buffer buffer;
        fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
        Write(level, std::string_view(buffer.data(), buffer.size()));
    }
};

// Collects log lines while alive; tests read what was logged through it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
    bool restoreConsole_;
};

}  // namespace hex
