/*
 * Turns material JSON into shared Material objects, one per resource path. Load asks the cache,
 * which calls LoadFile only for a path it does not hold yet; LoadFile fetches the text and hands
 * it to Parse. Each failure on the way ends in a white material that is cached like a good one, so
 * callers need no null check.
 */
#include "engine/visual/Materials.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resource/JsonValue.h"
#include "engine/resource/Resources.h"
#include "engine/visual/ContentCache.h"
#include "engine/resource/JsonReader.h"

namespace hex {
namespace {

ContentCache<std::shared_ptr<Material>>& Cache() {
    static ContentCache<std::shared_ptr<Material>> cache;
    return cache;
}

template <class T>
void ReadKey(const nlohmann::json& j, std::string_view key, std::string_view source, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The expected type follows from T, the type of out, so one template serves both colours and
    // the texture path.
    if (!ReadJsonValue(*it, out)) {
        Log::Error("Material {}: \"{}\" expected {}, got {}; the default is kept", source, key,
                   ExpectedJsonValue(out), JsonExcerpt(*it));
    }
}

void WarnUnknownKeys(const nlohmann::json& j, std::string_view source) {
    for (const auto& [key, value] : j.items()) {
        if (key != "color" && key != "texture" && key != "emission")
            Log::Warning("Material {}: unknown key \"{}\" ignored", source, key);
    }
}

std::shared_ptr<Material> LoadFile(std::string_view path) {
    if (!Resources::Exists(path, ".json")) {
        Log::Error("Material {}: no file {}.json under the content root; a white material is used", path,
                   path);
        return std::make_shared<Material>(path);
    }
    std::optional<std::string> text = Resources::LoadText(std::string(path) + ".json");
    if (!text) return std::make_shared<Material>(path);
    return Materials::Parse(*text, path);
}

}  // namespace

std::shared_ptr<Material> Materials::Load(std::string_view path) {
    return Cache().Get(path, LoadFile);
}

std::shared_ptr<Material> Materials::Default() {
    // One mutable object for all callers: tinting it would tint each renderer that uses it, so
    // tint a copy instead.
    static const std::shared_ptr<Material> white = std::make_shared<Material>("Default");
    return white;
}

std::shared_ptr<Material> Materials::Parse(std::string_view text, std::string_view source) {
    auto material = std::make_shared<Material>(source);
    nlohmann::json j;
    std::string problem;
    if (!ReadJson(text, j, problem)) {
        Log::Error("Material {}: {}; a white material is used", source, problem);
        return material;
    }
    if (!j.is_object()) {
        Log::Error("Material {}: expected a JSON object, got {}; a white material is used", source,
                   JsonExcerpt(j));
        return material;
    }
    // The locals start from the new material's own values, so an absent key leaves white, no
    // texture or black emission.
    Color color = material->color();
    std::string texture;
    Color emission = material->emissionColor();
    ReadKey(j, "color", source, color);
    ReadKey(j, "texture", source, texture);
    ReadKey(j, "emission", source, emission);
    WarnUnknownKeys(j, source);
    material->SetColor(color);
    material->SetTexture(texture);
    material->SetEmissionColor(emission);
    return material;
}

void Materials::ClearCache() {
    // Materials still held elsewhere live on through their shared_ptr, but the next Load of the
    // same path makes a separate object.
    Cache().Clear();
}

}  // namespace hex
