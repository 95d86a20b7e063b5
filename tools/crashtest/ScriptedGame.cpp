/*
 * Runs a child process with its standard input and output on two pipes. Start forks it, Send
 * writes script lines, and Dump asks for a state line and reads until it comes. Bytes read beyond
 * one line wait in pending_ for the next. Kill returns the object to its unstarted state and has
 * to come before another Start, which overwrites the descriptors.
 */
#include "tools/crashtest/ScriptedGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crashtest {
namespace {

// A scripted step of the journey takes well under a second; a game silent this long is stuck.
constexpr int kReplyTimeoutMs = 60'000;

}  // namespace

ScriptedGame::~ScriptedGame() {
    Kill();
}

bool ScriptedGame::Start(const std::vector<std::string>& command, const std::filesystem::path& log) {
    int in[2];
    int out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    // A true result means only that the fork worked. If execv fails, the child exits and the next
    // Dump meets the end of its output.
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held the child's write end, reading would never report the end of output
    // after the game died.
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    signal(SIGPIPE, SIG_IGN);  // a game that died is reported by the next read, not by a signal
    return pid_ > 0;
}

bool ScriptedGame::Send(std::string_view lines) {
    while (!lines.empty()) {
        // A pipe may accept only part of the text, so the rest is sent in further rounds.
        const ssize_t written = write(toGame_, lines.data(), lines.size());
        if (written <= 0) return false;
        lines.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ScriptedGame::ReadLine(std::string& line) {
    while (true) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        pollfd ready{fromGame_, POLLIN, 0};
        // The time limit applies to each wait for more bytes, not to the whole line.
        if (poll(&ready, 1, kReplyTimeoutMs) <= 0) return false;
        char buffer[65536];
        const ssize_t got = read(fromGame_, buffer, sizeof buffer);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

nlohmann::json ScriptedGame::Dump() {
    if (!Send("dump\n")) return nullptr;
    std::string line;
    while (ReadLine(line)) {
        if (line.starts_with("{\"frame\"")) return nlohmann::json::parse(line, nullptr, false);
    }
    return nullptr;
}

void ScriptedGame::Kill() {
    // The guard matters: kill with pid -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    for (int* fd : {&toGame_, &fromGame_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    pending_.clear();
}

}  // namespace crashtest
