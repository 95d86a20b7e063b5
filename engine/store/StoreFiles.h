#pragma once
// File-system side of the device store: its private folder and file, and moving a bad store
// file aside so a fresh one can take its place without destroying what was there.
#include <ctime>
#include <filesystem>
#include <string>

namespace hex {

// Creates `dir` and any missing parents. A folder created here is owner-only (0700); an existing
// one is left as it is. False, with `problem` set, when it cannot be made or is not a folder.
bool EnsurePrivateDirectory(const std::filesystem::path& dir, std::string& problem);

// Creates `file` empty with owner-only permissions (0600) if it is missing, and strips group and
// other bits from an existing regular file. SQLite gives its -wal and -shm files the mode of the
// database file, so this keeps those private too. Problems are left for the opener to report.
void EnsurePrivateFile(const std::filesystem::path& file);

// Opens (creating when missing, 0600) a regular file of the data folder with `flags` (O_RDWR,
// O_WRONLY | O_APPEND, ...), never blocking and never following a symbolic link: a FIFO, a
// device, a folder or a link in its place is refused. Group and other bits of an existing file
// are stripped. The descriptor, or -1 with `problem` set.
int OpenPrivateFile(const std::filesystem::path& file, int flags, std::string& problem);

// What stands at `file` when it is something a store file must not be (a symbolic link, a FIFO,
// a socket, a device), for a message; empty when it is missing, a regular file or a folder.
std::string UnsafeStoreEntry(const std::filesystem::path& file);
// Whether that something is a symbolic link (set aside like a damaged file) rather than a
// special file (left alone, and the store kept in memory).
bool IsSymlink(const std::filesystem::path& file);

// One game at a time on a store: an advisory lock on `<file>.lock` beside it, held until the
// descriptor is closed (or the process ends, however it ends). -1 with `problem` set ("in use by
// process 1234") when another process holds it or it cannot be taken.
int LockStore(const std::filesystem::path& file, std::string& problem);

// Whether `file` holds bytes that do not start with SQLite's header. Checked before SQLite opens
// the file, because SQLite would open (and on a bad header discard) a -wal lying beside it,
// destroying what should be moved aside with the file. False when the file is empty, missing or
// cannot be read: SQLite then judges it and reports why.
bool HasForeignHeader(const std::filesystem::path& file);

// The -wal and -shm companions SQLite keeps beside a database file.
std::filesystem::path WalSibling(const std::filesystem::path& file);
std::filesystem::path ShmSibling(const std::filesystem::path& file);

// Whether the file or one of its companions exists in any form (file, folder, dangling link).
bool AnyStoreFileExists(const std::filesystem::path& file);

// Renames `file` and its companions to `<file>.corrupt-YYYYMMDD-HHMMSS` (local time `when`), with
// a "-2", "-3", ... suffix when that name is taken. Companions follow as `<aside>-wal/-shm`. A
// companion that cannot be moved is deleted: a stale WAL must never be replayed into the fresh
// store. False, with `problem` set, when the store file itself stays in place.
bool MoveStoreAside(const std::filesystem::path& file, const std::tm& when, std::filesystem::path& aside,
                    std::string& problem);

}  // namespace hex
