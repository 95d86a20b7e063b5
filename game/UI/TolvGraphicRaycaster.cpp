/*
 * Limits the event system's raycast to one canvas and supplies that canvas's event camera. Raycast
 * takes the single hit it is given and climbs its parents; a hit elsewhere gives null, even if
 * this canvas has a target underneath it.
 */
#include "game/UI/TolvGraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEventSystem.h"

namespace hexgame {
namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

hex::GameObject* FindTagged(hex::Transform& node, std::string_view tag) {
    // Depth-first with the parent before its children, so the first active match in hierarchy
    // order wins.
    if (node.gameObject().tag() == tag && node.gameObject().activeInHierarchy()) return &node.gameObject();
    for (hex::Transform* child : node.children()) {
        if (hex::GameObject* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}

bool IsInside(const hex::Transform& node, const hex::Transform& ancestor) {
    for (const hex::Transform* t = &node; t; t = t->parent()) {
        // The walk starts at the node itself, so a hit on the canvas object counts as inside.
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace

hex::GameObject* TolvGraphicRaycaster::eventCamera() {
    // A found camera is kept, but while there is none every call searches the scene again.
    if (!TargetCamera) TargetCamera = FindMainCamera();
    return TargetCamera.Get();
}

hex::GameObject* TolvGraphicRaycaster::FindMainCamera() {
    for (hex::Transform* root : hex::Scene::Current().Roots()) {
        if (hex::GameObject* found = FindTagged(*root, kMainCameraTag)) return found;
    }
    return nullptr;
}

hex::GameObject* TolvGraphicRaycaster::Raycast(hex::UiEventSystem& events,
                                               const glm::vec2& screenPosition) const {
    hex::GameObject* hit = events.Raycast(screenPosition);
    return hit && IsInside(hit->transform(), transform()) ? hit : nullptr;
}

void TolvGraphicRaycaster::Fields(hex::FieldVisitor& v) {
    v("TargetCamera", TargetCamera);
}

}  // namespace hexgame
