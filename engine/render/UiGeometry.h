#pragma once
// Turns images and laid-out texts into UI mesh polygons on a plane: a canvas maps its local
// units to target pixels, the world UI to a quad in the scene. Images sample their sprite's
// atlas region (the white block without one), cut by their fill; glyphs sample the glyph atlas.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRect.h"

namespace hex {

class FontAtlas;
class Image;
class TextLayout;
class UiMesh;

// Local 2D units (x right, y up) placed in the output space.
struct UiPlane {
    glm::vec3 origin{0.0f};
    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};

    glm::vec3 At(const glm::vec2& p) const { return origin + axisX * p.x + axisY * p.y; }
};

class UiGeometry {
  public:
    explicit UiGeometry(SpriteAtlas& sprites) : sprites_(sprites) {}

    // The glyph atlas the texts use and where it lies on the pages; null for no texts.
    void SetFont(const FontAtlas* font, const AtlasRegion& region) {
        font_ = font;
        fontRegion_ = region;
    }
    const FontAtlas* font() const { return font_; }

    // The image in rect (its preserveAspect and fill applied) in a packed colour.
    void AddImage(UiMesh& mesh, const UiPlane& plane, const Image& image, const UiRect& rect,
                  std::uint32_t color);
    // The glyphs of a layout made with font().
    void AddText(UiMesh& mesh, const UiPlane& plane, const TextLayout& layout, std::uint32_t color);

  private:
    SpriteAtlas& sprites_;
    const FontAtlas* font_ = nullptr;
    AtlasRegion fontRegion_;
};

}  // namespace hex
