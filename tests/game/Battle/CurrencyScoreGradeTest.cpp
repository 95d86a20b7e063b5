/*
 * Checks the counters a battle keeps (gold, score with best score, grade with experience) against
 * a key-value store in a temporary folder and the process-wide message bus. Tests write through a
 * manager, or post a kill that reaches the score over the bus. They then compare the messages
 * gathered by a recorder, in arrival order, with lists built by small helpers, and the managers'
 * values with what the store holds. The fixture binds the store to LocalSave before a manager is
 * initialised and unbinds it at the end. A restart is imitated by reopening the store and
 * assigning new managers into the same objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Battle/GradeMgr.h"
#include "game/Battle/ScoreMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/RefTask.h"
#include "game/Framework/Send.h"
#include "support/TestPaths.h"

namespace hexgame {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
// The task message carries an enum; as an int it fits the element list of Posted.
constexpr std::int32_t kBestScoreTask = static_cast<std::int32_t>(TaskType::BestScore);

// One message as a handler saw it: its type and every element read as an int.
struct Posted {
    SendType type;
    std::vector<std::int32_t> values;
    // Compares the type and the elements in order, so whole message lists can be checked with one
    // EXPECT_EQ.
    bool operator==(const Posted&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Posted.
// A failing gold message then ends in readable values such as [30, 730] instead of raw bytes.
void PrintTo(const Posted& posted, std::ostream* out) {
    *out << "SendType " << static_cast<int>(posted.type) << " [";
    for (std::size_t i = 0; i < posted.values.size(); ++i)
        *out << (i ? ", " : "") << posted.values[i];
    *out << "]";
}

// The expected messages below are built with their elements in the order Recorder::Values reads
// them: the difference first, then the new value. Change both sides together.
Posted Gold(std::int32_t delta, std::int32_t gold) {
    return {SendType::GoldChange, {delta, gold}};
}
Posted Score(std::int32_t delta, std::int32_t score) {
    return {SendType::ScoreChange, {delta, score}};
}
Posted BestScoreTask() {
    return {SendType::TaskValueChange, {kBestScoreTask}};
}
Posted Grade(std::int32_t delta, std::int32_t grade) {
    return {SendType::GradeChange, {delta, grade}};
}
Posted Exp(std::int32_t delta, std::int32_t exp, std::int32_t maxExp) {
    return {SendType::ExpChange, {delta, exp, maxExp}};
}

// Listens on the process-wide bus to every message the counters post, in arrival order.
class Recorder {
  public:
    // Start and Stop walk the same handler list, so whatever is subscribed here is also
    // unsubscribed there.
    void Start() {
        ForEachHandler([this](auto handler) { Send::On(*this, handler); });
    }
    void Stop() {
        ForEachHandler([this](auto handler) { Send::Off(*this, handler); });
    }

    std::vector<Posted> posted;

  private:
    // The overload of Values is picked by the message type. Recording another message needs an
    // overload there and a line in ForEachHandler.
    template <class E>
    void On(const E& message) {
        posted.push_back({E::kType, Values(message)});
    }
    static std::vector<std::int32_t> Values(const msg::GoldChange& m) { return {m.difference, m.gold}; }
    static std::vector<std::int32_t> Values(const msg::ScoreChange& m) { return {m.difference, m.score}; }
    static std::vector<std::int32_t> Values(const msg::TaskValueChange& m) {
        return {static_cast<std::int32_t>(m.task)};
    }
    static std::vector<std::int32_t> Values(const msg::GradeChange& m) { return {m.difference, m.grade}; }
    static std::vector<std::int32_t> Values(const msg::ExpChange& m) {
        return {m.difference, m.exp, m.maxExp};
    }

    // Every handler is a member pointer of a different type, so they can't sit in one array; a
    // generic callable is applied to them one after the other.
    template <class Action>
    void ForEachHandler(Action action) {
        action(&Recorder::On<msg::GoldChange>);
        action(&Recorder::On<msg::ScoreChange>);
        action(&Recorder::On<msg::TaskValueChange>);
        action(&Recorder::On<msg::GradeChange>);
        action(&Recorder::On<msg::ExpChange>);
    }
};

class CurrencyScoreGradeTest : public ::testing::Test {
  protected:
    // The managers are left uninitialised here, so that a test can fill the store first and then
    // call Init itself.
    void SetUp() override {
        ASSERT_TRUE(store.Open(folder.Path()));
        LocalSave::Bind(store);
        recorder.Start();
        Send::On(score, &ScoreMgr::SkillOne);  // as the wiring does for the process-wide one
    }
    // The bus outlives the fixture, so score and recorder must leave it before they are destroyed.
    void TearDown() override {
        Send::Off(score, &ScoreMgr::SkillOne);
        recorder.Stop();
        LocalSave::Unbind();
    }

    // A new process over the same device store: fresh managers initialised in start-up order.
    void RestartProgram() {
        LocalSave::Unbind();
        // Closing and reopening on the same folder makes the values come back from what was
        // stored, not from the open store's memory.
        store.Close();
        ASSERT_TRUE(store.Open(folder.Path()));
        LocalSave::Bind(store);
        grade = GradeMgr();
        currency = CurrencyMgr();
        // Assigning into the same object leaves its bus subscription in place: a kill posted after
        // a restart still counts without a new Send::On.
        score = ScoreMgr();
        grade.Init();
        currency.Init();
        score.Init();
    }

    void EatEnemy(std::int32_t instanceId = 4711) { Send::Post(msg::DestoryEnemy{instanceId}); }
    // -999 marks a missing key. No test stores that number, so it can't be confused with a stored
    // 0 or a stored negative value.
    std::int32_t Stored(std::string_view key) const { return store.GetInt(key, -999); }
    std::vector<Posted>& Posts() { return recorder.posted; }

    hex::LogCapture log;
    // Declared before the store, so it is destroyed after it: the folder outlasts the store that
    // has its files there.
    hextest::TempDir folder;
    hex::KeyValueStore store;
    Recorder recorder;
    CurrencyMgr currency;
    ScoreMgr score;
    GradeMgr grade;
};

TEST_F(CurrencyScoreGradeTest, GoldWritesPostTheDifferenceAndTheNewGoldAndWaitForTheRunsSnapshot) {
    struct Case {
        const char* what;
        std::int32_t from;
        std::int32_t to;
        std::int32_t delta;
    };
    // The last two steps don't fit in 32 bits: from kIntMin to kIntMax is 4294967295, so the
    // posted difference stops at kIntMax, and at kIntMin the other way. Writing 730 over 730 still
    // posts, with difference 0.
    const Case cases[] = {
        {"spending 300 of 1000", 1000, 700, -300},
        {"a kill's reward", 700, 730, 30},
        {"a run save writes it back", 730, 730, 0},
        {"no lower limit", 20, -10, -30},
        {"the difference is pinned, not overflowed", kIntMin, kIntMax, kIntMax},
        {"the other way round", kIntMax, kIntMin, kIntMin},
    };
    for (const Case& c : cases) {
        currency.SetGold(c.from);
        // Drops the message of the starting write, so that just the write under test is compared.
        Posts().clear();
        currency.SetGold(c.to);
        EXPECT_EQ(Posts(), std::vector<Posted>{Gold(c.delta, c.to)}) << c.what;
        EXPECT_EQ(currency.Gold(), c.to) << c.what;
        EXPECT_FALSE(store.HasKey(CurrencyMgr::GOLD)) << c.what;
    }
}

TEST_F(CurrencyScoreGradeTest, TheFirstKillRaisesScoreAndBestAndTheBestNeverFalls) {
    score.Init();
    Posts().clear();

    EatEnemy();
    // The best score is raised before the score is announced, hence the task message comes first.
    EXPECT_EQ(Posts(), (std::vector<Posted>{BestScoreTask(), Score(1, 1)}));
    EXPECT_FALSE(store.HasKey(ScoreMgr::SCORE)) << "the score waits for the run's snapshot";
    EXPECT_EQ(Stored(ScoreMgr::BESTSCORE), 1) << "the best score belongs to no run";

    EatEnemy();
    score.SetScore(0);  // a restarted run
    // Two kills have put the best at 2 and the score has been set back to 0. The next kill gives
    // 1, below the best, so no task message is expected.
    Posts().clear();
    EatEnemy();
    EXPECT_EQ(Posts(), std::vector<Posted>{Score(1, 1)});
    EXPECT_EQ(score.Score(), 1);
    EXPECT_EQ(score.BestScore(), 2);
    EXPECT_EQ(Stored(ScoreMgr::BESTSCORE), 2);
}

TEST_F(CurrencyScoreGradeTest, StartUpPostsTheStoredScoreOnce) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> storedScore;
        std::optional<std::int32_t> storedBest;
        std::vector<Posted> expected;
        std::int32_t best;
    };
    const Case cases[] = {
        {"a stored score of 12", 12, 12, {Score(12, 12)}, 12},
        {"a score above the stored best raises it first",
         12,
         std::nullopt,
         {BestScoreTask(), Score(12, 12)},
         12},
        {"a score below the best", 3, 20, {Score(3, 3)}, 20},
        {"nothing stored", std::nullopt, std::nullopt, {Score(0, 0)}, 0},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.storedScore) store.SetInt(ScoreMgr::SCORE, *c.storedScore);
        if (c.storedBest) store.SetInt(ScoreMgr::BESTSCORE, *c.storedBest);
        score = ScoreMgr();
        Posts().clear();
        score.Init();
        EXPECT_EQ(Posts(), c.expected) << c.what;
        EXPECT_EQ(score.BestScore(), c.best) << c.what;
        // Init must not write the score back: a key that was missing before still reads -999.
        EXPECT_EQ(Stored(ScoreMgr::SCORE), c.storedScore.value_or(-999)) << c.what;
    }
}

TEST_F(CurrencyScoreGradeTest, KillsCountWhileSubscribedAndASecondSubscriptionCountsOnce) {
    score.Init();
    // SetUp has already subscribed this handler. If the bus kept both, one kill would give a score
    // of 2.
    Send::On(score, &ScoreMgr::SkillOne);
    EatEnemy();
    EXPECT_EQ(score.Score(), 1);

    // A single Off must be enough despite the two On calls. TearDown repeats it on a handler that
    // is already gone.
    Send::Off(score, &ScoreMgr::SkillOne);
    EatEnemy();
    EXPECT_EQ(score.Score(), 1);
}

TEST_F(CurrencyScoreGradeTest, ErasingTheRunZeroesTheStoreButNotTheDisplayedValues) {
    score.Init();
    currency.SetGold(420);
    for (int kill = 0; kill < 9; ++kill)
        EatEnemy();
    Posts().clear();

    // These calls write 0 to the store while the values in memory stay and no message goes out;
    // the zeros show up after the restart. The best score is untouched and remains 9.
    currency.JustCleatLocalData();
    score.JustCleatLocalData();
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(currency.Gold(), 420);
    EXPECT_EQ(score.Score(), 9);
    EXPECT_EQ(Stored(CurrencyMgr::GOLD), 0);
    EXPECT_EQ(Stored(ScoreMgr::SCORE), 0);

    RestartProgram();
    EXPECT_EQ(currency.Gold(), 0);
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.BestScore(), 9);
}

TEST_F(CurrencyScoreGradeTest, CountersSurviveARestartAndExperienceStartsAgain) {
    grade.Init();
    currency.Init();
    score.Init();
    currency.SetGold(350);
    for (int kill = 0; kill < 7; ++kill)
        EatEnemy();
    // Grade 1 needs 200, so 230 leaves 30. The grade is stored by this write itself, but the 30 is
    // not, and is lost in the restart.
    grade.SetCurExp(230);  // grade 2 with 30 to spare
    // The run's snapshot stores gold and score (BattleMgr::SaveGameData).
    store.SetInt(CurrencyMgr::GOLD, currency.Gold());
    store.SetInt(ScoreMgr::SCORE, score.Score());
    Posts().clear();

    RestartProgram();
    // Only the score announces itself at start-up; the best score equals it, so no task update.
    EXPECT_EQ(Posts(), std::vector<Posted>{Score(7, 7)});
    EXPECT_EQ(currency.Gold(), 350);
    EXPECT_EQ(score.Score(), 7);
    EXPECT_EQ(score.BestScore(), 7);
    EXPECT_EQ(grade.CurGrade(), 2);
    EXPECT_EQ(grade.MaxExp(), 300);
    EXPECT_EQ(grade.CurExp(), 0);

    EatEnemy();
    EXPECT_EQ(score.Score(), 8);
}

TEST_F(CurrencyScoreGradeTest, ExperienceGainsAtMostOneGradePerWrite) {
    struct Case {
        const char* what;
        std::int32_t storedGrade;
        std::int32_t startExp;
        std::int32_t write;
        std::int32_t grade;
        std::int32_t exp;
        std::int32_t maxExp;
        std::vector<Posted> expected;
    };
    // The maxima follow 100 * (grade + 1): 200 at grade 1, 500 at grade 4. Writing 5000 at grade 3
    // subtracts 400 once and leaves 4600, still above the new maximum of 500, yet the grade stops
    // at 4. The experience message carries the difference of the write before that subtraction. At
    // kIntMax the grade can't rise, so its difference is 0 and the maximum is pinned.
    const Case cases[] = {
        {"450 at grade 1: one grade only", 1, 0, 450, 2, 250, 300, {Grade(1, 2), Exp(450, 250, 300)}},
        {"just short", 1, 0, 199, 1, 199, 200, {Exp(199, 199, 200)}},
        {"exactly the maximum", 1, 0, 200, 2, 0, 300, {Grade(1, 2), Exp(200, 0, 300)}},
        {"the difference is from the previous experience", 1, 150, 180, 1, 180, 200, {Exp(30, 180, 200)}},
        {"experience may fall", 1, 100, 50, 1, 50, 200, {Exp(-50, 50, 200)}},
        {"far past the maximum", 3, 0, 5000, 4, 4600, 500, {Grade(1, 4), Exp(5000, 4600, 500)}},
        {"the top grade stays the top",
         kIntMax,
         0,
         kIntMax,
         kIntMax,
         0,
         kIntMax,
         {Grade(0, kIntMax), Exp(kIntMax, 0, kIntMax)}},
    };
    for (const Case& c : cases) {
        store.SetInt(GradeMgr::GRADE, c.storedGrade);
        grade.Init();
        // Must lie below the starting grade's maximum, or this write would already raise the grade
        // before the one under test.
        grade.SetCurExp(c.startExp);
        Posts().clear();
        grade.SetCurExp(c.write);
        EXPECT_EQ(Posts(), c.expected) << c.what;
        EXPECT_EQ(grade.CurGrade(), c.grade) << c.what;
        EXPECT_EQ(grade.CurExp(), c.exp) << c.what;
        EXPECT_EQ(grade.MaxExp(), c.maxExp) << c.what;
        EXPECT_EQ(Stored(GradeMgr::GRADE), c.grade) << c.what;
    }
}

TEST_F(CurrencyScoreGradeTest, InitRestoresGoldAndGradeQuietlyAndRepairsImpossibleValues) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> storedGrade;
        std::int32_t grade;
        std::int32_t maxExp;
        bool logged;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 1, 200, false},
        {"grade 4", 4, 4, 500, false},
        {"grade 0", 0, 1, 200, true},
        {"a negative grade", -3, 1, 200, true},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetInt(CurrencyMgr::GOLD, -25);  // gold has no lower limit: kept as it is
        if (c.storedGrade) store.SetInt(GradeMgr::GRADE, *c.storedGrade);
        log.Clear();
        grade.Init();
        currency.Init();
        // The posts are never cleared in this loop, so a message from any earlier case would fail
        // here too.
        EXPECT_TRUE(Posts().empty()) << c.what;
        EXPECT_EQ(currency.Gold(), -25) << c.what;
        EXPECT_EQ(grade.CurGrade(), c.grade) << c.what;
        EXPECT_EQ(grade.MaxExp(), c.maxExp) << c.what;
        EXPECT_EQ(grade.CurExp(), 0) << c.what;
        // Compared both ways: a usable or missing grade must log no error, a grade below 1 must
        // log one.
        EXPECT_EQ(log.Contains(hex::LogLevel::Error, "\"Grade\""), c.logged) << c.what;
    }
}

TEST_F(CurrencyScoreGradeTest, NegativeStoredScoresAreLoggedAndReadAsZero) {
    store.SetInt(ScoreMgr::SCORE, -4);
    store.SetInt(ScoreMgr::BESTSCORE, -1);
    score.Init();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.BestScore(), 0);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"Score\" is -4"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "\"BestScore\" is -1"));
}

TEST_F(CurrencyScoreGradeTest, AStoredScoreAtTheTopStopsThereInsteadOfOverflowing) {
    store.SetInt(ScoreMgr::SCORE, kIntMax);
    store.SetInt(ScoreMgr::BESTSCORE, kIntMax);
    score.Init();
    Posts().clear();
    EatEnemy();
    // The kill adds nothing but is still announced, with difference 0. The best score already
    // equals the score, so no task message precedes it.
    EXPECT_EQ(Posts(), std::vector<Posted>{Score(0, kIntMax)});
}

// Change messages arrive inside the write: a handler already reads the new value from the
// manager; gold and score reach the store only with the run's snapshot, the grade at once.
struct Observer {
    // Borrowed pointers to the fixture's managers, which outlive the observer.
    const CurrencyMgr* currency;
    const ScoreMgr* score;
    const GradeMgr* grade;
    std::vector<std::string> seen;

    void OnGold(const msg::GoldChange&) {
        // Read during the handler, not afterwards, so the text records what was stored at that
        // moment; -1 means the key is missing.
        seen.push_back(fmt::format("gold {} stored {}", currency->Gold(), LocalSave::GetInt("Gold", -1)));
    }
    void OnScore(const msg::ScoreChange&) {
        seen.push_back(fmt::format("score {} best {} stored {} {}", score->Score(), score->BestScore(),
                                   LocalSave::GetInt("Score", -1), LocalSave::GetInt("BestScore", -1)));
    }
    void OnGrade(const msg::GradeChange&) {
        seen.push_back(fmt::format("grade {} max {} stored {}", grade->CurGrade(), grade->MaxExp(),
                                   LocalSave::GetInt("Grade", -1)));
    }
};

TEST_F(CurrencyScoreGradeTest, HandlersSeeTheNewValue) {
    Observer observer{&currency, &score, &grade, {}};
    Send::On(observer, &Observer::OnGold);
    Send::On(observer, &Observer::OnScore);
    Send::On(observer, &Observer::OnGrade);
    score.Init();
    grade.Init();
    // The observer is subscribed before Init, which announces the score, so that entry is dropped
    // here.
    observer.seen.clear();

    currency.SetGold(60);
    EatEnemy();
    grade.SetCurExp(210);
    // The observer is a local object; it has to leave the bus before the test returns.
    Send::Off(observer, &Observer::OnGold);
    Send::Off(observer, &Observer::OnScore);
    Send::Off(observer, &Observer::OnGrade);

    // Gold and score read -1 because no snapshot was taken, while the best score 1 is already
    // stored when its handler runs. Writing 210 passes the 200 of grade 1, and grade 2 is in the
    // store before its message arrives.
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"gold 60 stored -1", "score 1 best 1 stored -1 1",
                                                       "grade 2 max 300 stored 2"}));
}

}  // namespace
}  // namespace hexgame
