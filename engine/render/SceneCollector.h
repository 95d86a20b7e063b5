#pragma once
// One walk over a scene per frame: what there is to draw, in depth-first order from the roots,
// skipping inactive subtrees and disabled components. The lists are kept between frames, so a
// steady scene allocates nothing.
#include <vector>

namespace hex {

class Camera;
class GameObject;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TrailRenderer;

class SceneCollector {
  public:
    void Collect(const Scene& scene);

    // The first active camera found, or null.
    const Camera* camera() const { return camera_; }
    const std::vector<const MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<const ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<const TrailRenderer*>& trails() const { return trails_; }
    const std::vector<const LineRenderer*>& lines() const { return lines_; }

  private:
    void Visit(const GameObject& object);

    const Camera* camera_ = nullptr;
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<const TrailRenderer*> trails_;
    std::vector<const LineRenderer*> lines_;
};

}  // namespace hex
