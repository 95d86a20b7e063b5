#pragma once
// The physics calls game code makes, on the current world (PhysicsWorld::Current()). Without a
// world, queries find nothing and gravity is the default.
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace hex {

class Collider;

class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // Colliders (triggers included) on the masked layers that touch or overlap the sphere, in
    // registration order, written into results (cleared first; its capacity is reused).
    // Returns how many were found.
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                             std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Makes the world see every transform where it is now (otherwise it reads them at each step).
    static void SyncTransforms();
};

}  // namespace hex
