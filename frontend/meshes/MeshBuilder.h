#pragma once
// Assembles a MeshData from primitives placed with a transform stack and painted with a style,
// and records blend shapes as target geometry for ranges of vertices. One builder makes one mesh;
// Build() hands the result over.
//
// Every triangle is wound so that cross(b - a, c - a) points out of the surface (along the
// vertex normals); the renderer turns that into its front faces.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "frontend/meshes/MeshData.h"

namespace frontend {

class MeshBuilder {
public:
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    explicit MeshBuilder(std::string name);

    // The look of the parts that follow.
    MeshBuilder& Tint(glm::vec3 rgb = glm::vec3(1.0f));  // multiplied by the material colour
    MeshBuilder& Paint(glm::vec3 rgb);                   // a colour of its own
    MeshBuilder& Slot(int slot);
    MeshBuilder& Crust(float mask);

    // Placement of the parts that follow: Push multiplies onto the current transform.
    void Push(const glm::mat4& transform);
    void Pop();

    Range Box(glm::vec3 center, glm::vec3 size);
    // A frustum along +y from `base`, radius r0 at the bottom and r1 at the top.
    Range Cylinder(glm::vec3 base, float r0, float r1, float height, int sides, bool caps = true);
    Range Sphere(glm::vec3 center, glm::vec3 radii, int slices, int stacks);
    // A ring about +y through `center`.
    Range Torus(glm::vec3 center, float major, float minor, int segments, int sides);
    // A surface of revolution about +y: the profile points are (radius, height), from the top of
    // the axis downwards; normals are smooth along the profile.
    Range Lathe(const std::vector<glm::vec2>& profile, int sides, glm::vec3 center = glm::vec3(0.0f));
    // A disc facing +y (or -y when `down`).
    Range Disc(glm::vec3 center, float radius, int sides, bool down = false);
    // A two-sided grid in the xz plane (both layers share positions, their normals face +y / -y).
    Range Sheet(glm::vec3 center, glm::vec2 size, int cellsX, int cellsZ);
    // A star-shaped polygon in the xy plane (seen from -z), extruded along z by `depth`, centred.
    Range Extrude(const std::vector<glm::vec2>& polygon, float depth, glm::vec3 center = glm::vec3(0.0f));

    // Sets the blend shape `shape` (added on first use, at most MeshData::kMaxShapes) for the
    // vertices of `range`: `target` gets a scratch builder with the same placement and style and
    // must add exactly range.count vertices, the range's shape at full weight. False (logged)
    // when the counts differ or there are too many shapes.
    bool Morph(std::string_view shape, Range range, const std::function<void(MeshBuilder&)>& target);
    // Sets the shape for `range` by moving each vertex (in mesh space) with `move`.
    bool MorphEach(std::string_view shape, Range range,
                   const std::function<void(glm::vec3& position, glm::vec3& normal)>& move);
    // Makes sure the shape exists (a shape that leaves everything in place, until morphed).
    int Shape(std::string_view shape);

    uint32_t VertexCount() const { return static_cast<uint32_t>(m_Mesh.vertices.size()); }
    MeshData Build() &&;

private:
    uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
    // Adds the triangle, turned so its winding agrees with its vertices' normals.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    Range Since(uint32_t first) const { return Range{first, VertexCount() - first}; }
    MeshBuilder Scratch() const;

    MeshData m_Mesh;
    std::vector<glm::mat4> m_Stack;
    glm::vec4 m_Color{1.0f};
    float m_Slot = 0.0f;
    float m_Crust = 0.0f;
};

}  // namespace frontend
