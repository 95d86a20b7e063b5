#pragma once
// The game's one camera, held on the snake head like a boom: it sits at `distance` from its
// focus along two fixed angles and looks at it. The angles and the base distance are read once,
// at start-up, from where the camera was placed in the first scene relative to the origin
// (SetFocusAngel). Afterwards the distance follows the snake's size: the higher its highest
// segment level, the further back the camera, gliding outward at one unit per second and
// coming in at once. The follow runs in LateUpdate, after the snake has moved for the frame.
//
// The offset from the focus for distance d, horizontal angle h and elevation v:
//   (d cos v sin h, d sin v, d cos v cos h)
// so h = 0 puts the camera on the focus's +z side and h = 90 on its +x side.
//
// The fields are public and named as the rest of the game writes them (PlayerMgr sets
// FocusGoal to the snake head).
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Framework/SingletonMonoBehavior.h"

namespace hexgame {

class CameraMgr final : public SingletonMonoBehavior<CameraMgr> {
    HEX_COMPONENT(CameraMgr)

  public:
    // Used by SetFocusAngel when the camera stands on its focus point (no direction can be read
    // from the placement): behind and above, looking toward +z.
    static constexpr glm::vec3 kFallbackOffset{0.0f, 20.0f, -10.0f};

    // The main camera's transform; this object's own unless the scene names another.
    hex::Ref<hex::Transform> m_trans;
    // Degrees around the focus, in (-180, 180]; 0 is the focus's +z side, 90 its +x side.
    float hAngle = 0.0f;
    // Degrees of elevation above the focus's horizontal plane.
    float vAngle = 0.0f;
    // Distance of the authored placement from the start-up focus point.
    float baseDistance = 0.0f;
    // Current distance from the focus.
    float distance = 0.0f;
    // What the camera follows; none leaves the camera where it is.
    hex::Ref<hex::Transform> FocusGoal;

    // Derives the angles and both distances from the camera's current position relative to p.
    void SetFocusAngel(const glm::vec3& p);
    // One frame's step of the distance toward its target for the snake's highest level.
    void SetHightSlow();
    // The same step for a given highest segment level.
    void SetHightSlow(int maxLV);
    // Puts the camera at targetPos + GetLookDir() and turns it to look at targetPos.
    void Adsorption(const glm::vec3& targetPos);
    // The offset of the camera from its focus for the current distance and angles.
    glm::vec3 GetLookDir() const;
    void SetFocusGoal(hex::Transform* _focus);

    static float GetAngle2Radian(float angle);
    static float GetRadian2Angle(float Radian);

    void Awake() override;
    void LateUpdate() override;
    void Fields(hex::FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    hex::Transform& CameraTransform();
};

}  // namespace hexgame
