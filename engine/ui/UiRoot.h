#pragma once
// The UI root: one object whose children are the four layer canvases, drawn in this order (each
// one on top of the previous). Windows are parented to the canvas of their layer.
#include <string_view>

namespace hex {

class GameObject;
class Transform;

enum class UiLayer { Normal = 0, Modal = 1, Tips = 2, System = 3 };

class UiRoot {
  public:
    static constexpr int kLayerCount = 4;
    // Sort orders 0, 100, 200, 300 leave room for canvases between the layers.
    static constexpr int kSortOrderStep = 100;

    // "NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel".
    static std::string_view LayerCanvasName(UiLayer layer);
    static int LayerSortOrder(UiLayer layer) { return static_cast<int>(layer) * kSortOrderStep; }

    // A root object (layer "UI") with the four full-screen layer canvases as children, in the
    // current scene or under parent. Game code adds its own root component to it.
    static GameObject* Create(std::string_view name = "UIRoot", Transform* parent = nullptr);
    // Gives an existing root the layer canvases it lacks (a root authored in a scene template).
    static void AddMissingLayerCanvases(GameObject& root);
    // The root's canvas for the layer, found by name; null if it has none.
    static Transform* LayerCanvas(const Transform& root, UiLayer layer);
};

}  // namespace hex
