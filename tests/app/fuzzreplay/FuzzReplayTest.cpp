// Every kept fuzz input (the seed corpus and the inputs that once crashed) goes through its
// entry point in the ordinary build, so a fixed fault stays fixed without a fuzzing toolchain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "fuzz/FuzzTargets.h"
#include "support/TestPaths.h"

namespace hexfuzz {

// Test names and messages show the target's name rather than its bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

}  // namespace hexfuzz

namespace {

namespace fs = std::filesystem;

fs::path FuzzDir() {
    return hextest::SourceDir() / "fuzz";
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().filename().string().front() != '.')
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<hexfuzz::Target> {
  protected:
    void SetUp() override { hex::Resources::SetContentRoot(hextest::SourceDir() / "content"); }
    void TearDown() override {
        hex::Resources::ClearCache();
        hex::Resources::SetContentRoot("content");
    }

    // Feeds every file of fuzz/<kind>/<target>/ to the entry point; returns how many there were.
    std::size_t Replay(const char* kind) {
        const std::vector<fs::path> files = FilesIn(FuzzDir() / kind / GetParam().name);
        hex::LogCapture log;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            const std::vector<std::uint8_t> bytes = ReadBytes(file);
            EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
        }
        return files.size();
    }
};

TEST_P(FuzzReplayTest, SeedCorpusRunsCleanly) {
    EXPECT_GT(Replay("corpus"), 0u) << "a target without seeds fuzzes from nothing";
}

TEST_P(FuzzReplayTest, FormerCrashesRunCleanly) {
    Replay("regressions");
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(hexfuzz::Targets()),
                         [](const ::testing::TestParamInfo<hexfuzz::Target>& info) {
                             return std::string(info.param.name);
                         });

// A folder whose target was renamed or removed would silently stop being replayed.
TEST(FuzzReplayFoldersTest, EveryInputFolderBelongsToATarget) {
    for (const char* kind : {"corpus", "regressions"}) {
        std::error_code error;
        for (fs::directory_iterator it(FuzzDir() / kind, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            const auto targets = hexfuzz::Targets();
            EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                                    [&](const hexfuzz::Target& t) { return t.name == name; }))
                << kind << "/" << name << " has no fuzz target";
        }
    }
}

}  // namespace
