#pragma once
// A text label on a canvas. Data only: the renderer lays the glyphs out in the rect. Unlike an
// image, a label does not catch the pointer unless asked to.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace hex {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Graphic {
    HEX_COMPONENT(Text)

  public:
    static constexpr int kDefaultFontSize = 14;

    Text() : Graphic(Color(0.196f, 0.196f, 0.196f, 1.0f), false) {}
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace hex
