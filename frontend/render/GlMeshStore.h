#pragma once
// Every mesh of a library in one vertex buffer and one index buffer, with where each mesh's
// indices start. Owns the GL buffers; the context must be current when it is built or destroyed.
//
// Vertex layout (attribute: contents): 0 position + slot, 1 normal + crust mask, 2 colour +
// material weight, 3..8 the three blend shapes' position and normal offsets.
#include <vector>

#include <GLES3/gl3.h>

#include "frontend/meshes/MeshLibrary.h"

namespace frontend {

class GlMeshStore {
public:
    static constexpr GLuint kVertexAttributes = 9;

    struct Range {
        GLsizei indexCount = 0;
        GLsizeiptr indexOffset = 0;  // bytes
    };

    GlMeshStore() = default;
    ~GlMeshStore();
    GlMeshStore(const GlMeshStore&) = delete;
    GlMeshStore& operator=(const GlMeshStore&) = delete;

    void Build(const MeshLibrary& library);
    // Binds both buffers and points the vertex attributes at them (the caller's VAO is bound).
    void BindVertexAttributes() const;
    const Range& At(int mesh) const { return m_Ranges[size_t(mesh)]; }
    size_t VertexCount() const { return m_VertexCount; }

private:
    GLuint m_Vertices = 0;
    GLuint m_Indices = 0;
    std::vector<Range> m_Ranges;
    size_t m_VertexCount = 0;
};

}  // namespace frontend
