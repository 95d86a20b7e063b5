/*
 * Sorts a scene's enabled components into one list per kind of drawing, walking from each root
 * down through its children. Collect empties the previous result before Visit appends to it, since
 * the lists are members that outlive the call. They hold plain pointers into the scene, so a
 * result is good only while those components exist.
 */
#include "engine/render/SceneCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/visual/Camera.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "engine/visual/TrailRenderer.h"

namespace hex {

void SceneCollector::Collect(const Scene& scene) {
    camera_ = nullptr;
    meshes_.clear();
    particleSystems_.clear();
    trails_.clear();
    lines_.clear();
    for (const Transform* root : scene.Roots())
        Visit(root->gameObject());
}

void SceneCollector::Visit(const GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        // The type name sorts out the many components that draw nothing without a cast per kind;
        // the checked cast then guards against a look-alike name.
        const std::string_view type = component->TypeName();
        const Component* c = component.get();
        // Skinned meshes share the list with plain ones; a component that the cast does not find
        // to be a MeshRenderer is dropped silently.
        if (type == MeshRenderer::kTypeName || type == SkinnedMeshRenderer::kTypeName) {
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) meshes_.push_back(mesh);
        } else if (type == ParticleSystem::kTypeName) {
            if (auto* fx = dynamic_cast<const ParticleSystem*>(c)) particleSystems_.push_back(fx);
        } else if (type == TrailRenderer::kTypeName) {
            if (auto* trail = dynamic_cast<const TrailRenderer*>(c)) trails_.push_back(trail);
        } else if (type == LineRenderer::kTypeName) {
            if (auto* line = dynamic_cast<const LineRenderer*>(c)) lines_.push_back(line);
        } else if (type == Camera::kTypeName) {
            // The first camera in walk order wins. A failed cast leaves camera_ null, so a later
            // one can still be taken.
            if (!camera_) camera_ = dynamic_cast<const Camera*>(c);
        }
    }
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject());
}

}  // namespace hex
