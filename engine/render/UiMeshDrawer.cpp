/*
 * Turns a finished UiMesh into GL draw calls, using a shader program, a vertex array and two
 * growing buffers that this object owns. Init builds them and has to succeed before Draw does
 * anything. Draw binds the vertex array, refills both buffers through Upload, then issues an
 * indexed draw for each non-empty batch, changing the bound page texture in between. Upload
 * depends on the vertex array that Draw has bound, so it must not be called without it. Shutdown
 * brings the object back to its unbuilt state, and both Init and the destructor go through it.
 */
#include "engine/render/UiMeshDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>

#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiMesh.h"

namespace hex {
namespace {

// The location numbers are fixed here and repeated by hand in Init's attribute setup; change both
// together, or the shader reads the wrong fields.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSoftness;
uniform mat4 uMatrix;
out highp vec2 vUv;
out mediump vec4 vColor;
out mediump float vSoftness;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSoftness = aSoftness;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// One texture fetch a pixel: an image multiplies its colour by the page; a glyph reads the
// distance field in the page's alpha (white colour) and smooths its edge over about a pixel.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uPage;
in highp vec2 vUv;
in mediump vec4 vColor;
in mediump float vSoftness;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uPage, vUv);
    float alpha = vSoftness > 0.0 ? smoothstep(0.5 - vSoftness, 0.5 + vSoftness, texel.a) : texel.a;
    fragColor = vColor * vec4(texel.rgb, alpha);
}
)";

// Doubles from a floor of 4096 bytes until the need fits, so a slowly growing mesh seldom
// reallocates. With capacity 0 and 10000 bytes needed it goes 4096, 8192, 16384.
std::size_t Grown(std::size_t capacity, std::size_t needed) {
    std::size_t size = std::max<std::size_t>(capacity, 4096);
    while (size < needed)
        size *= 2;
    return size;
}

}  // namespace

UiMeshDrawer::~UiMeshDrawer() {
    Shutdown();
}

bool UiMeshDrawer::Init(std::string_view name, std::string& error) {
    Shutdown();
    // A failed build returns before any buffer is generated, so the handles stay 0 and there is
    // nothing to undo.
    if (!program_.Build(name, kVertexShader, kFragmentShader, error)) return false;
    matrixLocation_ = program_.Uniform("uMatrix");
    pageLocation_ = program_.Uniform("uPage");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Recorded in the vertex array bound above, which is why neither Upload nor Draw binds the
    // index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four normalised bytes: 255 reaches the shader as 1.0, so a packed colour needs no conversion
    // there.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, softness)));
    // Unbound so that a later element buffer binding elsewhere cannot replace the one stored in
    // this vertex array.
    glBindVertexArray(0);
    HEX_GL_CHECK("ui mesh buffers");
    return true;
}

void UiMeshDrawer::Shutdown() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    // Zeroed handles make a repeated Shutdown harmless. The capacities must drop with them: new
    // buffers have no storage, and a stale capacity would make Upload skip the allocation.
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
    program_.Release();
}

void UiMeshDrawer::Upload(const UiMesh& mesh) {
    const std::size_t vertexBytes = mesh.vertices().size() * sizeof(UiVertex);
    const std::size_t indexBytes = mesh.indices().size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertexBytes > vertexCapacity_) {
        vertexCapacity_ = Grown(vertexCapacity_, vertexBytes);
        // Allocates without data and discards the old contents, which costs nothing because the
        // whole mesh is written right after.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh.vertices().data());
    // The element buffer binding is part of the vertex array.
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = Grown(indexCapacity_, indexBytes);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.indices().data());
}

void UiMeshDrawer::Draw(const UiMesh& mesh, const glm::mat4& matrix, const SpriteAtlas& pages,
                        RenderStats& stats) {
    // Also covers a drawer whose Init failed or was never called.
    if (mesh.empty() || !program_.valid()) return;
    glBindVertexArray(vertexArray_);
    Upload(mesh);
    program_.Use();
    glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, glm::value_ptr(matrix));
    // The sampler takes a unit number, not a texture name; 0 matches GL_TEXTURE0 below.
    glUniform1i(pageLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiMesh::Batch& batch : mesh.batches()) {
        if (batch.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, pages.texture(batch.page));
        // With an index buffer bound, the last argument is a byte offset rather than an address:
        // firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
        stats.Count(1, static_cast<int>(batch.indexCount / 3));
    }
    glBindVertexArray(0);
    HEX_GL_CHECK("ui mesh draw");
}

}  // namespace hex
