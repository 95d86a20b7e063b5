#pragma once
// A drop shadow under the graphic on the same object: the graphic drawn again in effectColor,
// offset by effectDistance (reference units, x right, y up). Data only.
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class Shadow final : public Component {
    HEX_COMPONENT(Shadow)

  public:
    Shadow() = default;
    Shadow(const Shadow&) = default;

    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color) { effectColor_ = color; }
    const glm::vec2& effectDistance() const { return effectDistance_; }
    void SetEffectDistance(const glm::vec2& distance) { effectDistance_ = distance; }
    // The shadow's alpha is multiplied by the graphic's.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    void Fields(FieldVisitor& v) override;

  private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace hex
