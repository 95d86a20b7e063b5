/*
 * Registers the seven visual component types with the ComponentRegistry, one call per type.
 */
#include "engine/visual/VisualComponents.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Camera.h"
#include "engine/visual/LineRenderer.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "engine/visual/TrailRenderer.h"

namespace hex {

// A new visual component needs its own call here. SkinnedMeshRenderer has one too although it
// derives from MeshRenderer, since each call names a single type.
void RegisterVisualComponents() {
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
}

}  // namespace hex
