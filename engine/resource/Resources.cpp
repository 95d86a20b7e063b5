/*
 * Maps resource paths to files under the content root and reads them, keeping built templates but
 * reading text afresh on each call. LoadTemplate looks in the cache first; on a miss the file is
 * read, parsed and built into a hierarchy inside a storage scene. The root, the cache and the list
 * of prototypes sit in one process-wide state, which has no locking. The cache follows the current
 * root, while the prototype list spans roots, so changing the root empties only the first.
 */
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/TemplateBuilder.h"
#include "engine/resource/JsonReader.h"

namespace hex {
namespace {

struct ResourceState {
    std::filesystem::path root = "content";
    // Outcome of every template load under the current root; null for a failure.
    std::map<std::string, const GameObject*, std::less<>> templates;
    // Every prototype built, including those of earlier roots, for ClearCache.
    std::vector<Ref<GameObject>> prototypes;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Created on first use and never destroyed: its objects must not outlive the handle table at
// exit, and the process end frees them anyway.
Scene& Storage() {
    static Scene* storage = new Scene(Scene::Kind::Storage);
    return *storage;
}

// The error_code overload makes a file system failure read as "not a file" instead of throwing.
bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    if (size > Resources::kMaxFileBytes) {
        Log::Error("Resources: {} is {} bytes, more than the {} a resource may have", file.string(), size,
                   Resources::kMaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Keeps only the bytes that arrived, should the file have shrunk since it was measured.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

void StripByteOrderMark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

const GameObject* BuildTemplate(std::string_view path) {
    const auto file = ResourcePath::ToFile(State().root, path, ".json");
    if (!file) return nullptr;
    std::optional<std::string> text = IsFile(*file) ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("Resources: no template at \"{}\" ({})", path, file->string());
        return nullptr;
    }
    nlohmann::json json;
    std::string problem;
    if (!ReadJson(*text, json, problem)) {
        Log::Error("Template {}: {}", path, problem);
        return nullptr;
    }
    // Building can still throw on JSON that parsed, for instance when a value is accessed as the
    // wrong type; that fails this template alone.
    try {
        GameObject* root = TemplateBuilder(Storage(), path).Build(json, ResourcePath::FileName(path));
        // Recorded apart from the cache, so ClearCache can still find the object after a root
        // change.
        if (root) State().prototypes.emplace_back(root);
        return root;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Template {}: unreadable JSON: {}", path, e.what());
    }
    return nullptr;
}

// Both "json" and ".json" become ".json"; an empty extension stays empty.
std::string WithDot(std::string_view extension) {
    if (extension.empty() || extension.front() == '.') return std::string(extension);
    return "." + std::string(extension);
}

}  // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    ResourceState& s = State();
    if (root == s.root) return;
    s.root = root;
    // Keys are relative to the root, so the same path may now mean another file. Remembered
    // failures go too, which lets them be tried again.
    s.templates.clear();
}

const std::filesystem::path& Resources::ContentRoot() {
    return State().root;
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
    auto& templates = State().templates;
    // A null found here is a remembered failure and is returned without touching the file again.
    if (const auto it = templates.find(path); it != templates.end()) return it->second;
    const GameObject* loaded = BuildTemplate(path);
    templates.emplace(std::string(path), loaded);
    return loaded;
}

std::vector<const GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<const GameObject*> loaded;
    const auto dir = ResourcePath::ToFolder(State().root, folder);
    if (!dir) return loaded;
    std::error_code error;
    std::vector<std::string> names;
    // The error is tested before each entry is used, since a failed step also ends the loop.
    for (std::filesystem::directory_iterator it(*dir, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() == ".json" && IsFile(file)) names.push_back(file.stem().string());
    }
    if (error) {
        Log::Error("Resources: cannot list templates in \"{}\" ({}): {}", folder, dir->string(),
                   error.message());
        // An error partway through discards the names gathered so far: the caller gets an empty
        // list, not a partial one.
        return loaded;
    }
    // Directory iteration order is unspecified, so sorting keeps the result the same across
    // platforms.
    std::sort(names.begin(), names.end());
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    // "Prefab/FX/" becomes "Prefab/FX" and then "Prefab/FX/", while "." becomes empty. The joined
    // path then matches the key a direct load uses, such as "Prefab/FX/Hit", and both share one
    // prototype.
    prefix = prefix == "." ? "" : prefix + "/";
    for (const std::string& name : names) {
        if (const GameObject* prototype = LoadTemplate(prefix + name)) loaded.push_back(prototype);
    }
    return loaded;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResourcePath::ToFile(State().root, path, ".txt");
    if (!file) return std::nullopt;
    // "notes.md" is tried as notes.md.txt first, and as notes.md only if that is no file.
    if (!IsFile(*file) && ResourcePath::FileName(path).find('.') != std::string_view::npos) {
        file = ResourcePath::ToFile(State().root, path, "");
    }
    std::optional<std::string> text = file && IsFile(*file) ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("Resources: no text asset at \"{}\"", path);
        return std::nullopt;
    }
    StripByteOrderMark(*text);
    return text;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    const auto file = ResourcePath::ToFile(State().root, path, WithDot(extension));
    return file && IsFile(*file);
}

void Resources::ClearCache() {
    ResourceState& s = State();
    for (const Ref<GameObject>& prototype : s.prototypes) {
        // A prototype whose reference no longer resolves is passed over.
        if (GameObject* object = prototype.Get()) Storage().DestroyImmediate(object);
    }
    s.prototypes.clear();
    s.templates.clear();
}

}  // namespace hex
