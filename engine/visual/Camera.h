#pragma once
// The eye the scene is drawn from: a perspective camera looking along its transform's +z with
// its +y up. The renderer draws the scene through the first active and enabled one it finds.
//
// Template fields: fieldOfView (vertical, degrees), nearClip, farClip, backgroundColor (what the
// frame is cleared to). A field that cannot stand (a field of view outside (0, 180), a near plane
// not in front of the camera, a far plane not beyond the near one) is logged and its default kept.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class Camera final : public Component {
    HEX_COMPONENT(Camera)

  public:
    static constexpr float kDefaultFieldOfView = 50.0f;
    static constexpr float kDefaultNearClip = 0.3f;
    static constexpr float kDefaultFarClip = 500.0f;
    static constexpr Color kDefaultBackground{0.55f, 0.78f, 0.93f, 1.0f};

    float fieldOfView = kDefaultFieldOfView;
    float nearClip = kDefaultNearClip;
    float farClip = kDefaultFarClip;
    Color backgroundColor = kDefaultBackground;

    // A camera follows what the fixed steps move, so frames draw it between steps as well.
    void Awake() override;
    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
};

}  // namespace hex
