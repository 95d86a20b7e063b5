#pragma once
// The UI geometry of one pass, ready to upload: vertices, triangle indices, and batches of
// consecutive triangles that sample the same texture page (one draw call each). Clear keeps the
// storage, so a steady frame allocates nothing.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace hex {

struct UiVertex {
    glm::vec3 position{0.0f};  // target pixels (canvases) or world units
    glm::vec2 uv{0.0f};
    std::uint32_t color = 0;  // RGBA, 8 bits each, red in the lowest byte
    float softness = 0.0f;    // 0 for an image; the distance-field edge smoothing for a glyph
};

class UiMesh {
  public:
    struct Batch {
        int page = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // The colour with its alpha multiplied, clamped to 8 bits a channel.
    static std::uint32_t Pack(const Color& color, float alphaFactor = 1.0f);

    void Clear();
    // A polygon that is star-shaped around its first vertex (a convex one, or a pie from its
    // centre), as a triangle fan. Fewer than three vertices add nothing.
    void AddFan(int page, const UiVertex* vertices, int count);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace hex
