/*
 * Runs the same input through the material, mesh and settings readers in turn and aborts when a
 * result breaks a rule that its users depend on.
 */
#include <memory>

#include "engine/visual/Materials.h"
#include "engine/visual/Mesh.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/Services/SDKSettings.h"

namespace hexfuzz {
namespace {

constexpr std::string_view kSource = "Fuzz/content";

// A mesh that parsed must be safe to draw: every index names a vertex, one normal per vertex.
void CheckMesh(const hex::Mesh& mesh) {
    Require(mesh.normals().size() == mesh.positions().size(), "a mesh has not one normal per vertex");
    Require(mesh.indices().size() % 3 == 0, "a mesh has a partial triangle");
    for (const std::uint32_t index : mesh.indices())
        Require(index < mesh.positions().size(), "a mesh index names no vertex");
}

}  // namespace

int FuzzContentFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    // Even text that is no material must yield a material object.
    Require(hex::Materials::Parse(text, kSource) != nullptr, "a material read as null");
    // Null is a valid answer for text that is no mesh; only a parsed one is checked.
    if (const std::shared_ptr<const hex::Mesh> mesh = hex::Mesh::Parse(text, kSource)) CheckMesh(*mesh);
    const hexgame::SDKSettings settings = hexgame::SDKSettings::FromJson(text, kSource);
    // Comparisons with NaN are false, so `>= 0` rejects NaN as well as negative values.
    Require(settings.interstitialIntervalTime >= 0.0f && settings.adCountdownSeconds >= 0.0f &&
                settings.adReloadSeconds >= 0.0f,
            "a setting of time is negative or not a number");
    return 0;
}

}  // namespace hexfuzz
