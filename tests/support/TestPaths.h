#pragma once
// Locations the tests need: the source tree (for content/) and fresh temporary folders.
#include <filesystem>
#include <string>

namespace hextest {

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

// A fresh folder under the system temp dir, removed when the object dies.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace hextest
