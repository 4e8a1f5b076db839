#include "frontend/render/GlMeshStore.h"

#include <cstddef>
#include <cstdint>

namespace frontend {
namespace {

struct GpuVertex {
    float position[4];
    float normal[4];
    float color[4];
    float shapes[MeshData::kMaxShapes][2][3];
};
static_assert(sizeof(GpuVertex) == 30 * sizeof(float));

}  // namespace

GlMeshStore::~GlMeshStore() {
    if (m_Vertices) glDeleteBuffers(1, &m_Vertices);
    if (m_Indices) glDeleteBuffers(1, &m_Indices);
}

void GlMeshStore::Build(const MeshLibrary& library) {
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    m_Ranges.clear();
    for (int m = 0; m < library.Count(); ++m) {
        const MeshData& mesh = library.At(m);
        const uint32_t base = uint32_t(vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const MeshVertex& v = mesh.vertices[i];
            GpuVertex g{};
            g.position[0] = v.position.x, g.position[1] = v.position.y, g.position[2] = v.position.z;
            g.position[3] = v.slot;
            g.normal[0] = v.normal.x, g.normal[1] = v.normal.y, g.normal[2] = v.normal.z,
            g.normal[3] = v.crust;
            for (int c = 0; c < 4; ++c) g.color[c] = v.color[c];
            for (size_t s = 0; s < mesh.shapes.size() && s < size_t(MeshData::kMaxShapes); ++s)
                for (int c = 0; c < 3; ++c) {
                    g.shapes[s][0][c] = mesh.shapes[s].positionDeltas[i][c];
                    g.shapes[s][1][c] = mesh.shapes[s].normalDeltas[i][c];
                }
            vertices.push_back(g);
        }
        Range range;
        range.indexOffset = GLsizeiptr(indices.size() * sizeof(uint32_t));
        range.indexCount = GLsizei(mesh.indices.size());
        for (uint32_t index : mesh.indices) indices.push_back(base + index);
        m_Ranges.push_back(range);
    }
    m_VertexCount = vertices.size();
    if (!m_Vertices) glGenBuffers(1, &m_Vertices);
    if (!m_Indices) glGenBuffers(1, &m_Indices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlMeshStore::BindVertexAttributes() const {
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    const GLsizei stride = sizeof(GpuVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, color)));
    for (GLuint s = 0; s < GLuint(MeshData::kMaxShapes); ++s)
        for (GLuint part = 0; part < 2; ++part) {
            const GLuint location = 3 + s * 2 + part;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(GpuVertex, shapes) + (s * 2 + part) * 3 * sizeof(float)));
        }
}

}  // namespace frontend
