/*
 * Builds the UI root and its layer canvases, and finds them again by name. The names are therefore
 * the link between creation and lookup: a renamed canvas counts as lacking and a new one is added.
 */
#include "engine/ui/UiRoot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hex {

std::string_view UiRoot::LayerCanvasName(UiLayer layer) {
    switch (layer) {
        case UiLayer::Normal:
            return "NormalPanel";
        case UiLayer::Modal:
            return "ModalPanel";
        case UiLayer::Tips:
            return "TipsPanel";
        case UiLayer::System:
            return "SystemPanel";
    }
    // Reached only by a value outside the enum.
    return {};
}

GameObject* UiRoot::Create(std::string_view name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer("UI");
    AddMissingLayerCanvases(*root);
    return root;
}

void UiRoot::AddMissingLayerCanvases(GameObject& root) {
    // The cast relies on the UiLayer values running from 0 to kLayerCount - 1 without gaps.
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<UiLayer>(i);
        // A canvas already there is left as it is, including its sort order.
        if (LayerCanvas(root.transform(), layer)) continue;
        GameObject* panel = GameObject::Create(LayerCanvasName(layer), &root.transform());
        panel->SetLayer("UI");
        panel->AddComponent<RectTransform>()->Stretch();
        panel->AddComponent<Canvas>()->SetSortOrder(LayerSortOrder(layer));
    }
}

Transform* UiRoot::LayerCanvas(const Transform& root, UiLayer layer) {
    return root.Find(LayerCanvasName(layer));
}

}  // namespace hex
