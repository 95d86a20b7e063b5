// The analytics file: one whole JSON line per event with its UTC time, appended across runs,
// file errors reported once, and the secret key nowhere.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/Services/AdManager.h"
#include "game/Services/AnalyticsFileSink.h"

namespace hexgame::servicestest {
namespace {

using TolvGames::AnalyticsFileSink;
using TolvGames::ProgressionStatus;

// A missing file gives an empty list, so the size checks in the tests also catch a file that was
// never written. A last line without a newline is still returned, which lets a torn line be seen.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The raw bytes, newlines included. A missing file gives an empty string, in which no search finds
// anything, so a caller that looks for absence has to prove first that the file holds something.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Seconds between the stamp ("2025-01-31T12:00:00.250Z") and now.
double SecondsFromNow(const std::string& stamp) {
    std::tm utc{};
    // A tm counts years from 1900 and months from 0: "2025-01-31" becomes 125, 0 and 31. The
    // milliseconds are dropped, which shifts the result by less than a second.
    utc.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(stamp.substr(5, 2)) - 1;
    utc.tm_mday = std::stoi(stamp.substr(8, 2));
    utc.tm_hour = std::stoi(stamp.substr(11, 2));
    utc.tm_min = std::stoi(stamp.substr(14, 2));
    utc.tm_sec = std::stoi(stamp.substr(17, 2));
    // timegm reads the fields as UTC; mktime would apply the local time zone and shift the result
    // by its offset.
    const std::time_t then = timegm(&utc);
    return std::difftime(std::time(nullptr), then);
}

class AnalyticsFileSinkTest : public ServicesFixture {
  protected:
    std::filesystem::path File() const { return temp.Path() / "analytics.jsonl"; }
};

TEST_F(AnalyticsFileSinkTest, EveryEventIsOneTimestampedJsonLineInTheFileAndTheLog) {
    AnalyticsFileSink sink;
    sink.SetDirectory(temp.Path());
    EXPECT_EQ(sink.FilePath(), File());
    sink.DesignEvent("ad_card_Reward_BtnClick");
    sink.ProgressionEvent(ProgressionStatus::Complete, "3", 0);
    // The quotes and the newline in the level must be escaped in the file. A raw newline would
    // split this event in two and make the count below 5 instead of 4.
    sink.ProgressionEvent(ProgressionStatus::Fail, "lv \"7\"\n", 12);
    sink.CustomEvent("ad_Reward_Count_5");

    const std::vector<std::string> lines = Lines(File());
    // Fatal on a mismatch, because the loop uses the line's index to reach into expected.
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<nlohmann::json> expected{
        {{"category", "design"}, {"event", "ad_card_Reward_BtnClick"}},
        {{"category", "progression"}, {"status", "complete"}, {"level", "3"}, {"score", 0}},
        {{"category", "progression"}, {"status", "fail"}, {"level", "lv \"7\"\n"}, {"score", 12}},
        {{"category", "custom"}, {"event", "ad_Reward_Count_5"}},
    };
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        nlohmann::json event = nlohmann::json::parse(lines[i]);
        const std::string stamp = event.at("time");
        EXPECT_TRUE(std::regex_match(stamp, iso));
        // Five minutes leave room for a slow run, while local time marked as UTC would already
        // miss by 3600 seconds in a zone one hour away.
        EXPECT_LT(std::abs(SecondsFromNow(stamp)), 300.0);
        // The time differs from run to run. With it removed the rest must match exactly, so an
        // additional field fails the test too.
        event.erase("time");
        EXPECT_EQ(event, expected[i]);
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "analytics " + lines[i]));
    }
}

TEST_F(AnalyticsFileSinkTest, LaterRunsAppendAndALineTornByACrashStaysApart) {
    // The temporary stream closes at the end of this statement, so both lines are on disk before
    // the sink opens the file. The second one has no newline, as after a crash in the middle of a
    // write.
    std::ofstream(File()) << R"({"time":"2025-01-01T00:00:00.000Z","category":"design","event":"a"})" << '\n'
                          << R"({"time":"2025-01-01T00:00:01.0)";
    AnalyticsFileSink sink;
    sink.SetDirectory(temp.Path());
    sink.DesignEvent("b");

    const std::vector<std::string> lines = Lines(File());
    // Plain appending would glue the new event to the torn line and give 2 lines, the second of
    // them unreadable as JSON. The sink has to end the torn line first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "a");
    EXPECT_EQ(lines[1], R"({"time":"2025-01-01T00:00:01.0)");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("event"), "b");
}

TEST_F(AnalyticsFileSinkTest, AFileThatCannotBeOpenedIsReportedOnceAndEventsStillReachTheLog) {
    std::ofstream(temp.Path() / "plain") << "not a folder";
    AnalyticsFileSink sink;
    // "plain" is a regular file, so no folder can be made below it and the open must fail.
    sink.SetDirectory(temp.Path() / "plain" / "sub");
    sink.DesignEvent("one");
    sink.DesignEvent("two");
    EXPECT_EQ(log.Count(hex::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "analytics"));
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, R"("event":"two")"));
    // After the failure an empty path shows that no file is in use.
    EXPECT_TRUE(sink.FilePath().empty());

    // Without SetDirectory there is no file at all, and the log alone gets the event.
    AnalyticsFileSink logOnly;
    logOnly.DesignEvent("three");
    EXPECT_TRUE(log.Contains(hex::LogLevel::Info, R"("event":"three")"));
}

TEST_F(AnalyticsFileSinkTest, TheFolderAndTheFileAreOwnerOnly) {
    // Not created here: the sink makes the folder itself and so decides its mode.
    const std::filesystem::path dir = temp.Path() / "data";
    AnalyticsFileSink sink;
    sink.SetDirectory(dir);
    sink.DesignEvent("one");
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    // The mask strips the file type bits. Under a umask of 022, default modes would come out as
    // 0755 here and 0644 for the file.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir / "analytics.jsonl").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A FIFO would hang the open, a link would write outside the data folder.
TEST_F(AnalyticsFileSinkTest, AFifoOrALinkInTheFilesPlaceIsRefusedAndEventsReachTheLog) {
    // Never created by the test, so the link to it dangles. An open that follows the link and
    // creates its target would make this file appear, which the last check of the loop looks for.
    const std::filesystem::path outside = temp.Path() / "outside";
    const std::filesystem::path dir = temp.Path() / "data";
    std::filesystem::create_directories(dir);
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a dangling link");
        const std::filesystem::path file = dir / "analytics.jsonl";
        // Removes what the previous round left; for a link that is the link itself, not its
        // target.
        std::filesystem::remove(file);
        if (fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(outside, file);
        }
        log.Clear();
        AnalyticsFileSink sink;
        sink.SetDirectory(dir);
        sink.DesignEvent("one");
        EXPECT_TRUE(log.Contains(hex::LogLevel::Error, "analytics"));
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, R"("event":"one")"));
        EXPECT_FALSE(std::filesystem::exists(outside));
    }
}

// The key comes from the settings file, the command line or the environment; none of them may
// let it reach the log or the analytics file.
TEST_F(AnalyticsFileSinkTest, TheSecretKeyIsNeverLoggedNorWritten) {
    constexpr std::string_view kSecret = "S3CR3T-never-leak-9f2c";
    struct Case {
        const char* source;
        bool fromEnvironment;
    };
    for (const Case c : {Case{"command line", false}, Case{"environment", true}}) {
        SCOPED_TRACE(c.source);
        // No SetAnalytics follows this reset, unlike in the fixture's SetUp, so the events of the
        // round go to the bundle's own file sink.
        SDKBundle::Reset();
        log.Clear();
        std::filesystem::remove(File());
        if (c.fromEnvironment) {
            ::setenv(SDKBundle::kSecretKeyVariable, std::string(kSecret).c_str(), 1);
        } else {
            ASSERT_TRUE(SDKBundle::ApplyOverride("analyticsSecretKey", kSecret));
        }
        // The rejected override carries the real key as its value, so a complaint that quotes the
        // value would be found by the log search below.
        ASSERT_FALSE(SDKBundle::ApplyOverride("analyticsSecretKy", kSecret));  // misspelt
        SDKBundle::FileSink().SetDirectory(temp.Path());
        SDKBundle::Start();
        // Proves that the key arrived. Otherwise the searches below would pass for a key that was
        // never taken over.
        EXPECT_EQ(SDKBundle::Settings().analyticsSecretKey, kSecret);
        TolvGames::AdManager::Instance().ShowRewardAD("card", [] {});
        SDKBundle::GameSuccess("1", 0);
        SDKBundle::GameFailed("2", 0);
        ::unsetenv(SDKBundle::kSecretKeyVariable);

        // Also shows that the file has content, without which the next search would mean nothing.
        EXPECT_EQ(Lines(File()).size(), 4u) << "click, showed, complete, fail";
        EXPECT_EQ(Text(File()).find(kSecret), std::string::npos);
        for (const hex::LogCapture::Line& line : log.Lines())
            EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
        EXPECT_TRUE(log.Contains(hex::LogLevel::Info, "secret key set"));
    }
}

}  // namespace
}  // namespace hexgame::servicestest
