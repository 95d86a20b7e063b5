#pragma once
// Turns a short name into the full resource path for each kind of content, loads it, and logs a
// uniform error when it is missing. Nothing here clones anything; the resource layer caches
// what it loads and refuses paths that would leave the content root.
//
//   Load_RefData  "refdata/" + name      "Failed Load_RefData from " + path
//   Load_UI       "ui/Win_" + name       "Failed UIPrb_Local from " + path
//   Load_Prefab   "Prefab/" + name       "Failed Load_UIPrefab from " + path
//   Load_UIPrefab "ui/Prefab/" + name    "Failed Load_UIPrefab from " + path
//   Load_UISprite "Atlas/{0}/{1}"        "Load_UISprite: sprite = " + path + ", failed!"
//   Load_Music    "Sound/" + name        "Failed Load_Music from " + path
//   Load_Avatar   "Atlas/Avatar/" + name "Failed Load_UIPrefab from " + path
//   Load_Anim     "Atlas/Anim/" + name   "Failed Load_Anim from " + path
//   Load_Asset    path + "/" + name      "Failed Load_Asset from " + path
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/Framework/Singleton.h"
#include "game/Framework/TextAsset.h"

namespace hexgame {

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
  public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    // The content root followed by "/Editor"; only the editing tool's file utilities use it.
    std::string EditorFilePath;

    LocalAssetMgr();

    // Turns every "/" of EditorFilePath into "\" (the editing tool's convention).
    void Init();
    void Clear() {}

    // The table text at "refdata/" + name, passed to the call-back at once; null when missing.
    void Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callBack);

    // Prototypes to instantiate, or null.
    const hex::GameObject* Load_UI(std::string_view name);
    const hex::GameObject* Load_Prefab(std::string_view name);
    const hex::GameObject* Load_UIPrefab(std::string_view name);
    const hex::GameObject* Load_Avatar(std::string_view name);
    const hex::GameObject* Load_Anim(std::string_view name);

    // The image "Atlas/{0}/{1}" with the pack and the name, or null.
    std::shared_ptr<const hex::Sprite> Load_UISprite(std::string_view pack, std::string_view name);
    // Decodes every image of the pack (each PNG in "Atlas/{pack}/") while the loading screen
    // shows, so the first window that shows one does not stall; the count loaded.
    int PreloadUISprites(std::string_view pack);

    // The resource path of the clip ("Sound/" + name) when a sound file (.ogg, .wav) is there.
    std::optional<std::string> Load_Music(std::string_view name);

    // A resource of kind T at path + "/" + name: hex::GameObject (a template) or TextAsset.
    template <class T>
    auto Load_Asset(std::string_view path, std::string_view name) {
        const std::string fullPath = std::string(path) + "/" + std::string(name);
        if constexpr (std::is_same_v<T, hex::GameObject>) {
            return LoadTemplate(fullPath, "Failed Load_Asset from ");
        } else {
            static_assert(std::is_same_v<T, TextAsset>, "Load_Asset loads templates and text assets");
            return LoadText(fullPath, "Failed Load_Asset from ");
        }
    }

    // Logs "Load_Scene : " + name, then replaces everything in the current scene that was not
    // kept through scene changes by a copy of the template "Scene/" + name. Returns the new
    // scene root, or null (nothing unloaded) when there is no such template.
    hex::GameObject* Load_Scene(std::string_view name);

  private:
    const hex::GameObject* LoadTemplate(const std::string& path, std::string_view errorPrefix);
    std::optional<TextAsset> LoadText(const std::string& path, std::string_view errorPrefix);
};

}  // namespace hexgame
