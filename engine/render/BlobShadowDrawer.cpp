/*
 * Draws soft elliptical shadow blobs as quads in a single indexed draw. Draw rebuilds the corner
 * list through AddQuad, Upload sends it to the vertex buffer, and the fragment shader shapes each
 * quad into a disc with a fading rim. Init has to succeed first, since Draw does nothing without a
 * valid program. The buffers and the corner list are kept between frames and grow with the largest
 * blob count.
 */
#include "engine/render/BlobShadowDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

#include "engine/render/GlCheck.h"
#include "engine/render/RenderStats.h"

namespace hex {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aOnPlane;
layout(location = 1) in vec4 aDisc;
uniform vec4 uWorldToClip;
out vec4 vDisc;
void main() {
    vDisc = aDisc;
    gl_Position = vec4(aOnPlane * uWorldToClip.xy + uWorldToClip.zw, 0.0, 1.0);
}
)";

// Near the edge 1 - r * r is about 2 (1 - r): the rim fades with it, sparing a square root.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vDisc;
out vec4 outColor;
void main() {
    float fade = clamp(0.5 + (1.0 - dot(vDisc.xy, vDisc.xy)) * vDisc.z, 0.0, 1.0);
    outColor = vec4(vDisc.w * fade, 0.0, 0.0, 0.0);
}
)";

// Blobs are kept at least this many texels wide across (radius).
constexpr float kMinRadiusTexels = 0.75f;
// The soft rim's width: this share of the radius, and at least this many texels.
constexpr float kRimShare = 0.1f;
constexpr float kRimTexels = 1.5f;
// Counter-clockwise from the lower left; the index pattern in Upload relies on this order to split
// the quad along the diagonal from corner 0 to corner 2.
constexpr glm::vec2 kQuad[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

BlobShadowDrawer::~BlobShadowDrawer() {
    Release();
}

// Zeroing the names and sizes makes a repeated call harmless, and makes Upload allocate and fill
// anew after another Init. Needs the GL context current.
void BlobShadowDrawer::Release() {
    program_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexBytes_ = 0;
    quadCapacity_ = 0;
}

bool BlobShadowDrawer::Init(std::string& error) {
    if (!program_.Build("scene shadow blobs", kVertexShader, kFragmentShader, error)) return false;
    worldToClip_ = program_.Uniform("uWorldToClip");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so binding the array in Draw brings the index buffer
    // back. The GL_ARRAY_BUFFER binding is not recorded, which is why Upload binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), Offset(offsetof(Corner, onPlane)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Corner), Offset(offsetof(Corner, disc)));
    glBindVertexArray(0);
    HEX_GL_CHECK("shadow blob buffers");
    return true;
}

void BlobShadowDrawer::AddQuad(const ShadowBlob& shadow, float texel) {
    float strength = 1.0f;
    const ShadowBlob blob = shadow.Widened(kMinRadiusTexels * texel, strength);
    // The rim is a share of the narrow radius. With a texel of 0.1 and a narrow radius of 0.5 it
    // is max(0.1, 0.15 / 0.5) = 0.3.
    const float rim = std::max(kRimShare, kRimTexels * texel / blob.NarrowRadius());
    // The rim straddles the ellipse, half inside and half outside, so the quad reaches half a rim
    // further. A rim of 0.1 gives reach 1.05 and a slope of 0.5 / 0.1 = 5: the fade is 0.5 at
    // radius 1, about 0.99 at 0.95 and 0 at 1.05.
    const float reach = 1.0f + 0.5f * rim;
    for (const glm::vec2& corner : kQuad) {
        const glm::vec2 disc = corner * reach;
        corners_.push_back(
            {blob.centre + blob.axisU * disc.x + blob.axisV * disc.y, glm::vec4(disc, 0.5f / rim, strength)});
    }
}

// Expects the vertex array to be bound, because the index data goes to whichever element buffer
// that array holds.
void BlobShadowDrawer::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = corners_.size() * sizeof(Corner);
    // Grown in steps, and orphaned every frame so the driver never waits on last frame's draws.
    if (bytes > vertexBytes_) vertexBytes_ = std::max(bytes, vertexBytes_ * 2);
    // The whole capacity is allocated again, not just this frame's bytes, so the size stays steady
    // while the blob count varies.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());
    // The quads' indices never change: written again only to hold more of them.
    const std::size_t quads = corners_.size() / 4;
    if (quads <= quadCapacity_) return;
    // At least doubled, so slow growth does not rewrite the indices each frame: 11 quads against a
    // capacity of 10 make room for 20.
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    indices_.clear();
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        const std::uint32_t v = 4 * q;
        // Two triangles share corners v and v + 2; quad 1 gives 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
}

void BlobShadowDrawer::Draw(const std::vector<ShadowBlob>& blobs, const glm::vec4& worldToClip, float texel,
                            RenderStats& stats) {
    if (blobs.empty() || !program_.valid()) return;
    corners_.clear();
    for (const ShadowBlob& blob : blobs)
        AddQuad(blob, texel);
    glBindVertexArray(vertexArray_);
    Upload();
    program_.Use();
    glUniform4fv(worldToClip_, 1, glm::value_ptr(worldToClip));
    const auto count = static_cast<int>(blobs.size());
    // Six indices per blob; the null pointer is offset 0 in the bound index buffer. Only this
    // frame's quads are drawn, though the buffer may hold more.
    glDrawElements(GL_TRIANGLES, 6 * count, GL_UNSIGNED_INT, nullptr);
    stats.Count(count, 2);
    glBindVertexArray(0);
    HEX_GL_CHECK("shadow blobs");
}

}  // namespace hex
