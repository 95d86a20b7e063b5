/*
 * Builds immutable triangle meshes from primitive names or content JSON and hands them out as
 * shared pointers. Find tries the primitive names first and otherwise goes through the content
 * cache to LoadFile and Parse. Parse reads the lists and validates them before it constructs a
 * Mesh, because the constructor uses the indices unchecked. The constructor then fills in normals
 * where needed and measures the bounds.
 */
#include "engine/visual/Mesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/resource/JsonValue.h"
#include "engine/resource/Resources.h"
#include "engine/visual/ContentCache.h"
#include "engine/visual/PrimitiveMeshes.h"
#include "engine/resource/JsonReader.h"

namespace hex {
namespace {

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    // tolower is undefined for negative values, so each char goes through unsigned char first.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

ContentCache<std::shared_ptr<const Mesh>>& Cache() {
    static ContentCache<std::shared_ptr<const Mesh>> cache;
    return cache;
}

std::vector<glm::vec3> Triples(const std::vector<float>& flat) {
    std::vector<glm::vec3> out;
    out.reserve(flat.size() / 3);
    // Numbers past the last whole triple are dropped; Parse has already refused such lists through
    // Problem.
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3)
        out.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
    return out;
}

// Area-weighted face normals summed at each corner.
std::vector<glm::vec3> FaceNormals(const std::vector<glm::vec3>& positions,
                                   const std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        // The cross product is as long as twice the triangle's area, so leaving it unnormalised
        // gives large faces more weight. Its direction follows the winding: (0, 0, 0), (0, 0, 1),
        // (1, 0, 0) gives (0, 1, 0), facing up.
        const glm::vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex used by no triangle, or only by triangles without area, sums to zero; it gets
        // an upward normal instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
    }
    return normals;
}

// The reason a mesh file cannot stand, or empty.
std::string Problem(const std::vector<float>& vertices, const std::vector<int>& indices,
                    const std::vector<float>& normals) {
    if (vertices.empty() || vertices.size() % 3 != 0)
        return fmt::format("\"vertices\" must hold x, y, z triples, got {} numbers", vertices.size());
    if (indices.empty() || indices.size() % 3 != 0)
        return fmt::format("\"indices\" must hold three per triangle, got {}", indices.size());
    // Nine numbers make three vertices, so indices 0 to 2 pass and 3 is refused. FaceNormals
    // relies on this check, as it indexes the positions directly.
    const auto count = static_cast<long long>(vertices.size() / 3);
    for (int index : indices) {
        if (index < 0 || index >= count)
            return fmt::format("index {} is outside the {} vertices", index, count);
    }
    if (!normals.empty() && normals.size() != vertices.size())
        return fmt::format("\"normals\" must match the vertices ({} numbers), got {}", vertices.size(),
                           normals.size());
    return {};
}

template <class T>
bool ReadList(const nlohmann::json& j, std::string_view key, std::string_view source, T& out) {
    const auto it = j.find(key);
    // A missing key counts as success and leaves the list empty. Problem then refuses empty
    // vertices or indices, while empty normals mean they are to be computed.
    if (it == j.end()) return true;
    if (ReadJsonValue(*it, out)) return true;
    Log::Error("Mesh {}: \"{}\" expected {}, got {}", source, key, ExpectedJsonValue(out), JsonExcerpt(*it));
    return false;
}

std::shared_ptr<const Mesh> LoadFile(std::string_view path) {
    if (!Resources::Exists(path, ".json")) {
        Log::Error("Mesh {}: no file {}.json under the content root", path, path);
        return nullptr;
    }
    std::optional<std::string> text = Resources::LoadText(std::string(path) + ".json");
    // A null result is cached as well, so a bad path is not read again until the cache is cleared
    // or the content root changes.
    return text ? Mesh::Parse(*text, path) : nullptr;
}

}  // namespace

Mesh::Mesh(std::string_view name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
           std::vector<std::uint32_t> indices)
    : name_(name),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      indices_(std::move(indices)) {
    // Works on the members because the parameters have been moved from. Any count other than one
    // normal per position, including none, discards the given normals. Each index must be below
    // the position count.
    if (normals_.size() != positions_.size()) normals_ = FaceNormals(positions_, indices_);
    ComputeBounds();
}

void Mesh::ComputeBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first point rather than the origin keeps the origin out of the box when
    // the mesh lies away from it.
    glm::vec3 lo = positions_.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

bool Mesh::IsPrimitive(std::string_view name) {
    const std::string lowered = Lowered(name);
    const auto& names = PrimitiveMeshes::Names();
    return std::find(names.begin(), names.end(), lowered) != names.end();
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    // Built once per process: primitives never depend on content.
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> built;
    // The lowered name is the key, so "Cube" and "cube" share one mesh.
    const std::string lowered = Lowered(name);
    if (auto it = built.find(lowered); it != built.end()) return it->second;
    std::optional<Mesh> mesh = PrimitiveMeshes::Build(lowered);
    // Unknown names are not stored, so they are looked up afresh on each call.
    if (!mesh) return nullptr;
    return built.emplace(lowered, std::make_shared<const Mesh>(std::move(*mesh))).first->second;
}

std::shared_ptr<const Mesh> Mesh::Load(std::string_view path) {
    return Cache().Get(path, LoadFile);
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view nameOrPath) {
    // Primitive names win over content: a file whose whole path is "cube", in any case, can't be
    // reached through Find, only through Load.
    if (IsPrimitive(nameOrPath)) return Primitive(nameOrPath);
    return Load(nameOrPath);
}

std::shared_ptr<const Mesh> Mesh::Parse(std::string_view text, std::string_view source) {
    nlohmann::json j;
    std::string problem;
    if (!ReadJson(text, j, problem)) {
        Log::Error("Mesh {}: {}", source, problem);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error("Mesh {}: expected a JSON object, got {}", source, JsonExcerpt(j));
        return nullptr;
    }
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> normals;
    // Stops at the first list of the wrong type, so one call logs at most one such error.
    if (!ReadList(j, "vertices", source, vertices) || !ReadList(j, "indices", source, indices) ||
        !ReadList(j, "normals", source, normals)) {
        return nullptr;
    }
    if (const std::string problem = Problem(vertices, indices, normals); !problem.empty()) {
        Log::Error("Mesh {}: {}", source, problem);
        return nullptr;
    }
    // The conversion to unsigned can't wrap, since Problem has refused negative indices. Empty
    // normals reach the constructor as an empty list, which makes it compute them.
    return std::make_shared<const Mesh>(source, Triples(vertices), Triples(normals),
                                        std::vector<std::uint32_t>(indices.begin(), indices.end()));
}

void Mesh::ClearCache() {
    // Drops only the content meshes; primitives stay in their own map, and meshes still held
    // elsewhere stay alive.
    Cache().Clear();
}

}  // namespace hex
