#include "game/World/GroundLatticeProxy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/World/Battlefield.h"

namespace hexgame {

glm::vec3 GroundLatticeProxy::AnchorFor(const glm::vec3& point) {
    // Even columns have no half-row shift, so one layout of the tiles fits every anchor. The
    // arithmetic is the battlefield's, operation for operation, so tiles meet cells bit for bit.
    const int column = hex::RoundToInt(point.x / Battlefield::kColumnPitch) & ~1;
    const int row = hex::RoundToInt(point.z / Battlefield::kRowPitch);
    const float x = static_cast<float>(column) * Battlefield::kColumnPitch;
    const float z = (static_cast<float>(row) * 8.0f) * Battlefield::Sin60;
    return {x, point.y, z};
}

void GroundLatticeProxy::Awake() {
    if (!tiles) {
        hex::Log::Warning("GroundLatticeProxy on {}: no \"tiles\" child to keep on the lattice",
                          gameObject().name());
    }
}

void GroundLatticeProxy::FollowLattice() {
    hex::Transform* parent = tiles.Get();
    if (parent == nullptr) return;
    parent->SetPositionAndRotation(AnchorFor(transform().position()), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace hexgame
