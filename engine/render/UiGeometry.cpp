/*
 * Builds fans of textured vertices for images and glyphs and adds them to a UiMesh. Both paths
 * place corners through the plane and find texture coordinates through an AtlasRegion, whose page
 * decides the batch. SetFont has to supply the font and its region before AddText adds anything.
 */
#include "engine/render/UiGeometry.h"

#include "engine/render/FillShape.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Image.h"

namespace hex {

void UiGeometry::AddImage(UiMesh& mesh, const UiPlane& plane, const Image& image, const UiRect& rect,
                          std::uint32_t color) {
    glm::vec2 points[FillShape::kMaxPoints];
    const int count = FillShape::Of(image, points);
    // Leaving before Find means a sprite with nothing to show is not uploaded yet.
    if (count == 0) return;
    const AtlasRegion* found = image.sprite() ? sprites_.Find(image.sprite()) : nullptr;
    const AtlasRegion& region = found ? *found : sprites_.white();
    const UiRect drawn = image.ContentRect(rect);
    UiVertex vertices[FillShape::kMaxPoints];
    for (int i = 0; i < count; ++i) {
        vertices[i].position = plane.At(drawn.min() + points[i] * drawn.size());
        // The same unit point drives position and texture, so a partial fill cuts the picture
        // instead of squeezing it. In the white region both corners are equal, so every point
        // reads one texel position.
        vertices[i].uv = region.At(points[i]);
        vertices[i].color = color;
    }
    mesh.AddFan(region.page, vertices, count);
}

void UiGeometry::AddText(UiMesh& mesh, const UiPlane& plane, const TextLayout& layout, std::uint32_t color) {
    if (!font_ || layout.glyphs().empty()) return;
    const glm::vec2 atlasSize(static_cast<float>(font_->width()), static_cast<float>(font_->height()));
    for (const LaidGlyph& g : layout.glyphs()) {
        // The glyph's corners in the atlas's unit square (y up, as AtlasRegion::At takes them).
        const glm::vec2 unitMin(static_cast<float>(g.atlasX) / atlasSize.x,
                                1.0f - static_cast<float>(g.atlasY + g.atlasHeight) / atlasSize.y);
        // Atlas rows count down from the top, so y is flipped: with an atlas 512 high, a glyph at
        // row 10 and 20 high spans 1 - 30 / 512 to 1 - 10 / 512.
        const glm::vec2 unitMax(static_cast<float>(g.atlasX + g.atlasWidth) / atlasSize.x,
                                1.0f - static_cast<float>(g.atlasY) / atlasSize.y);
        const glm::vec2 corners[4][2] = {{g.min, unitMin},
                                         {{g.max.x, g.min.y}, {unitMax.x, unitMin.y}},
                                         {g.max, unitMax},
                                         {{g.min.x, g.max.y}, {unitMin.x, unitMax.y}}};
        UiVertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = plane.At(corners[i][0]);
            vertices[i].uv = fontRegion_.At(corners[i][1]);
            vertices[i].color = color;
            vertices[i].softness = layout.softness();
        }
        mesh.AddFan(fontRegion_.page, vertices, 4);
    }
}

}  // namespace hex
