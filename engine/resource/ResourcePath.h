#pragma once
// Turns a resource path ("Prefab/SnakeBody") into a file under the content root. Paths come from
// content and the store, so anything that could leave the root is refused before it reaches the
// file system: empty paths, absolute ones, ".." segments, backslashes, NUL, colons (drive
// letters), and — as a last check — anything whose lexically normalised form is not under the
// root.
#include <filesystem>
#include <optional>
#include <string_view>

namespace hex {

class ResourcePath {
  public:
    // True when the path has none of the forms above (the root check needs ToFile).
    static bool IsSafe(std::string_view path);

    // <root>/<path><extension>, normalised; nullopt (with the error "Resources: unsafe resource
    // path ...") when the path is not safe.
    static std::optional<std::filesystem::path> ToFile(const std::filesystem::path& root,
                                                       std::string_view path, std::string_view extension);
    // <root>/<path> as a folder; the same checks.
    static std::optional<std::filesystem::path> ToFolder(const std::filesystem::path& root,
                                                         std::string_view path);

    // The last segment of a resource path ("Prefab/FX/Hit" -> "Hit").
    static std::string_view FileName(std::string_view path);
};

}  // namespace hex
