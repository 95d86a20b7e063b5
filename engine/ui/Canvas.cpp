/*
 * Keeps a shared list of enabled canvases, finds the root canvas of a node and orders canvases for
 * drawing. Enabling stamps a rising number that breaks ties between equal sort orders, so a canvas
 * switched off and on again moves above its equals.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace hex {

bool Canvas::IsRoot() const {
    return RootNodeOf(transform()) == &transform();
}

bool Canvas::DrawsBefore(const Canvas& a, const Canvas& b) {
    if (a.sortOrder_ != b.sortOrder_) return a.sortOrder_ < b.sortOrder_;
    return a.enableOrder_ < b.enableOrder_;
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->TypeName() == kTypeName) return static_cast<Canvas*>(c.get());
    }
    return nullptr;
}

// Climbs to the top instead of stopping at the first canvas, so the outermost one wins. A disabled
// canvas counts too.
const Transform* Canvas::RootNodeOf(const Transform& node) {
    const Transform* root = nullptr;
    for (const Transform* t = &node; t; t = t->parent()) {
        if (Of(t->gameObject())) root = t;
    }
    return root;
}

void Canvas::OnEnable() {
    enableOrder_ = ++nextEnableOrder_;
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
}

void Canvas::Fields(FieldVisitor& v) {
    v("sortOrder", sortOrder_);
}

}  // namespace hex
