#pragma once
// Content addressed by resource path under one content root: "Prefab/SnakeBody" is the template
// <root>/Prefab/SnakeBody.json, "refdata/card" the text <root>/refdata/card.txt. Paths are checked
// (see ResourcePath) so nothing in content or the store reaches outside the root.
//
// A template is parsed once per process and kept as a dormant prototype hierarchy in a storage
// scene; callers Instantiate copies of it. Failures are cached too, so a bad file logs once.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace hex {

class Resources {
  public:
    // Default "content", relative to the working directory. Later loads read from the new root;
    // templates loaded before stay valid for whoever holds them but are no longer handed out.
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // The prototype of the template at path (never woken: instantiate it), or null when the file
    // is missing, unsafe or not a JSON object (logged once).
    static const GameObject* LoadTemplate(std::string_view path);
    // Every template directly in the folder, sorted by file name; the failed ones are left out.
    static std::vector<const GameObject*> LoadAllTemplates(std::string_view folder);

    // The text asset at path + ".txt" (or at path itself when it has an extension), without a
    // UTF-8 byte order mark; nullopt with an error when there is none.
    static std::optional<std::string> LoadText(std::string_view path);
    // Whether <root>/<path><extension> is a file ("json" and ".json" both work).
    static bool Exists(std::string_view path, std::string_view extension);

    // Destroys every prototype and forgets every load (tests only: pointers from LoadTemplate
    // become invalid).
    static void ClearCache();

    // Files larger than this are refused rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

}  // namespace hex
