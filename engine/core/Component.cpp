/*
 * Reaches the transform through the owning object, and reports a real change of the enabled flag
 * to the owner's scene, if attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hex {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->scene().OnComponentEnabledChanged(*this);
}

}  // namespace hex
