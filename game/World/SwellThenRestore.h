#pragma once
// A scale pulse: grows from the current local scale toward maxscale, then shrinks from maxscale
// to restoreScale and stops there. Each phase advances by frame time x Speed, so Speed 2 grows
// for about half a second and shrinks for about half a second.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hexgame {

class SwellThenRestore final : public hex::Component {
    HEX_COMPONENT(SwellThenRestore)

  public:
    SwellThenRestore() = default;
    SwellThenRestore(const SwellThenRestore&) = default;

    bool isWord = false;
    bool isSwell = false;
    float LerpTime = 0.0f;
    glm::vec3 maxscale{1.0f};
    glm::vec3 restoreScale{1.0f};
    float Speed = 1.0f;

    void StartWork(const glm::vec3& _maxscale, const glm::vec3& _restoreScale, float SpeedScale);

    void Fields(hex::FieldVisitor& v) override;
    void Update() override;

  private:
    void Grow(float step);
    void Shrink(float step);
};

}  // namespace hexgame
