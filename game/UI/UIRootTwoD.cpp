/*
 * Sets up the UI root when it wakes and maps each window type to the canvas its windows hang
 * under. Awake stores the four canvases, which CanvasOf returns and SortWindow uses as parents, so
 * Awake has to run first.
 */
#include "game/UI/UIRootTwoD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRoot.h"

namespace hexgame {

void UIRootTwoD::Awake() {
    // The Ref is null once an earlier root was destroyed, so a later root can take its place.
    if (UIRootTwoD* existing = instance_.Get(); existing && existing != this) {
        hex::Log::Error(" UIRoot2D Already Awaked !!! ");
        hex::Destroy(&gameObject());
        // Leaves before instance_ is written, so the first root stays the instance.
        return;
    }
    instance_ = this;
    // Has to come before the lookups below, which would otherwise not find a canvas the scene left
    // out.
    hex::UiRoot::AddMissingLayerCanvases(gameObject());
    const hex::Transform& root = transform();
    normalCanvas_ = hex::UiRoot::LayerCanvas(root, hex::UiLayer::Normal);
    modalCanvas_ = hex::UiRoot::LayerCanvas(root, hex::UiLayer::Modal);
    tipCanvas_ = hex::UiRoot::LayerCanvas(root, hex::UiLayer::Tips);
    systemCanvas_ = hex::UiRoot::LayerCanvas(root, hex::UiLayer::System);
    gameObject().scene().DontDestroyOnLoad(&gameObject());
}

hex::Transform* UIRootTwoD::CanvasOf(WindowType type) const {
    switch (type) {
        case WindowType::Normal:
            return normalCanvas_.Get();
        case WindowType::Modal:
            return modalCanvas_.Get();
        case WindowType::Tips:
            return tipCanvas_.Get();
        case WindowType::System:
            return systemCanvas_.Get();
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(hex::Transform& window, WindowType type) const {
    if (hex::Transform* canvas = CanvasOf(type)) window.SetParent(canvas, false);
}

}  // namespace hexgame
