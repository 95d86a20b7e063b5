/*
 * Turns resource paths written with forward slashes into filesystem paths below a root folder.
 * ToFile and ToFolder both go through Resolve, which checks the text of the path, joins it to the
 * normalised root and then checks that the result still lies under it. A refusal is logged and
 * returned as nullopt. The work is purely lexical, so whether the file exists is left to the
 * caller.
 */
#include "engine/resource/ResourcePath.h"

#include "engine/core/Log.h"

namespace hex {
namespace {

// Compares whole segments: "a/../b" is caught, but "a..b" is an ordinary name.
bool HasParentSegment(std::string_view path) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return false;
}

bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& full) {
    const std::filesystem::path relative = full.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// The escaped path for a log line (it may hold NUL or other control bytes).
std::string Printable(std::string_view path) {
    std::string out;
    for (const char c : path) {
        // The cast matters where char is signed: UTF-8 bytes would be negative and be escaped as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path,
                                             std::string_view suffix, bool isFile) {
    // These forms name no file, and the extension appended below would otherwise turn "a/" into
    // "a/.png".
    const bool endsInFolder = path.empty() || path.back() == '/' || ResourcePath::FileName(path) == ".";
    if (ResourcePath::IsSafe(path) && !(isFile && endsInFolder)) {
        std::filesystem::path normalRoot = (root.empty() ? "." : root).lexically_normal();
        // Drops a trailing slash, so "content/" becomes "content" and compares equal element by
        // element. A bare "/" has no relative part and is kept.
        if (!normalRoot.has_filename() && normalRoot.has_relative_path())
            normalRoot = normalRoot.parent_path();
        std::string relative(path);
        relative += suffix;
        std::filesystem::path full = (normalRoot / relative).lexically_normal();
        if (IsUnder(normalRoot, full) || (!isFile && full == normalRoot)) return full;
    }
    Log::Error("Resources: unsafe resource path \"{}\"", Printable(path));
    return std::nullopt;
}

}  // namespace

bool ResourcePath::IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // The explicit length of 3 keeps the NUL in the set; without it the view would end before that
    // character.
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    return !HasParentSegment(path);
}

std::optional<std::filesystem::path> ResourcePath::ToFile(const std::filesystem::path& root,
                                                          std::string_view path, std::string_view extension) {
    return Resolve(root, path, extension, true);
}

std::optional<std::filesystem::path> ResourcePath::ToFolder(const std::filesystem::path& root,
                                                            std::string_view path) {
    return Resolve(root, path, {}, false);
}

std::string_view ResourcePath::FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash the whole path is the name; "a/" yields an empty one.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace hex
