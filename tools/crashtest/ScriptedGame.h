#pragma once
// A headless game driven line by line through its script on a pipe (`--script -`), so a test can
// stop it at an exact moment of play, read its state and kill it there.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace crashtest {

class ScriptedGame {
  public:
    ScriptedGame() = default;
    ~ScriptedGame();
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    // Starts the game on the data folder; its log goes to `log`.
    bool Start(const std::vector<std::string>& command, const std::filesystem::path& log);
    // Script lines, each ended by a newline.
    bool Send(std::string_view lines);
    // The state dump after every line sent so far has run; a null json when the game is gone or
    // silent for a long time.
    nlohmann::json Dump();
    // SIGKILL, and the process reaped.
    void Kill();

  private:
    bool ReadLine(std::string& line);

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string pending_;
};

}  // namespace crashtest
