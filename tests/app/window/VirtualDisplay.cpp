/*
 * Runs an Xvfb found on the PATH and learns its display number through a pipe. The forked server
 * inherits the write end, and Start reads the other end up to the newline to build the name. The
 * destructor ends the server and reaps it.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace hexapp::windowtest {

namespace {

// Returns the first executable match in PATH order, or an empty string when no folder has one.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

}  // namespace

bool VirtualDisplay::Available() {
    return !FindOnPath("Xvfb").empty();
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    // Unlike SIGKILL, SIGTERM lets the server remove its lock file and socket before it exits.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// Xvfb writes the display number it took to -displayfd once it accepts connections.
bool VirtualDisplay::Start(std::string& error) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        error = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own copy of the write end: read then reports end of file as soon as
    // a server that failed to start exits, instead of poll waiting out its 20 s.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error = "Xvfb does not start";
        return false;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // The time limit starts again for each byte. The bytes '9', '9' and a newline give the name
    // ":99".
    while (poll(&wait, 1, 20'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb gave no display number within 20 s";
        return false;
    }
    name_ = ":" + number;
    return true;
}

}  // namespace hexapp::windowtest
