/*
 * Each loader joins a fixed prefix and a short name, asks the engine for the result, and answers a
 * miss with a log line and a null or empty value. Templates pass through LoadTemplate and texts
 * through LoadText. No loader reads EditorFilePath, so none depends on Init; Load_Scene alone
 * changes the running scene.
 */
#include "game/Framework/LocalAssetMgr.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Sprites.h"

namespace hexgame {

LocalAssetMgr::LocalAssetMgr() : EditorFilePath(hex::Resources::ContentRoot().generic_string() + "/Editor") {}

void LocalAssetMgr::Init() {
    // The constructor's generic_string gives forward slashes, so this one replacement covers the
    // whole path; a second call finds nothing to change.
    std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\');
}

const hex::GameObject* LocalAssetMgr::LoadTemplate(const std::string& path, std::string_view errorPrefix) {
    const hex::GameObject* prototype = hex::Resources::LoadTemplate(path);
    if (prototype == nullptr) hex::Log::Error("{}{}", errorPrefix, path);
    return prototype;
}

std::optional<TextAsset> LocalAssetMgr::LoadText(const std::string& path, std::string_view errorPrefix) {
    std::optional<std::string> text = hex::Resources::LoadText(path);
    if (!text) {
        hex::Log::Error("{}{}", errorPrefix, path);
        return std::nullopt;
    }
    return TextAsset{std::string(hex::ResourcePath::FileName(path)), std::move(*text)};
}

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const TextAsset*)>& callBack) {
    const std::optional<TextAsset> asset =
        LoadText(std::string(basic_refdata) + std::string(name), "Failed Load_RefData from ");
    // The asset dies when this function returns, so a call-back that needs the text later must
    // copy it. A miss still calls back, with null.
    if (callBack) callBack(asset ? &*asset : nullptr);
}

const hex::GameObject* LocalAssetMgr::Load_UI(std::string_view name) {
    return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

const hex::GameObject* LocalAssetMgr::Load_Prefab(std::string_view name) {
    return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

const hex::GameObject* LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

const hex::GameObject* LocalAssetMgr::Load_Avatar(std::string_view name) {
    return LoadTemplate("Atlas/Avatar/" + std::string(name), "Failed Load_UIPrefab from ");
}

const hex::GameObject* LocalAssetMgr::Load_Anim(std::string_view name) {
    return LoadTemplate("Atlas/Anim/" + std::string(name), "Failed Load_Anim from ");
}

std::shared_ptr<const hex::Sprite> LocalAssetMgr::Load_UISprite(std::string_view pack,
                                                                std::string_view name) {
    const std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    std::shared_ptr<const hex::Sprite> sprite = hex::Sprites::Load(path);
    if (!sprite) hex::Log::Error("Load_UISprite: sprite = {}, failed!", path);
    return sprite;
}

int LocalAssetMgr::PreloadUISprites(std::string_view pack) {
    const std::filesystem::path folder = hex::Resources::ContentRoot() / "Atlas" / std::string(pack);
    std::error_code error;
    std::vector<std::string> names;
    // Content without the pack has nothing to preload; each later load reports its own miss.
    if (!std::filesystem::is_directory(folder, error)) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Resource paths carry no extension, so "Fire.png" is listed as "Fire". The match is
        // exact: "Fire.PNG" is left out.
        if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    }
    if (error) hex::Log::Warning("PreloadUISprites: cannot list {}: {}", folder.string(), error.message());
    // Directory order is unspecified; sorting keeps the load and log order the same between runs.
    std::sort(names.begin(), names.end());
    int loaded = 0;
    // A file that fails to load is not counted, so three files with one bad give 2. The returned
    // pointers are dropped at once, so the gain rests on hex::Sprites keeping what it loaded.
    for (const std::string& name : names)
        loaded += Load_UISprite(pack, name) ? 1 : 0;
    return loaded;
}

std::optional<std::string> LocalAssetMgr::Load_Music(std::string_view name) {
    std::string path = std::string(basic_music) + std::string(name);
    for (const std::string_view extension : {".ogg", ".wav"}) {
        // An unsafe path never reaches the file lookup and ends in the same error as a missing
        // clip. The result has no extension: either file gives "Sound/Boss" for "Boss".
        if (hex::ResourcePath::IsSafe(path) && hex::Resources::Exists(path, extension)) return path;
    }
    hex::Log::Error("Failed Load_Music from {}", path);
    return std::nullopt;
}

hex::GameObject* LocalAssetMgr::Load_Scene(std::string_view name) {
    hex::Log::Warning("Load_Scene : {}", name);
    const hex::GameObject* prototype = LoadTemplate("Scene/" + std::string(name), "Failed Load_Scene from ");
    if (prototype == nullptr) return nullptr;
    hex::Scene& scene = hex::Scene::Current();
    // Unload before making the copy, or the copy could be swept away with the old objects.
    // Pointers to unloaded objects must not be used afterwards.
    scene.UnloadNonPersistent();
    return scene.Instantiate(*prototype);
}

}  // namespace hexgame
