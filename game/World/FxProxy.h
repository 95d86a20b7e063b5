#pragma once
// Hands its effect (or floating text) back to the framework pool waitTime seconds of game time
// after each activation of its object.
#include "engine/core/Component.h"

namespace hexgame {

class FxProxy final : public hex::Component {
    HEX_COMPONENT(FxProxy)

  public:
    FxProxy() = default;
    FxProxy(const FxProxy&) = default;

    bool isWoring = true;
    float curTime = 0.0f;
    float waitTime = 2.0f;

    void Fields(hex::FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace hexgame
