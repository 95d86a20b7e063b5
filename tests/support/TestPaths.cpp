#include "support/TestPaths.h"

#include <cstdlib>
#include <random>

namespace hextest {

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("HEX_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path BinaryDir() {
    const char* dir = std::getenv("HEX_BINARY_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

TempDir::TempDir() {
    std::random_device device;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("hexsnake-test-" + std::to_string(device()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace hextest
