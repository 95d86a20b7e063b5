/*
 * Copies a mesh into GL buffers and draws many instances of it with one call. Upload fills the
 * vertex and index buffers and records their layout in a vertex array; the instance attributes are
 * only switched on there, without a source. Bind gives them one, a range of the caller's instance
 * buffer, so it has to come after Upload and before DrawInstances. Upload also notes the mesh's
 * name, position address and vertex count, which Holds later compares to tell whether the copy
 * still belongs to a given mesh.
 */
#include "engine/render/GpuMesh.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/MeshInstance.h"
#include "engine/visual/Mesh.h"

namespace hex {
namespace {

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::~GpuMesh() {
    Release();
}

// Zeroing the names makes a second call, or the destructor after it, delete nothing. indexType_
// keeps its old value, as Upload sets it again and a count of 0 draws nothing.
void GpuMesh::Release() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    indexCount_ = 0;
    positionsData_ = nullptr;
    vertexCount_ = 0;
    name_.clear();
}

// Compares the address of the position data, not the positions themselves, so the cost does not
// grow with the vertex count. Before the first Upload and after Release it is false for every
// mesh.
bool GpuMesh::Holds(const Mesh& mesh) const {
    return vertexArray_ != 0 && positionsData_ == mesh.positions().data() &&
           vertexCount_ == mesh.positions().size() && name_ == mesh.name();
}

void GpuMesh::Upload(const Mesh& mesh) {
    Release();
    const std::vector<glm::vec3>& positions = mesh.positions();
    const std::vector<glm::vec3>& normals = mesh.normals();
    std::vector<float> vertices;
    vertices.reserve(positions.size() * 6);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A mesh always has a normal per position; an up normal keeps a short list drawable.
        const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // Six floats make 24 bytes per vertex, with the normal starting at byte 12.
    constexpr GLsizei kStride = 6 * sizeof(float);
    glEnableVertexAttribArray(MeshInstance::kPositionLocation);
    glVertexAttribPointer(MeshInstance::kPositionLocation, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
    glEnableVertexAttribArray(MeshInstance::kNormalLocation);
    glVertexAttribPointer(MeshInstance::kNormalLocation, 3, GL_FLOAT, GL_FALSE, kStride,
                          Offset(3 * sizeof(float)));

    // Indices past the vertex list would read outside the buffer; such triangles are dropped.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices().size());
    const std::vector<std::uint32_t>& source = mesh.indices();
    // The bound leaves out an unfinished triangle at the end: of 8 indices, those at 0 to 5 make
    // two triangles and the last two are ignored.
    for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
        if (source[t] >= positions.size() || source[t + 1] >= positions.size() ||
            source[t + 2] >= positions.size())
            continue;
        indices.insert(indices.end(), {source[t], source[t + 1], source[t + 2]});
    }
    // The index buffer binding is stored in the vertex array, so this has to happen while
    // vertexArray_ is bound; Bind then brings it back without naming it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // An index is below the vertex count, so 65535 vertices give at most index 65534, which fits
    // 16 bits and takes half the memory.
    if (positions.size() <= std::numeric_limits<std::uint16_t>::max()) {
        const std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
        indexType_ = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexType_ = GL_UNSIGNED_INT;
    }
    indexCount_ = static_cast<GLsizei>(indices.size());

    // A mat4 attribute fills four locations, one per column. Divisor 1 moves to the next value
    // once per instance instead of once per vertex.
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(MeshInstance::kModelLocation + column);
        glVertexAttribDivisor(MeshInstance::kModelLocation + column, 1);
    }
    glEnableVertexAttribArray(MeshInstance::kColorLocation);
    glVertexAttribDivisor(MeshInstance::kColorLocation, 1);
    glEnableVertexAttribArray(MeshInstance::kEmissionLocation);
    glVertexAttribDivisor(MeshInstance::kEmissionLocation, 1);
    glBindVertexArray(0);

    name_ = mesh.name();
    positionsData_ = positions.data();
    vertexCount_ = positions.size();
}

void GpuMesh::Bind(GLuint instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei kStride = sizeof(MeshInstance);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            MeshInstance::kModelLocation + column, 4, GL_FLOAT, GL_FALSE, kStride,
            Offset(byteOffset + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(MeshInstance::kColorLocation, 4, GL_FLOAT, GL_FALSE, kStride,
                          Offset(byteOffset + offsetof(MeshInstance, color)));
    glVertexAttribPointer(MeshInstance::kEmissionLocation, 3, GL_FLOAT, GL_FALSE, kStride,
                          Offset(byteOffset + offsetof(MeshInstance, emission)));
}

void GpuMesh::DrawInstances(int count) const {
    // The null pointer means offset 0 in the vertex array's index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, indexType_, nullptr, count);
}

}  // namespace hex
