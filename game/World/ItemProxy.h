#pragma once
// A marker for templates: no fields, no behaviour.
#include "engine/core/Component.h"

namespace hexgame {

class ItemProxy final : public hex::Component {
    HEX_COMPONENT(ItemProxy)

  public:
    ItemProxy() = default;
    ItemProxy(const ItemProxy&) = default;
};

}  // namespace hexgame
