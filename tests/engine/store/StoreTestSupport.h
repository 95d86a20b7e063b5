#pragma once
// Small helpers shared by the store tests: file contents, modes and the moved-aside files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/FloatBits.h"

namespace storetest {
namespace fs = std::filesystem;

// Root ignores permission bits, so cases built on them cannot be staged.
inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// A float by its exact bits, as the store keeps it.
using hex::FloatBits;
using hex::FloatFromBits;

inline void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Store files moved aside in `dir` (the main files, not their -wal/-shm companions).
inline std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("store.db.corrupt-") && !companion) found.push_back(entry.path());
    }
    return found;
}

}  // namespace storetest
