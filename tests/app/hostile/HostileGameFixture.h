#pragma once
// The whole game started, as the executable starts it, over whatever its data and content folders
// hold. Everything lives under one private root: the data folder, the content folder when a test
// brings its own, and decoys for every other place a stray write could land (the working folder,
// HOME, XDG_DATA_HOME, TMPDIR), which are pointed there for the test and must stay empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../../engine/store/StoreTestSupport.h"
#include "../../game/Battle/BattleSingletons.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/resource/EngineComponents.h"
#include "engine/resource/Resources.h"
#include "engine/store/JsonList.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Sprites.h"
#include "engine/visual/Materials.h"
#include "game/Battle/BattleMgr.h"
#include "game/Enemies/EnemyMgr.h"
#include "game/Framework/GameStateMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/Send.h"
#include "game/GameComponents.h"
#include "game/Services/AnalyticsFileSink.h"
#include "game/Services/SDKBundle.h"
#include "game/Snake/PlayerMgr.h"
#include "support/TestPaths.h"

namespace hexapp::hostile {
namespace fs = std::filesystem;

using storetest::ReadFile;
using storetest::WriteFile;

// Seeded, so a failing case can be replayed.
inline std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

// Every file and folder below dir, as paths relative to it.
inline std::vector<std::string> EntriesBelow(const fs::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        found.push_back(fs::relative(it->path(), dir).string());
    return found;
}

class HostileGameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFinger = 1;
    static constexpr glm::vec2 kMiddle{540.0f, 900.0f};
    // The opening of a first start ends on the start screen well within this.
    static constexpr int kFramesToStartScreen = 1200;

    void SetUp() override {
        hex::RegisterEngineComponents();
        hexgame::RegisterGameComponents();
        UseContent(hextest::SourceDir() / "content");
        hex::Time::SetTimeScale(1.0f);
        hex::Random::Seed(7);
        for (const char* decoy : {"cwd", "home", "xdg", "tmp"})
            fs::create_directory(root_.Path() / decoy);
        savedCwd_ = fs::current_path();
        fs::current_path(root_.Path() / "cwd");
        Redirect("HOME", root_.Path() / "home");
        Redirect("XDG_DATA_HOME", root_.Path() / "xdg");
        Redirect("TMPDIR", root_.Path() / "tmp");
    }

    void TearDown() override {
        StopGame();
        UseContent("content");
        hex::Time::SetTimeScale(1.0f);
        fs::current_path(savedCwd_);
        for (const auto& [name, value] : savedEnv_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    fs::path Root() const { return root_.Path(); }
    fs::path DataDir() const { return root_.Path() / "data"; }

    // Later starts read this content folder; nothing read from an earlier one is kept (the
    // tables are read once per process by the game, so their records are dropped here).
    void UseContent(const fs::path& dir) {
        hex::Resources::ClearCache();
        hex::Materials::ClearCache();
        hex::Sprites::Clear();
        hexgame::RefCard::cacheMap.Clear();
        hexgame::RefEnemy::cacheMap.Clear();
        hexgame::RefSnake::cacheMap.Clear();
        hex::Resources::SetContentRoot(dir);
    }

    // The shipped content copied under the root, for a test to damage.
    fs::path CopyOfShippedContent() {
        const fs::path copy = root_.Path() / "content";
        fs::remove_all(copy);
        fs::copy(hextest::SourceDir() / "content", copy, fs::copy_options::recursive);
        return copy;
    }

    // As the executable: the analytics file goes to the data folder, the store opens there
    // (moving a bad file aside, or falling back to memory) and is bound.
    void OpenStore() {
        hexgame::SDKBundle::FileSink().SetDirectory(DataDir());
        store.Open(DataDir());
        hexgame::LocalSave::Bind(store);
    }

    void CloseStore() {
        StopGame();
        hexgame::LocalSave::Unbind();
        store.Close();
    }

    // A start of the program over the bound store; false (with `startError`) when the host
    // refuses to start.
    bool StartGame() {
        StopGame();
        game = std::make_unique<GameHost>();
        if (!game->Start(startError)) {
            game.reset();
            return false;
        }
        return true;
    }

    // As the end of the process: a window still open when its scene goes holds bus handlers that
    // a new process would not have, so the bus starts empty too.
    void StopGame() {
        game.reset();
        hexgame::battletest::FreshBattleSingletons();
        hexgame::SDKBundle::Reset();
        hexgame::Send::Instance() = hexgame::Send();
    }

    void Frames(int count) {
        for (int i = 0; i < count && game; ++i)
            game->Frame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }

    static hexgame::GameState State() { return hexgame::GameStateMgr::Instance().CurState(); }
    static hexgame::BattleState Battle() { return hexgame::BattleMgr::Instance().State(); }

    // A resumed run is on the start screen at once; a first start after its opening.
    bool ReachStartScreen() {
        for (int i = 0; i < kFramesToStartScreen && State() != hexgame::GameState::Main; ++i)
            Frames(1);
        return State() == hexgame::GameState::Main;
    }

    void Pointer(GameHost::PointerKind kind, glm::vec2 at) {
        game->Pointer(kind, kFinger, at);
        Frames(1);
    }

    // What a player does first: touch, steer, eat an enemy put on the head, lift (which pauses and
    // saves the run). A snake that dies on the way ends in the defeat instead.
    void PlayBriefly() {
        Pointer(GameHost::PointerKind::Down, kMiddle);
        EXPECT_TRUE(Battle() == hexgame::BattleState::Game || Battle() == hexgame::BattleState::GameOver)
            << "a touch on the start screen starts the battle";
        Pointer(GameHost::PointerKind::Move, kMiddle + glm::vec2(250.0f, 100.0f));
        const glm::vec3 before = HeadPosition();
        Seconds(1.0f);
        if (Battle() == hexgame::BattleState::Game) {
            EXPECT_GT(glm::distance(HeadPosition(), before), 0.5f) << "the snake does not move";
        }
        EatOneEnemy();
        Seconds(1.0f);
        Pointer(GameHost::PointerKind::Up, kMiddle + glm::vec2(250.0f, 100.0f));
        if (Battle() != hexgame::BattleState::GameOver) {
            EXPECT_EQ(Battle(), hexgame::BattleState::Pause) << "lifting the finger pauses";
            EXPECT_EQ(store.GetInt("HASLocalData", 0), 1) << "lifting the finger saves the run";
        }
        Seconds(0.5f);
    }

    static glm::vec3 HeadPosition() {
        const hex::Transform* head = hexgame::PlayerMgr::Instance().SnakeHead();
        return head != nullptr ? head->position() : glm::vec3(0.0f);
    }

    void EatOneEnemy() {
        hexgame::PlayerMgr& snake = hexgame::PlayerMgr::Instance();
        if (snake.SnakeHead() == nullptr || Battle() != hexgame::BattleState::Game) return;
        hexgame::EnemyMgr::Instance().CreatEnemyInpos(snake.SnakeHead()->position(),
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Frames(10);
    }

    // The last log lines, to show where a start got stuck.
    std::string LastLogLines(std::size_t count = 12) const {
        const auto& lines = log.Lines();
        std::string text;
        for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            text += "\n  " + lines[i].text;
        return text;
    }

    // Whether a warning or error line holds the fragment.
    bool Reported(std::string_view fragment) const {
        return log.Contains(hex::LogLevel::Warning, fragment) || log.Contains(hex::LogLevel::Error, fragment);
    }

    // The decoys are empty and the root holds nothing but them, the data folder and the content
    // copy; the data folder holds only the store's files and the analytics file.
    void ExpectNothingWrittenOutsideTheDataFolder() const {
        for (const auto& entry : fs::directory_iterator(root_.Path())) {
            const std::string name = entry.path().filename().string();
            const bool known = name == "data" || name == "content" || name == "cwd" || name == "home" ||
                               name == "xdg" || name == "tmp";
            EXPECT_TRUE(known) << "written outside the data folder: " << entry.path();
        }
        for (const char* decoy : {"cwd", "home", "xdg", "tmp"}) {
            for (const std::string& stray : EntriesBelow(root_.Path() / decoy))
                ADD_FAILURE() << "written outside the data folder: " << decoy << "/" << stray;
        }
        for (const std::string& name : EntriesBelow(DataDir())) {
            const bool storeFile = name.starts_with(hex::KeyValueStore::kFileName);
            const bool analytics = name == hexgame::TolvGames::AnalyticsFileSink::kFileName;
            EXPECT_TRUE(storeFile || analytics) << "unexpected file in the data folder: " << name;
        }
    }

    hex::LogCapture log;
    hex::KeyValueStore store;
    std::unique_ptr<GameHost> game;
    std::string startError;

  private:
    void Redirect(const char* name, const fs::path& to) {
        const char* old = std::getenv(name);
        savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, to.c_str(), 1);
    }

    hextest::TempDir root_;
    fs::path savedCwd_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

}  // namespace hexapp::hostile
