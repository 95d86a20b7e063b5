#pragma once
// A program the test runs beside itself, with extra environment variables and its output in
// files, waited for with a time limit (a hung program is killed and reported, never waited on
// for ever).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace hexapp::windowtest {

class ChildProcess {
  public:
    static constexpr int kTimedOut = -1;

    ChildProcess() = default;
    // Kills the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts args[0] (a path) with args; standard output and error go to the files.
    bool Start(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env, const std::filesystem::path& out,
               const std::filesystem::path& err, std::string& error);
    // The exit code, or kTimedOut after killing it, or 128 + the signal that ended it.
    int Wait(double seconds);

  private:
    pid_t pid_ = -1;
};

}  // namespace hexapp::windowtest
