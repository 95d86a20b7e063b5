#pragma once
// Carries out driver scripts on a running game: frames, pointer events, button clicks, the local
// advertisement provider, debug shortcuts that go through the game's own operations, and state
// and store dumps to the output stream. A line that cannot be carried out stops the script with
// "line N: <line>: <why>".
//
// `quit` ends the process at once, as a killed app would (no shutdown step, the store is not
// closed): only the output stream is flushed first, so the lines printed before it are not lost.
// The way out is std::_Exit unless a test puts another in its place.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/driver/ScriptCommand.h"

namespace hex {
class KeyValueStore;
}  // namespace hex

namespace hexapp {

class ErrorCounter;
class Finger;
class GameHost;

class ScriptRunner {
  public:
    using ExitFunction = std::function<void(int code)>;

    // dt is the length of every frame the script advances.
    ScriptRunner(GameHost& game, Finger& finger, const hex::KeyValueStore& store, std::ostream& out, float dt,
                 const ErrorCounter& errors);

    // Every line of the script in turn. 0 when all went through or at `exit` (or after `quit`
    // when the exit function returns); 1 at the first line that is wrong or cannot be carried
    // out, after writing "line N: <line>: <why>" to diagnostics.
    int Run(std::istream& script, std::ostream& diagnostics);

    // One command; false with the reason when it cannot be carried out now.
    bool Execute(const ScriptCommand& command, std::string& why);

    // Whether `quit` or `exit` has run: the script ends there.
    bool finished() const { return finished_; }
    void SetExit(ExitFunction exit) { exit_ = std::move(exit); }

    // The number of frames that `seconds` advances: the whole frames that cover the time.
    static long FramesFor(float seconds, float dt);

  private:
    void Frames(long count);
    bool Pointer(const ScriptCommand& command, std::string& why);
    bool Ad(const ScriptCommand& command, std::string& why);
    bool Spawn(const ScriptCommand& command, std::string& why);
    bool Eat(std::string& why);
    bool Hit(const ScriptCommand& command, std::string& why);
    void Quit();

    GameHost& game_;
    Finger& finger_;
    const hex::KeyValueStore& store_;
    std::ostream& out_;
    float dt_;
    const ErrorCounter& errors_;
    ExitFunction exit_;
    bool finished_ = false;
};

}  // namespace hexapp
