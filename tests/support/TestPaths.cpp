/*
 * Takes the source and build folders from compile-time macros and keeps each temporary folder
 * under a random name.
 */
#include "support/TestPaths.h"

#include <random>

namespace hextest {

std::filesystem::path SourceDir() { return HEX_SOURCE_DIR; }

std::filesystem::path BinaryDir() { return HEX_BINARY_DIR; }

TempDir::TempDir() {
    std::random_device device;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("hexsnake-test-" + std::to_string(device()));
        // create_directory returns false when the folder already exists, so a taken name draws
        // another number.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace hextest
