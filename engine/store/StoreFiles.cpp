/*
 * Prepares a private folder and files for the store, locks it, and moves an unusable database out
 * of the way. OpenPrivateFile does the creating, type check and permission tightening that
 * EnsurePrivateFile and LockStore build on. MoveStoreAside first finds a name free for the
 * database and both companions, then renames the database before them.
 */
#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hex {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kPrivateDirMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;
constexpr int kMaxAsideCandidates = 1000;

// Looks at the entry itself without following a link, so a dangling link counts as existing. An
// entry that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithoutTrailingSeparator(const fs::path& dir) {
    // "a/b/" becomes "a/b". Otherwise its parent would be "a/b" itself, and EnsurePrivateDirectory
    // would create that with default permissions before its own mkdir ran.
    return dir.has_filename() || !dir.has_parent_path() ? dir : dir.parent_path();
}

std::string AsideBaseName(const fs::path& file, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    return file.string() + ".corrupt-" + stamp;
}

bool AsideNameTaken(const fs::path& candidate) {
    // A leftover companion also makes the name taken, since a rename would overwrite it.
    return Exists(candidate) || Exists(WalSibling(candidate)) || Exists(ShmSibling(candidate));
}

bool FreeAsideName(const fs::path& file, const std::tm& when, fs::path& aside) {
    const std::string base = AsideBaseName(file, when);
    aside = base;
    // Tries the plain name, then "-2" up to "-1000": 1000 names in all before giving up.
    for (int n = 2; AsideNameTaken(aside); ++n) {
        if (n > kMaxAsideCandidates) return false;
        aside = base + "-" + std::to_string(n);
    }
    return true;
}

void MoveOrDeleteSibling(const fs::path& from, const fs::path& to) {
    if (!Exists(from)) return;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) fs::remove_all(from, ec);
}

}  // namespace

bool EnsurePrivateDirectory(const fs::path& requested, std::string& problem) {
    const fs::path dir = WithoutTrailingSeparator(requested);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (Exists(dir)) {
        problem = "it exists and is not a folder";
        return false;
    }
    if (dir.has_parent_path()) {
        fs::create_directories(dir.parent_path(), ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
    }
    // Only the last folder is made with the private mode; missing parents get the default one.
    // EEXIST is tolerated because another process may have created it meanwhile, and the check
    // below confirms it is a folder.
    if (::mkdir(dir.c_str(), kPrivateDirMode) != 0 && errno != EEXIST) {
        problem = std::strerror(errno);
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        problem = "it exists and is not a folder";
        return false;
    }
    return true;
}

void EnsurePrivateFile(const fs::path& file) {
    std::string ignored;
    // Call this before SQLite opens the file: closing any descriptor of a file drops the fcntl
    // locks the process holds on it.
    const int fd = OpenPrivateFile(file, O_RDONLY, ignored);
    if (fd >= 0) ::close(fd);
}

int OpenPrivateFile(const fs::path& file, int flags, std::string& problem) {
    // O_NONBLOCK keeps the open from waiting on a FIFO for a peer; it is cleared again once the
    // file proves regular.
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
        problem = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // Checks the descriptor, not the path, so the answer concerns the very file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "it is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Mode 0644 has 044 under the mask and becomes 0600; 0600 has nothing there and is left alone.
    if ((info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    return fd;
}

std::string UnsafeStoreEntry(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {};
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    return {};
}

bool IsSymlink(const fs::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The returned descriptor is the lock, so the caller must keep it open. fcntl locks belong to the
// process: a second call from the same process succeeds too, and closing either descriptor
// releases the lock.
int LockStore(const fs::path& file, std::string& problem) {
    const int fd = OpenPrivateFile(file.string() + ".lock", O_RDWR, problem);
    if (fd < 0) return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_SETLK fails at once instead of waiting. The zero l_start and l_len cover the whole file.
    if (::fcntl(fd, F_SETLK, &lock) == 0) return fd;
    const int error = errno;
    if (error == EACCES || error == EAGAIN) {
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        // The holder may have let go since the failed attempt; F_GETLK then reports F_UNLCK and
        // there is no process id to name.
        const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
        problem = known ? "in use by process " + std::to_string(holder.l_pid) : "in use by another process";
    } else {
        problem = std::strerror(error);
    }
    ::close(fd);
    return -1;
}

bool HasForeignHeader(const fs::path& file) {
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char start[sizeof kHeader] = {};
    const ssize_t got = ::read(fd, start, sizeof start);
    ::close(fd);
    // A 5-byte file is foreign because it is shorter than the 16-byte header. An empty file gives
    // 0 and a failed read -1, and both return false.
    return got > 0 &&
           (static_cast<std::size_t>(got) < sizeof start || std::memcmp(start, kHeader, sizeof start) != 0);
}

fs::path WalSibling(const fs::path& file) {
    return file.string() + "-wal";
}
fs::path ShmSibling(const fs::path& file) {
    return file.string() + "-shm";
}

bool AnyStoreFileExists(const fs::path& file) {
    return Exists(file) || Exists(WalSibling(file)) || Exists(ShmSibling(file));
}

bool MoveStoreAside(const fs::path& file, const std::tm& when, fs::path& aside, std::string& problem) {
    if (!FreeAsideName(file, when, aside)) {
        problem = "no free name to move it aside";
        return false;
    }
    // The database may be missing while a companion remains; the companions are then still moved.
    // If its rename fails, they stay untouched beside it.
    if (Exists(file)) {
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
    }
    MoveOrDeleteSibling(WalSibling(file), WalSibling(aside));
    MoveOrDeleteSibling(ShmSibling(file), ShmSibling(aside));
    // MoveOrDeleteSibling reports nothing, so the result is checked here.
    if (Exists(WalSibling(file))) {
        problem = "its write-ahead log cannot be moved or deleted";
        return false;
    }
    return true;
}

}  // namespace hex
