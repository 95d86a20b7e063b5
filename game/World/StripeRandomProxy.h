#pragma once
// Gives a striped patch its own look when the object is created: local scale (a, 1, b) with a
// and b uniform in [3, 6], then a whole random turn about y. A pooled patch keeps its look.
// Placed on a child of the template, so the spawner's placement of the root does not undo it.
#include "engine/core/Component.h"

namespace hexgame {

class StripeRandomProxy final : public hex::Component {
    HEX_COMPONENT(StripeRandomProxy)

  public:
    static constexpr float kMinScale = 3.0f;
    static constexpr float kMaxScale = 6.0f;

    StripeRandomProxy() = default;
    StripeRandomProxy(const StripeRandomProxy&) = default;

    void Awake() override;
};

}  // namespace hexgame
