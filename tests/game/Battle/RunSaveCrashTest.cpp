// A run save cut short by the end of the process leaves the previous complete run. The game runs
// in a child process that saves run A, plays on to run B and is killed (SIGKILL: no destructor,
// close or flush runs) right after the N-th row that B's save writes; the parent then reads the
// store file directly and finds exactly what A's save left, for N from the first write to the
// last, and the game loads run A from it.
//
// The kill hook is SQLite's own: an automatic extension puts a statement-end trace on every
// connection the child opens, and the trace counts the statements that write a row.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace hexgame::battletest {
namespace {

// ---- The kill hook (armed only in children) ---------------------------------------------------

int rowWritesSeen = 0;
bool countingRowWrites = false;
int killAtRowWrite = 0;  // 0: count only

int OnStatementEnd(unsigned type, void* /*context*/, void* statement, void* /*elapsed*/) {
    if (type != SQLITE_TRACE_PROFILE || !countingRowWrites) return 0;
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (sqlite3_stmt_readonly(stmt) || std::strncmp(sqlite3_sql(stmt), "INSERT", 6) != 0) return 0;
    if (++rowWritesSeen == killAtRowWrite) ::raise(SIGKILL);
    return 0;
}

int TraceEveryConnection(sqlite3* db, const char** /*error*/, const sqlite3_api_routines* /*api*/) {
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &OnStatementEnd, nullptr);
    return SQLITE_OK;
}

void InstallKillHook() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&TraceEveryConnection));
}

void ArmKillHook(int atWrite) {
    rowWritesSeen = 0;
    killAtRowWrite = atWrite;
    countingRowWrites = true;
}

// ---- Reading the store file as it is on the device --------------------------------------------

// Every row of the store, "key kind value", in key order.
std::vector<std::string> DumpStore(const std::filesystem::path& dir) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    const std::string file = (dir / hex::KeyValueStore::kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries ORDER BY key", -1, &stmt, nullptr);
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        row += " " + std::to_string(sqlite3_column_int(stmt, 1)) + " ";
        if (const unsigned char* value = sqlite3_column_text(stmt, 2))
            row += reinterpret_cast<const char*>(value);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::set<std::string> KeysThatDiffer(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> onlyOne;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyOne));
    std::set<std::string> keys;
    for (const std::string& row : onlyOne)
        keys.insert(row.substr(0, row.find(' ')));
    return keys;
}

// ---- The child ------------------------------------------------------------------------------

struct ChildEnd {
    bool killed = false;
    int exitCode = -1;
};

ChildEnd RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());  // no destructor or close runs in the child
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class RunSaveCrashTest : public BattleFixture {
  protected:
    enum class Then { Stop, SaveB };

    // In the child: the game on a store in dir, run A played and saved; then, if asked, run B
    // played and saved with the hook armed at atWrite. Returns the row writes B's save made.
    int PlayInChild(const std::filesystem::path& dir, Then then, int atWrite) {
        InstallKillHook();
        hex::KeyValueStore device;
        device.Open(dir);
        LocalSave::Bind(device);
        StartUp();
        PlayRunA();
        battle().SaveGameData();
        if (then == Then::Stop) return 0;
        PlayRunB();
        ArmKillHook(atWrite);
        battle().SaveGameData();
        return rowWritesSeen;
    }

    // Run A and B differ in every part the save writes apart from the counters, which are stored
    // whenever they change and so are not the save's to keep consistent.
    void PlayRunA() {
        SetBody({3, 2, 1});
        CurrencyMgr::Instance().SetGold(111);
        battle().GameLVIndex = 1;
        battle().HasKill = 5;
        battle().StartBattle();
        RunSeconds(2.0f);
        battle().PauseGame();
    }
    void PlayRunB() {
        SetBody({5, 4, 4, 2, 1, 1});
        snake().SetSpeed(5.0f);
        PlayerViewMgr::Instance().ChangeHat(4);
        battle().GameLVIndex = 3;
        battle().HasKill = 61;
        battle().StartBattle();
        PlayerInput::Instance().ForceSetInput({1.0f, 0.0f, 0.0f}, true);
        RunSeconds(3.0f);  // far enough for the terrain to stream and put scenery away
        battle().PauseGame();
    }
};

TEST_F(RunSaveCrashTest, AKillAnywhereInsideARunSaveLeavesThePreviousCompleteRun) {
    hextest::TempDir onlyA;
    ASSERT_FALSE(RunInChild([&] { return PlayInChild(onlyA.Path(), Then::Stop, 0); }).killed);
    const std::vector<std::string> runA = DumpStore(onlyA.Path());
    ASSERT_FALSE(runA.empty());

    hextest::TempDir bothRuns;
    const ChildEnd counted = RunInChild([&] { return PlayInChild(bothRuns.Path(), Then::SaveB, 0); });
    ASSERT_FALSE(counted.killed);
    const int writes = counted.exitCode;
    ASSERT_GE(writes, 20);  // every key of the run
    const std::set<std::string> changed = KeysThatDiffer(runA, DumpStore(bothRuns.Path()));
    for (const char* key : {"GameLv", "HasKill", "ExorcismsLVS", "ExorcismsHPS", "Inputs_X", "SnakeSpeed",
                            "ObjNames", "Positions_X", "SNAKEHHapindex"})
        EXPECT_EQ(changed.count(key), 1u) << key << " is the same in both runs, so the test cannot see a mix";

    const std::set<int> killPoints = {1, 2, 4, writes / 2, writes - 1, writes};
    for (int at : killPoints) {
        hextest::TempDir crashed;
        const ChildEnd end = RunInChild([&] { return PlayInChild(crashed.Path(), Then::SaveB, at); });
        ASSERT_TRUE(end.killed) << "the hook did not fire at write " << at;
        EXPECT_EQ(DumpStore(crashed.Path()), runA) << "killed after write " << at << " of " << writes;
    }
}

TEST_F(RunSaveCrashTest, TheGameLoadsThePreviousRunAfterTheCrash) {
    hextest::TempDir crashed;
    const ChildEnd end = RunInChild([&] { return PlayInChild(crashed.Path(), Then::SaveB, 10); });
    ASSERT_TRUE(end.killed);

    hex::KeyValueStore device;
    ASSERT_TRUE(device.Open(crashed.Path()));
    LocalSave::Bind(device);
    StartUp();
    EXPECT_TRUE(LocalSave::GetBool(BattleMgr::HASLocalData, false));
    EXPECT_EQ(battle().GameLVIndex, 1);
    EXPECT_EQ(battle().HasKill, 5);
    EXPECT_EQ(Levels(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 111);
    EXPECT_EQ(snake().Speed(), PlayerMgr::DefaulSpeed);
    EXPECT_TRUE(BuiltFor(SceneType::Scene_2));
    EXPECT_FALSE(log.Contains(hex::LogLevel::Error, "SceneMgr"));
    LocalSave::Bind(store);
}

}  // namespace
}  // namespace hexgame::battletest
