#pragma once
// A surface the UI is drawn on. A canvas with no canvas above it is a root canvas: it covers the
// whole screen and its tree is drawn (and hit) as one layer, ordered among the root canvases by
// sortOrder (ties: the canvas enabled first is below). A canvas inside another canvas is just
// part of that tree; its sortOrder is not used.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace hex {

class GameObject;
class Transform;

class Canvas final : public Component {
    HEX_COMPONENT(Canvas)

  public:
    Canvas() = default;
    Canvas(const Canvas& other) : Component(other), sortOrder_(other.sortOrder_) {}

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    bool IsRoot() const;
    // Bigger draws later (on top); among equal sort orders, the one enabled first is below.
    std::uint64_t enableOrder() const { return enableOrder_; }
    static bool DrawsBefore(const Canvas& a, const Canvas& b);

    // The object's canvas, found by type name.
    static Canvas* Of(const GameObject& object);
    // The node of the root canvas above node (node itself if it is one), or null.
    static const Transform* RootNodeOf(const Transform& node);
    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

  private:
    static inline std::vector<Canvas*> enabled_;
    static inline std::uint64_t nextEnableOrder_ = 0;

    int sortOrder_ = 0;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace hex
