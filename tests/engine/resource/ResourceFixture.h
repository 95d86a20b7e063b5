#pragma once
// A live world with the fixture content folder as the content root and a clean template cache.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"
#include "tests/engine/resource/TestComponents.h"

namespace hex::fixture {

class ResourceFixture : public hextest::EngineFixture {
  protected:
    void SetUp() override {
        RegisterTestComponents();
        Resources::ClearCache();
        Resources::SetContentRoot(FixtureRoot());
    }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetContentRoot("content");
    }

    static std::filesystem::path FixtureRoot() {
        return hextest::SourceDir() / "tests/engine/resource/fixtures";
    }

    // Writes a file under a scratch content root (which becomes the content root).
    void WriteScratch(const std::filesystem::path& relative, const std::string& text) {
        Resources::SetContentRoot(scratch.Path());
        const std::filesystem::path file = scratch.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    hextest::TempDir scratch;
};

}  // namespace hex::fixture
