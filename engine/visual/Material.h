#pragma once
// How a surface looks: a colour, an optional texture and an emission colour. Materials loaded
// from content are shared by every renderer that names them (see Materials); a renderer's own
// instance (MeshRenderer::material) is a copy that can be tinted alone.
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace hex {

class Material {
  public:
    Material() = default;
    explicit Material(std::string_view name, const Color& color = Color::white)
        : name_(name), color_(color) {}

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Resource path of an image ("Atlas/Ground"), empty for none.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string_view path) { texture_ = path; }

    // Added to the lit colour; black (the default) emits nothing.
    const Color& emissionColor() const { return emissionColor_; }
    void SetEmissionColor(const Color& color) { emissionColor_ = color; }

  private:
    std::string name_ = "Default";
    Color color_ = Color::white;
    std::string texture_;
    Color emissionColor_ = Color::black;
};

}  // namespace hex
