#pragma once
// A mesh in GPU memory: interleaved positions and normals, the indices, and a vertex array that
// also holds the per-instance attributes of MeshInstance (pointed at a buffer range per draw).
#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

namespace hex {

class Mesh;

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the mesh (replacing what was there). Needs a current GL context.
    void Upload(const Mesh& mesh);
    // Whether this holds the given mesh: the cache keys by address, and a freed mesh's address
    // can come back for a different one.
    bool Holds(const Mesh& mesh) const;
    bool empty() const { return indexCount_ == 0; }
    int triangles() const { return indexCount_ / 3; }

    // Binds the vertex array and points the instance attributes at instanceBuffer from byteOffset.
    void Bind(GLuint instanceBuffer, std::size_t byteOffset) const;
    // Draws count instances of the bound mesh (after Bind).
    void DrawInstances(int count) const;
    void Release();

  private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
    // What was uploaded, to tell a reused address.
    std::string name_;
    const void* positionsData_ = nullptr;
    std::size_t vertexCount_ = 0;
};

}  // namespace hex
