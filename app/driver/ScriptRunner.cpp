/*
 * Runs a driver script against a live game, one line at a time. Each line is parsed and executed
 * before the next is read, so a program feeding the script through a pipe can wait for a dump
 * before it sends more. Game time advances only in the commands for frames and seconds; the others
 * act at once on the finger, the advertisements or the game's managers, and effects that need a
 * frame wait for the next such command. The first failure ends the run with its line number and
 * reason.
 */
#include "app/driver/ScriptRunner.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Finger.h"
#include "app/GameHost.h"
#include "app/driver/DebugShot.h"
#include "app/driver/ErrorCounter.h"
#include "app/driver/ScriptParser.h"
#include "app/driver/StateDump.h"
#include "app/driver/StoreDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Cards/CardMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Enemies/EnemyUnit.h"
#include "game/Framework/Send.h"
#include "game/Services/LocalAdProvider.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"

namespace hexapp {
namespace {

using Kind = ScriptCommand::Kind;
using hexgame::TolvGames::LocalAdProvider;

// Text from the script as it is echoed in a message: control characters would garble a terminal.
std::string Printable(std::string_view line) {
    std::string text(line);
    // The echo is followed by more text on the same line, where a carriage return would move the
    // cursor back.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    for (char& c : text) {
        // As a signed char, the bytes of UTF-8 text from 0x80 up would be negative, fall below
        // 0x20 and be replaced.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) c = '?';
    }
    return text;
}

hex::Transform* Head(std::string& why) {
    hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead();
    if (!head) why = "there is no snake";
    return head;
}

}  // namespace

// The references are kept, so the game, finger, store, stream and counter must outlive the runner.
// The default exit ends the process through _Exit, which runs no destructors or exit handlers and
// flushes no streams.
ScriptRunner::ScriptRunner(GameHost& game, Finger& finger, const hex::KeyValueStore& store, std::ostream& out,
                           float dt, const ErrorCounter& errors)
    : game_(game), finger_(finger), store_(store), out_(out), dt_(dt), errors_(errors), exit_([](int code) {
          std::_Exit(code);
      }) {}

long ScriptRunner::FramesFor(float seconds, float dt) {
    const double frames = static_cast<double>(seconds) / static_cast<double>(dt);
    // A time that is a whole number of frames but for the float's rounding takes just those.
    const double nearest = std::round(frames);
    return static_cast<long>(std::abs(frames - nearest) < 1e-4 ? nearest : std::ceil(frames));
}

// Returns 0 at the end of the input or after a command that finishes the run, and 1 at the first
// failed line; the lines after it are not read.
int ScriptRunner::Run(std::istream& script, std::ostream& diagnostics) {
    std::string line;
    for (std::int64_t number = 1; !finished_ && std::getline(script, line); ++number) {
        const ScriptParser::Result parsed = ScriptParser::Parse(line, number);
        std::string why = parsed.reason;
        // A blank or comment line is fine but has no command, so nothing runs. A command that
        // fails without giving a reason gets "failed", because the test below recognises a failure
        // only by a reason being there.
        if (parsed.ok() && parsed.command && !Execute(*parsed.command, why) && why.empty()) why = "failed";
        if (!why.empty()) {
            diagnostics << "line " << number << ": " << Printable(line) << ": " << Printable(why)
                        << std::endl;
            return 1;
        }
    }
    return 0;
}

// An exception from the game becomes an ordinary failure with its text, so the script's line
// number is still reported.
bool ScriptRunner::Execute(const ScriptCommand& command, std::string& why) {
    try {
        switch (command.kind) {
            case Kind::Frames:
                Frames(command.count);
                return true;
            case Kind::Seconds:
                Frames(FramesFor(command.seconds, dt_));
                return true;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                return Pointer(command, why);
            case Kind::Click:
                return finger_.Click(command.path, why);
            case Kind::AdRewarded:
            case Kind::AdInterstitial:
            case Kind::AdFinish:
            case Kind::AdClose:
            case Kind::AdFail:
                return Ad(command, why);
            case Kind::DebugSpawn:
                return Spawn(command, why);
            case Kind::DebugEat:
                return Eat(why);
            case Kind::DebugHitHead:
            case Kind::DebugHitSegment:
                return Hit(command, why);
            case Kind::DebugGold:
                hexgame::CurrencyMgr::Instance().SetGold(command.amount);
                return true;
            case Kind::DebugEnergy:
                hexgame::CardMgr::Instance().SetEnergy(command.amount);
                return true;
            case Kind::DebugShoot:
                return DebugShot::Fire(DebugShot::Parse(command.path), why);
            case Kind::Dump:
                // Flushed: a driver on the other end of a pipe waits for each line.
                out_ << StateDump::Line(game_, errors_.count()) << std::endl;
                return true;
            case Kind::Store:
                out_ << StoreDump::Line(store_) << std::endl;
                return true;
            case Kind::Quit:
                Quit();
                return true;
            case Kind::Exit:
                finished_ = true;
                return true;
        }
    } catch (const std::exception& failure) {
        why = std::string("the game failed: ") + failure.what();
        return false;
    }
    why = "unknown command";
    return false;
}

void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count; ++i)
        game_.Frame(dt_);
}

bool ScriptRunner::Pointer(const ScriptCommand& command, std::string& why) {
    const bool down = command.kind == Kind::Down;
    // One comparison covers both mistakes: a press needs the finger up, while a move or a release
    // needs it down.
    if (down == finger_.IsDown()) {
        why = down ? "the finger is down already" : "the finger is not down";
        return false;
    }
    if (command.kind == Kind::Up) {
        finger_.Up();
    } else if (down) {
        finger_.Down({command.x, command.y});
    } else {
        finger_.Move({command.x, command.y});
    }
    return true;
}

bool ScriptRunner::Ad(const ScriptCommand& command, std::string& why) {
    LocalAdProvider* ads = hexgame::SDKBundle::LocalProvider();
    if (!ads) {
        why = "the local advertisement provider is not running";
        return false;
    }
    // Whether an advertisement is loaded can be switched at any time, so these two return before
    // the check that one is showing. Finishing, closing and failing act on the one on screen and
    // need that check.
    if (command.kind == Kind::AdRewarded) {
        ads->SetRewardedLoaded(command.on);
        return true;
    }
    if (command.kind == Kind::AdInterstitial) {
        ads->SetInterstitialLoaded(command.on);
        return true;
    }
    if (ads->Showing() == LocalAdProvider::AdKind::None) {
        why = "no advertisement is on screen";
        return false;
    }
    if (command.kind == Kind::AdFinish) ads->Finish();
    if (command.kind == Kind::AdClose) ads->Close();
    if (command.kind == Kind::AdFail) ads->Fail();
    return true;
}

bool ScriptRunner::Spawn(const ScriptCommand& command, std::string& why) {
    const hex::Transform* head = Head(why);
    if (!head) return false;
    auto& enemies = hexgame::EnemyMgr::Instance();
    // The size of the list is compared before and after, as that is how a spawn that made nothing
    // is noticed.
    const std::size_t before = enemies.Enemys.size();
    // The command's y is the offset along world z; the height stays that of the head.
    const glm::vec3 at = head->position() + glm::vec3(command.x, 0.0f, command.y);
    enemies.CreatEnemyInpos(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (enemies.Enemys.size() > before) return true;
    why = "the game made no enemy there";
    return false;
}

// The nearest enemy (the first of equals, in the order they came) is put on the head; the head's
// trigger eats it in the next physics step the script runs.
bool ScriptRunner::Eat(std::string& why) {
    const hex::Transform* head = Head(why);
    if (!head) return false;
    const glm::vec3 target = head->position();
    hex::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [id, enemy] : hexgame::EnemyMgr::Instance().Enemys) {
        // Entries without an enemy or whose unit is gone are passed over, so a list holding only
        // such entries ends in the message below.
        hex::GameObject* unit = enemy ? enemy->unit.Get() : nullptr;
        if (!unit) continue;
        const float distance = glm::distance(unit->transform().position(), target);
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    if (!nearest) {
        why = "there is no enemy to eat";
        return false;
    }
    nearest->transform().SetPosition(target);
    return true;
}

bool ScriptRunner::Hit(const ScriptCommand& command, std::string& why) {
    auto& snake = hexgame::PlayerMgr::Instance();
    hex::Transform* part = nullptr;
    if (command.kind == Kind::DebugHitHead) {
        part = Head(why);
    } else if (command.count < static_cast<long>(snake.Exorcisms.size())) {
        part = snake.Exorcisms[static_cast<std::size_t>(command.count)]->Trans.Get();
        if (!part) why = "segment " + std::to_string(command.count) + " has no object";
    } else {
        why = "there is no segment " + std::to_string(command.count) + " (the snake has " +
              std::to_string(snake.Exorcisms.size()) + ")";
    }
    if (!part) return false;
    // The damage goes out as a message naming the part that was hit, so its effect is up to
    // whoever receives it.
    hexgame::Send::Post(hexgame::msg::BeAttack{part, command.amount});
    return true;
}

// The flush must come before the exit, since _Exit would drop output still in the buffer. Because
// finished_ is set first, Run also stops if exit_ returns. The exit command only sets that flag
// and lets Run return normally.
void ScriptRunner::Quit() {
    finished_ = true;
    out_.flush();
    exit_(0);
}

}  // namespace hexapp
