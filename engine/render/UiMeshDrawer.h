#pragma once
// Draws UI meshes: one shader for images and text alike (a glyph is a vertex with a non-zero
// distance-field softness), so text and images interleave within one batch; one draw call per
// batch of a texture page. The buffers grow to the largest frame and are then reused.
#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/GlProgram.h"

namespace hex {

class SpriteAtlas;
class UiMesh;
struct RenderStats;

class UiMeshDrawer {
  public:
    UiMeshDrawer() = default;
    ~UiMeshDrawer();
    UiMeshDrawer(const UiMeshDrawer&) = delete;
    UiMeshDrawer& operator=(const UiMeshDrawer&) = delete;

    // GL context current.
    bool Init(std::string_view name, std::string& error);
    // Uploads and draws the mesh with matrix taking its positions to clip space. The caller
    // sets blending, depth and viewport.
    void Draw(const UiMesh& mesh, const glm::mat4& matrix, const SpriteAtlas& pages, RenderStats& stats);
    void Shutdown();

  private:
    void Upload(const UiMesh& mesh);

    GlProgram program_;
    GLint matrixLocation_ = -1;
    GLint pageLocation_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;  // bytes
    std::size_t indexCapacity_ = 0;   // bytes
};

}  // namespace hex
