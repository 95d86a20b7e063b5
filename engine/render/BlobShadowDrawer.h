#pragma once
// Draws a frame's shadow blobs (ShadowBlob) into the shadow map in one draw: each a quad around
// its ellipse, writing the blob's darkness to the red channel: 1 inside, fading out across a soft
// rim a tenth of its radius wide, and never narrower than a texel and a half so small blobs stay
// round. Blobs thinner than a texel are widened (and lightened to match), so thin shadows do not
// break up into dots. The caller binds the map and sets the blending (ShadowMap: the maximum, so
// the quads' empty corners and overlapping blobs never darken twice).
//
// The quads' corners are worked out here, one plain vertex list: software rasterizers pay for
// each instance of an instanced draw about what four corners cost to write.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/ShadowBlob.h"

namespace hex {

struct RenderStats;

class BlobShadowDrawer {
  public:
    BlobShadowDrawer() = default;
    ~BlobShadowDrawer();
    BlobShadowDrawer(const BlobShadowDrawer&) = delete;
    BlobShadowDrawer& operator=(const BlobShadowDrawer&) = delete;

    bool Init(std::string& error);
    // worldToClip maps world x, z on the plane to the map's clip space: xz * xy + zw; texel is
    // the world size of a texel of the map.
    void Draw(const std::vector<ShadowBlob>& blobs, const glm::vec4& worldToClip, float texel,
              RenderStats& stats);
    void Release();

  private:
    struct Corner {
        glm::vec2 onPlane;  // world x, z
        glm::vec4 disc;     // where in the disc (radius 1 at the ellipse), 1 / rim width, darkness
    };

    void AddQuad(const ShadowBlob& blob, float texel);
    void Upload();

    GlProgram program_;
    GLint worldToClip_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexBytes_ = 0;
    std::size_t quadCapacity_ = 0;  // quads the index buffer holds
    std::vector<Corner> corners_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace hex
