/*
 * Turns each event into a single line of JSON and sends it to the log and, while one is open, to a
 * file. The event methods start from Stamped, add their own fields and pass the text through Line
 * to Emit. A non-null file_ is the one sign that file output works: OpenFile sets it, and
 * CloseFile and Fail clear it. After a failure Emit goes on logging, and SetDirectory is the way
 * to try a file again.
 */
#include "game/Services/AnalyticsFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoreFiles.h"

namespace hexgame::TolvGames {
namespace {

// "2025-01-31T12:00:00.250Z"
std::string UtcTimestamp() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1250 ms since the epoch leaves 250,
    // printed as ".250".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // std::tm counts years from 1900 and months from 0, so January 2025 is held as 125 and 0 and
    // needs both corrections.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

std::string_view StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "unknown";
}

nlohmann::ordered_json Stamped(std::string_view category) {
    // The ordered variant keeps insertion order, so time and category lead every line and the
    // caller's fields follow.
    nlohmann::ordered_json event;
    event["time"] = UtcTimestamp();
    event["category"] = category;
    return event;
}

// Text from outside (level names) may hold anything; invalid UTF-8 is replaced, never thrown.
std::string Line(const nlohmann::ordered_json& event) {
    // An indent of -1 puts the whole object on one line, and a line break inside a name is
    // escaped, so one event can never span two lines.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Whether the file ends in the middle of a line (its writer was killed while writing).
bool EndsTorn(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link counts as not regular and is left
    // unopened. A FIFO is turned away too, as opening one for reading could block. A missing file
    // also gives false.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) return false;
    std::ifstream in(path, std::ios::binary);
    in.seekg(-1, std::ios::end);
    char last = '\n';
    // A failed read counts as not torn. A file ending in "}" without a line break gives true.
    return in.get(last) && last != '\n';
}

}  // namespace

AnalyticsFileSink::~AnalyticsFileSink() {
    CloseFile();
}

void AnalyticsFileSink::SetDirectory(const std::filesystem::path& directory) {
    // The old file is closed before the path changes, so calling this again moves to another
    // folder or retries after a failure.
    CloseFile();
    path_.clear();
    if (directory.empty()) return;
    path_ = directory / kFileName;
    OpenFile();
}

std::filesystem::path AnalyticsFileSink::FilePath() const {
    // file_ decides, not path_, because path_ keeps its value after a failure.
    return file_ ? path_ : std::filesystem::path();
}

void AnalyticsFileSink::DesignEvent(std::string_view eventName) {
    nlohmann::ordered_json event = Stamped("design");
    event["event"] = eventName;
    Emit(Line(event));
}

void AnalyticsFileSink::ProgressionEvent(ProgressionStatus status, std::string_view level,
                                         std::int32_t score) {
    nlohmann::ordered_json event = Stamped("progression");
    event["status"] = StatusName(status);
    event["level"] = level;
    event["score"] = score;
    Emit(Line(event));
}

void AnalyticsFileSink::CustomEvent(std::string_view eventName) {
    nlohmann::ordered_json event = Stamped("custom");
    event["event"] = eventName;
    Emit(Line(event));
}

void AnalyticsFileSink::Emit(const std::string& line) {
    hex::Log::Info("analytics {}", line);
    if (!file_) return;
    // The line break is joined on first so that text and ending go out in one write, and the flush
    // then empties the stdio buffer before the next event.
    const std::string whole = line + '\n';
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() || std::fflush(file_) != 0) {
        Fail("cannot be written");
    }
}

// The data folder and the file are owner-only, made before the store is opened; a link, FIFO
// or device in the file's place is refused rather than followed or waited on.
void AnalyticsFileSink::OpenFile() {
    std::string problem;
    if (!hex::EnsurePrivateDirectory(path_.parent_path(), problem)) {
        Fail("cannot be opened: its folder " + problem);
        return;
    }
    // Taken before anything is appended, while the last byte is still the one the previous writer
    // left.
    const bool torn = EndsTorn(path_);
    const int fd = hex::OpenPrivateFile(path_, O_WRONLY | O_APPEND, problem);
    file_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
    if (!file_) {
        // fdopen takes over the descriptor only when it succeeds; after a failure it is still open
        // and must be closed here.
        if (fd >= 0) ::close(fd);
        Fail("cannot be opened: " + problem);
        return;
    }
    // Ends the unfinished line, so that one stays broken by itself and the next event starts on a
    // line of its own.
    if (torn && (std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)) Fail("cannot be written");
}

void AnalyticsFileSink::CloseFile() {
    if (file_) std::fclose(file_);
    // Cleared so that a second call, such as the destructor's after a failure, does not close the
    // same stream twice.
    file_ = nullptr;
}

// Reported once: the file is dropped until the next SetDirectory.
void AnalyticsFileSink::Fail(std::string_view what) {
    // The error text is taken before CloseFile, because fclose may change errno.
    hex::Log::Error("analytics: {} {} ({}); events go to the log only", path_.string(), what,
                    std::strerror(errno));
    CloseFile();
}

}  // namespace hexgame::TolvGames
