#pragma once
// A hostile-store case: a saved run laid into the data folder, one spoiling write on top of it,
// then the whole game started over it, played briefly (which saves), stopped and judged.
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "HostileGameFixture.h"
#include "StoredRun.h"
#include "game/UI/FirstRunGuide.h"

namespace hexapp::hostile {

// One value as the store keeps it.
using StoredValue = std::variant<std::int32_t, float, std::string>;

inline void WriteValue(hex::KeyValueStore& store, std::string_view key, const StoredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else {
                store.SetString(key, v);
            }
        },
        value);
}

// Whether the key still holds exactly this value, of this kind (floats bit for bit).
inline bool StillHolds(const hex::KeyValueStore& store, std::string_view key, const StoredValue& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return store.GetInt(key, v ^ 1) == v;
            } else if constexpr (std::is_same_v<T, float>) {
                const float other = std::isnan(v) ? 0.0f : -v - 1.0f;
                const float read = store.GetFloat(key, other);
                return std::memcmp(&read, &v, sizeof v) == 0;
            } else {
                return store.GetString(key, v + "?") == v;
            }
        },
        value);
}

inline constexpr int kHugeCount = 1'000'000;

// {"target":[e,e,...]} with a million elements, built once per element.
inline const std::string& HugeList(const std::string& element) {
    static std::map<std::string, std::string> built;
    std::string& text = built[element];
    if (text.empty()) {
        text.reserve(16 + static_cast<std::size_t>(kHugeCount) * (element.size() + 1));
        text = R"({"target":[)";
        for (int i = 0; i < kHugeCount; ++i) {
            if (i > 0) text += ',';
            text += element;
        }
        text += "]}";
    }
    return text;
}

inline std::string Target(const std::string& elements) {
    return R"({"target":[)" + elements + "]}";
}

struct HostileOutcome {
    // A warning or error line must hold this (empty: no line is required).
    std::string reported;
    // These keys must hold these values after the game ran (it does not own them).
    std::vector<std::pair<std::string, StoredValue>> kept;
};

class HostileStoreFixture : public HostileGameFixture {
  protected:
    using Spoil = std::function<void(hex::KeyValueStore&)>;

    void SetUp() override {
        HostileGameFixture::SetUp();
        if (SavedRunFiles().empty()) PlaySavedRun();
    }

    // The saved run in a fresh data folder.
    void LaySavedRun() {
        fs::remove_all(DataDir());
        fs::create_directory(DataDir());
        fs::permissions(DataDir(), fs::perms::owner_all);
        for (const auto& [name, bytes] : SavedRunFiles())
            WriteFile(DataDir() / name, bytes);
    }

    // The saved run, spoilt, then a start, a little play and a stop, judged.
    void RunCase(const Spoil& spoil, const HostileOutcome& outcome) {
        LaySavedRun();
        OpenStore();
        spoil(store);
        log.Clear();
        ASSERT_TRUE(StartGame()) << startError;
        ASSERT_TRUE(ReachStartScreen()) << "the game did not reach its start screen:" << LastLogLines();
        Seconds(0.5f);
        PlayBriefly();
        CloseStore();
        if (!outcome.reported.empty()) {
            EXPECT_TRUE(Reported(outcome.reported)) << "no warning or error names " << outcome.reported;
        }
        hex::KeyValueStore after;
        after.Open(DataDir());
        EXPECT_EQ(StoredRunProblem(after), "") << "the run saved over the spoilt one is not whole";
        for (const auto& [key, value] : outcome.kept)
            EXPECT_TRUE(StillHolds(after, key, value)) << key << " lost a value the game does not own";
        after.Close();
        ExpectNothingWrittenOutsideTheDataFolder();
    }

    // The saved run's lists, to build spoilt variants from.
    template <class T>
    std::vector<T> SavedList(std::string_view key) {
        return StoredList<T>(store, key);
    }

  private:
    static std::map<std::string, std::string>& SavedRunFiles() {
        static std::map<std::string, std::string> files;
        return files;
    }

    // A first start on an empty store (but for the first-run guide, seen), played until the run has a grown
    // body, a path, kills, gold, a placed map and generated cells, then lifted (saved) and closed.
    void PlaySavedRun() {
        OpenStore();
        store.SetInt(std::string(hexgame::FirstRunGuide::kStepKey), 2);  // a player past the guide
        ASSERT_TRUE(StartGame()) << startError;
        ASSERT_TRUE(ReachStartScreen());
        Pointer(GameHost::PointerKind::Down, kMiddle);
        Pointer(GameHost::PointerKind::Move, kMiddle + glm::vec2(300.0f, 0.0f));
        for (int i = 0; i < 4; ++i) {
            Seconds(0.5f);
            EatOneEnemy();
        }
        Pointer(GameHost::PointerKind::Up, kMiddle + glm::vec2(300.0f, 0.0f));
        ASSERT_EQ(store.GetInt("HASLocalData", 0), 1);
        ASSERT_GE(SavedList<std::int32_t>("ExorcismsLVS").size(), 2u);
        ASSERT_GE(SavedList<float>("Inputs_X").size(), 2u);
        ASSERT_GE(SavedList<std::string>("ObjNames").size(), 2u);
        ASSERT_GE(SavedList<std::int32_t>("HasInitLatticeXindex").size(), 2u);
        ASSERT_GT(store.GetInt("HasKill", 0), 0);
        CloseStore();
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(hex::KeyValueStore::kFileName))
                SavedRunFiles()[name] = ReadFile(entry.path());
        }
        fs::remove_all(DataDir());
    }
};

}  // namespace hexapp::hostile
