/*
 * Turns a resource path into a decoded RGBA image shared through one process-wide map. Load
 * resolves the path to a file, returns the map's entry for that file if there is one, and
 * otherwise runs ReadFile and then Decode. Both report failure through the same reason string,
 * which ends up in Load's single error line. An entry is added only after a successful decode.
 */
#include "engine/ui/Sprites.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/Resources.h"

namespace hex {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    return cache;
}

// The path as it can be shown in a log line (content may hold control bytes).
std::string Printable(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and
        // being replaced where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return out;
}

// Case-sensitive: a path ending in ".PNG" counts as having no extension, so Load adds ".png" to
// it.
bool EndsWithPng(std::string_view path) {
    return path.size() >= 4 && path.substr(path.size() - 4) == ".png";
}

// The whole file, or nullopt with the reason.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& reason) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        reason = "no such file";
        return std::nullopt;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    // Checked before the read, so an oversized file is not pulled into memory.
    if (error || bytes > Resources::kMaxFileBytes) {
        reason = error ? error.message() : "file too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit but not eofbit set, so it ends here too.
    if (!in.good() && !in.eof()) {
        reason = "read failed";
        return std::nullopt;
    }
    return data;
}

std::shared_ptr<const Sprite> Decode(std::string_view path, const std::string& data, std::string& reason) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count.
    // A 2 x 3 image therefore yields 2 * 3 * 4 = 24 bytes.
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                                          static_cast<int>(data.size()), &width, &height, &channels, 4);
    if (!rgba) {
        reason = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->name = ResourcePath::FileName(path);
    if (EndsWithPng(sprite->name)) sprite->name.resize(sprite->name.size() - 4);
    sprite->width = width;
    sprite->height = height;
    // The pixels are copied into a vector, so stb's buffer can be freed straight away.
    sprite->pixels = std::make_shared<const std::vector<std::uint8_t>>(rgba, rgba + bytes);
    stbi_image_free(rgba);
    return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> Sprites::Load(std::string_view path) {
    const std::string_view extension = EndsWithPng(path) ? "" : ".png";
    const std::optional<std::filesystem::path> file =
        ResourcePath::ToFile(Resources::ContentRoot(), path, extension);
    // This first reason stands only when ToFile gives no file; a failing ReadFile or Decode
    // overwrites it.
    std::string reason = "unsafe resource path";
    if (file) {
        // Keyed by the resolved file, so a path with and without ".png" shares one entry. The
        // sprite's path field keeps the spelling of the call that decoded it.
        const std::string key = file->string();
        if (auto found = Cache().find(key); found != Cache().end()) return found->second;
        if (const std::optional<std::string> data = ReadFile(*file, reason)) {
            if (auto sprite = Decode(path, *data, reason)) {
                Cache().emplace(key, sprite);
                return sprite;
            }
        }
    }
    Log::Error("Sprite: cannot read {}{}: {}", Printable(path), extension, reason);
    return nullptr;
}

std::size_t Sprites::CachedCount() {
    return Cache().size();
}

// The visitor must not call Clear, which would destroy the entry being iterated.
void Sprites::ForEachCached(const std::function<void(const std::shared_ptr<const Sprite>&)>& visit) {
    for (const auto& [path, sprite] : Cache())
        visit(sprite);
}

void Sprites::Clear() {
    Cache().clear();
}

}  // namespace hex
