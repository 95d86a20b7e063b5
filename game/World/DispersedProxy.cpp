/*
 * Frees the group's children from their root and drops the root.
 */
#include "game/World/DispersedProxy.h"

#include "engine/core/Scene.h"

namespace hexgame {

std::vector<hex::GameObject*> DispersedProxy::Dispersed() {
    hex::Transform* parent = transform().parent();
    std::vector<hex::GameObject*> children;
    children.reserve(static_cast<std::size_t>(transform().childCount()));
    // Reparenting shrinks the child list, so index 0 is the next child each time; a rising index
    // would skip some.
    while (transform().childCount() > 0) {
        hex::Transform* child = transform().GetChild(0);
        child->SetParent(parent, true);
        children.push_back(&child->gameObject());
    }
    hex::Destroy(&gameObject());
    return children;
}

}  // namespace hexgame
