#pragma once
// A text label in the 3D world (the floating damage and gold numbers), drawn at the object's
// position. With faceCamera it turns to face the camera each frame (a billboard). Data only.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hex {

class TextMesh final : public Component {
    HEX_COMPONENT(TextMesh)

  public:
    static constexpr int kDefaultFontSize = 32;

    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_ = text; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    // World units per font pixel: the label's height is about fontSize * characterSize * 0.1.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    bool faceCamera() const { return faceCamera_; }
    void SetFaceCamera(bool on) { faceCamera_ = on; }

    void Fields(FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;

  private:
    std::string text_;
    Color color_ = Color::white;
    int fontSize_ = kDefaultFontSize;
    float characterSize_ = 1.0f;
    bool faceCamera_ = true;
};

}  // namespace hex
