/*
 * Builds indexed triangle meshes with blend shapes out of simple solids. Colour, slot, crust and
 * the top of the transform stack are current state, which `AddVertex` bakes into each new vertex,
 * so set them before adding a solid. Solids append to one shared vertex list and return the range
 * they added. `Morph` and `MorphEach` take such a range and store offsets from its vertices for a
 * named shape. `Build` comes last: it evens out the shape arrays, computes the bounds and moves
 * the mesh out of the builder.
 */
#include "frontend/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"

namespace frontend {

// Linear search by exact name; -1 when there is no such shape.
int MeshData::ShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// Adds each shape's offset times its weight to the base position, so a delta of (0, 2, 0) at
// weight 0.5 lifts the vertex by 1. Weights beyond the number of shapes are ignored, and shapes
// without a weight count as zero. Each shape needs a delta for `vertex`, which `Build` ensures by
// padding the arrays.
glm::vec3 MeshData::MorphedPosition(size_t vertex, const float* weights, int weightCount) const {
    glm::vec3 p = vertices[vertex].position;
    const int count = std::min<int>(weightCount, static_cast<int>(shapes.size()));
    for (int s = 0; s < count; ++s) p += shapes[size_t(s)].positionDeltas[vertex] * weights[s];
    return p;
}

MeshBuilder::MeshBuilder(std::string name) : m_Stack{glm::mat4(1.0f)} {
    m_Mesh.name = std::move(name);
}

MeshBuilder& MeshBuilder::Tint(glm::vec3 rgb) {
    m_Color = glm::vec4(rgb, 1.0f);
    return *this;
}

// Differs from `Tint` only in the fourth component, 0 here and 1 there. Vertices already added
// keep their colour.
MeshBuilder& MeshBuilder::Paint(glm::vec3 rgb) {
    m_Color = glm::vec4(rgb, 0.0f);
    return *this;
}

// Clamps the slot to the valid range and raises `slotCount` to cover it: after Slot(2), if that is
// in range, the count is at least 3, even if no vertex follows.
MeshBuilder& MeshBuilder::Slot(int slot) {
    m_Slot = float(std::clamp(slot, 0, MeshData::kMaxSlots - 1));
    m_Mesh.slotCount = std::max(m_Mesh.slotCount, int(m_Slot) + 1);
    return *this;
}

MeshBuilder& MeshBuilder::Crust(float mask) {
    m_Crust = std::clamp(mask, 0.0f, 1.0f);
    return *this;
}

// The new transform is multiplied on the right, so it acts first, in the local space of the one
// below it. Pair each call with a `Pop`.
void MeshBuilder::Push(const glm::mat4& transform) {
    m_Stack.push_back(m_Stack.back() * transform);
}

void MeshBuilder::Pop() {
    // The bottom matrix stays, so `m_Stack.back()` is valid even after one `Pop` too many.
    if (m_Stack.size() > 1) m_Stack.pop_back();
}

uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    const glm::mat4& m = m_Stack.back();
    MeshVertex v;
    v.position = glm::vec3(m * glm::vec4(position, 1.0f));
    // Under uneven scaling, normals need the inverse transpose to stay perpendicular to the
    // surface. The current transform must therefore be invertible: a scale of zero on an axis is
    // not allowed.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const glm::vec3 n = normalMatrix * normal;
    const float length = glm::length(n);
    // A normal too short to normalise becomes straight up, which avoids a division by zero.
    v.normal = length > 1e-8f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    v.color = m_Color;
    v.slot = m_Slot;
    v.crust = m_Crust;
    m_Mesh.vertices.push_back(v);
    return VertexCount() - 1;
}

// Puts the corners in counterclockwise order as seen from the side the normals point to. Solids
// can pass corners in either order, and mirroring transforms still come out right. The vertices
// must already be in the list, with their final normals.
void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m_Mesh.vertices;
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    m_Mesh.indices.insert(m_Mesh.indices.end(), {a, b, c});
}

// `size` is the full extent. Each of the six faces gets four vertices of its own, 24 in all,
// because shared corners would need a single normal and the edges would shade as if rounded.
MeshBuilder::Range MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
    const uint32_t first = VertexCount();
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            uint32_t corner[4];
            int k = 0;
            for (float su : {-1.0f, 1.0f})
                for (float sw : {-1.0f, 1.0f}) {
                    glm::vec3 p = center;
                    p[axis] += sign * h[axis];
                    p[u] += su * h[u];
                    p[w] += sw * h[w];
                    corner[k++] = AddVertex(p, n);
                }
            // Corners come in the order (-,-), (-,+), (+,-), (+,+), so 0 and 3 are opposite and
            // both triangles share that diagonal.
            AddTriangle(corner[0], corner[1], corner[3]);
            AddTriangle(corner[0], corner[3], corner[2]);
        }
    }
    return Since(first);
}

// Turns a profile of (radius, height) points round the vertical axis. List the points from top to
// bottom: a downward tangent (0, -1) gives the outward normal (1, 0), while the reverse order
// would turn the surface inside out. Fewer than two points add nothing.
MeshBuilder::Range MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int sides, glm::vec3 center) {
    const uint32_t first = VertexCount();
    sides = std::max(sides, 3);
    const size_t rings = profile.size();
    if (rings < 2) return Since(first);
    for (size_t i = 0; i < rings; ++i) {
        // An inner point takes its slope from both neighbours, which smooths the shading along the
        // profile. The first and last points have only one neighbour to use.
        const glm::vec2 prev = profile[i == 0 ? 0 : i - 1];
        const glm::vec2 next = profile[i + 1 < rings ? i + 1 : i];
        glm::vec2 tangent = next - prev;
        // Repeated points give no direction; treating them as a vertical wall keeps `normalize`
        // from dividing by zero.
        if (glm::length(tangent) < 1e-8f) tangent = glm::vec2(0.0f, -1.0f);
        // Walking down the profile, the outside lies to the left of the tangent.
        glm::vec2 n2 = glm::normalize(glm::vec2(-tangent.y, tangent.x));
        // Points on the axis face straight along it.
        if (profile[i].x < 1e-6f) n2 = glm::vec2(0.0f, i == 0 ? 1.0f : (i + 1 == rings ? -1.0f : n2.y));
        for (int j = 0; j < sides; ++j) {
            const float a = glm::two_pi<float>() * float(j) / float(sides);
            const float c = std::cos(a), s = std::sin(a);
            AddVertex(center + glm::vec3(profile[i].x * c, profile[i].y, profile[i].x * s),
                      glm::vec3(n2.x * c, n2.y, n2.x * s));
        }
    }
    for (size_t i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            const uint32_t a = first + uint32_t(i * size_t(sides) + size_t(j));
            // The modulo joins the last side to the first, so the seam needs no extra vertices.
            const uint32_t b = first + uint32_t(i * size_t(sides) + size_t((j + 1) % sides));
            const uint32_t c = a + uint32_t(sides), d = b + uint32_t(sides);
            if (profile[i].x > 1e-6f || profile[i + 1].x > 1e-6f) {
                // On the axis a whole ring falls onto one point. The triangle with two corners on
                // that ring would have no area, so it is left out.
                if (profile[i].x > 1e-6f) AddTriangle(a, b, c);
                if (profile[i + 1].x > 1e-6f) AddTriangle(b, d, c);
            }
        }
    return Since(first);
}

// A fan round a middle vertex: 12 sides make 13 vertices and 12 triangles. `down` flips only the
// normal, and `AddTriangle` then turns the corners to match.
MeshBuilder::Range MeshBuilder::Disc(glm::vec3 center, float radius, int sides, bool down) {
    const uint32_t first = VertexCount();
    sides = std::max(sides, 3);
    const glm::vec3 n(0.0f, down ? -1.0f : 1.0f, 0.0f);
    const uint32_t middle = AddVertex(center, n);
    for (int j = 0; j < sides; ++j) {
        const float a = glm::two_pi<float>() * float(j) / float(sides);
        AddVertex(center + glm::vec3(radius * std::cos(a), 0.0f, radius * std::sin(a)), n);
    }
    for (int j = 0; j < sides; ++j)
        AddTriangle(middle, middle + 1 + uint32_t(j), middle + 1 + uint32_t((j + 1) % sides));
    return Since(first);
}

// `base` is the centre of the bottom, `r0` the radius there and `r1` the one at the top. The caps
// have their own vertices, which keeps the rim sharp. The vertex count depends only on `sides` and
// `caps`, not on the radii, so a cone can be a morph target for a cylinder.
MeshBuilder::Range MeshBuilder::Cylinder(glm::vec3 base, float r0, float r1, float height, int sides,
                                         bool caps) {
    const uint32_t first = VertexCount();
    Lathe({{r1, height}, {r0, 0.0f}}, sides, base);
    if (caps) {
        Disc(base + glm::vec3(0.0f, height, 0.0f), r1, sides, false);
        Disc(base, r0, sides, true);
    }
    return Since(first);
}

MeshBuilder::Range MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int slices, int stacks) {
    const uint32_t first = VertexCount();
    stacks = std::max(stacks, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= stacks; ++i) {
        const float a = glm::pi<float>() * float(i) / float(stacks);
        profile.emplace_back(std::sin(a), std::cos(a));
    }
    // The profile is a half circle of radius 1 from the top pole to the bottom one. Stretching it
    // by `radii` through the stack lets `AddVertex` correct the normals of an ellipsoid too, so no
    // radius may be zero.
    Push(glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), radii));
    Lathe(profile, slices);
    Pop();
    return Since(first);
}

MeshBuilder::Range MeshBuilder::Torus(glm::vec3 center, float major, float minor, int segments, int sides) {
    const uint32_t first = VertexCount();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // The ring at `sides` repeats the ring at 0, so the tube closes without wrapping i; only j
    // wraps. That makes (sides + 1) * segments vertices.
    for (int i = 0; i <= sides; ++i) {
        const float b = glm::two_pi<float>() * float(i) / float(sides);
        const glm::vec2 n2(std::cos(b), std::sin(b));
        for (int j = 0; j < segments; ++j) {
            const float a = glm::two_pi<float>() * float(j) / float(segments);
            const float c = std::cos(a), s = std::sin(a);
            const float r = major + minor * n2.x;
            AddVertex(center + glm::vec3(r * c, minor * n2.y, r * s), glm::vec3(n2.x * c, n2.y, n2.x * s));
        }
    }
    for (int i = 0; i < sides; ++i)
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = first + uint32_t(i * segments + j);
            const uint32_t b = first + uint32_t(i * segments + (j + 1) % segments);
            AddTriangle(a, b, a + uint32_t(segments));
            AddTriangle(b, b + uint32_t(segments), a + uint32_t(segments));
        }
    return Since(first);
}

// Lays two grids in the same plane, one facing up and one down, so the sheet is lit correctly from
// both sides. With 4 by 2 cells, each layer has 5 * 3 = 15 vertices, 30 in all.
MeshBuilder::Range MeshBuilder::Sheet(glm::vec3 center, glm::vec2 size, int cellsX, int cellsZ) {
    const uint32_t first = VertexCount();
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (float side : {1.0f, -1.0f}) {
        const uint32_t layer = VertexCount();
        for (int z = 0; z <= cellsZ; ++z)
            for (int x = 0; x <= cellsX; ++x)
                AddVertex(center + glm::vec3(size.x * (float(x) / float(cellsX) - 0.5f), 0.0f,
                                             size.y * (float(z) / float(cellsZ) - 0.5f)),
                          glm::vec3(0.0f, side, 0.0f));
        const uint32_t row = uint32_t(cellsX + 1);
        for (int z = 0; z < cellsZ; ++z)
            for (int x = 0; x < cellsX; ++x) {
                const uint32_t a = layer + uint32_t(z) * row + uint32_t(x);
                AddTriangle(a, a + 1, a + row);
                AddTriangle(a + 1, a + row + 1, a + row);
            }
    }
    return Since(first);
}

// Takes an outline in the xy plane and gives it thickness along z, centred on `center`. The front
// and back are fans from the average of the points, so every edge must be visible from there, as
// in any convex outline. Fewer than three points add nothing.
MeshBuilder::Range MeshBuilder::Extrude(const std::vector<glm::vec2>& polygon, float depth,
                                        glm::vec3 center) {
    const uint32_t first = VertexCount();
    const size_t n = polygon.size();
    if (n < 3) return Since(first);
    glm::vec2 middle(0.0f);
    for (const glm::vec2& p : polygon) middle += p;
    middle /= float(n);
    const float h = depth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal(0.0f, 0.0f, side);
        const uint32_t hub = AddVertex(center + glm::vec3(middle, side * h), normal);
        for (const glm::vec2& p : polygon) AddVertex(center + glm::vec3(p, side * h), normal);
        for (size_t i = 0; i < n; ++i)
            AddTriangle(hub, hub + 1 + uint32_t(i), hub + 1 + uint32_t((i + 1) % n));
    }
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const glm::vec2 edge = b - a;
        glm::vec3 normal(edge.y, -edge.x, 0.0f);
        // Outwards: away from the middle of the polygon.
        if (glm::dot(glm::vec2(normal), (a + b) * 0.5f - middle) < 0.0f) normal = -normal;
        // A repeated point makes an edge without length, which gets no wall. That means four
        // vertices fewer, which matters when the outline is used in `Morph`.
        if (glm::length(normal) < 1e-8f) continue;
        normal = glm::normalize(normal);
        const uint32_t q = AddVertex(center + glm::vec3(a, -h), normal);
        AddVertex(center + glm::vec3(b, -h), normal);
        AddVertex(center + glm::vec3(a, h), normal);
        AddVertex(center + glm::vec3(b, h), normal);
        AddTriangle(q, q + 1, q + 3);
        AddTriangle(q, q + 3, q + 2);
    }
    return Since(first);
}

// An empty builder with the same current state, so a morph target lands in the same space as the
// solid it reshapes. Only the top matrix is copied, and as the bottom of the new stack it can't be
// popped.
MeshBuilder MeshBuilder::Scratch() const {
    MeshBuilder scratch(m_Mesh.name);
    scratch.m_Stack = {m_Stack.back()};
    scratch.m_Color = m_Color;
    scratch.m_Slot = m_Slot;
    scratch.m_Crust = m_Crust;
    return scratch;
}

// Finds the shape or adds it with empty arrays, which the caller then has to size. When the limit
// is reached it logs an error and returns -1.
int MeshBuilder::Shape(std::string_view shape) {
    for (size_t i = 0; i < m_Mesh.shapes.size(); ++i)
        if (m_Mesh.shapes[i].name == shape) return static_cast<int>(i);
    if (int(m_Mesh.shapes.size()) >= MeshData::kMaxShapes) {
        engine::Debug::LogError("Mesh " + m_Mesh.name + ": more than " +
                                std::to_string(MeshData::kMaxShapes) + " blend shapes");
        return -1;
    }
    m_Mesh.shapes.push_back(BlendShape{std::string(shape), {}, {}});
    return static_cast<int>(m_Mesh.shapes.size()) - 1;
}

// Builds the target in a scratch builder and stores the difference vertex by vertex, so the target
// must add its vertices in the same order as the range, usually with the same calls and counts.
// Its triangles and colours are dropped. Call this under the transform the range was built with,
// or the shape will include the difference between the two.
bool MeshBuilder::Morph(std::string_view shape, Range range,
                        const std::function<void(MeshBuilder&)>& target) {
    MeshBuilder scratch = Scratch();
    target(scratch);
    // Checked before `Shape` is called, so a mismatch leaves no empty shape behind.
    if (scratch.VertexCount() != range.count) {
        engine::Debug::LogError("Mesh " + m_Mesh.name + ": shape " + std::string(shape) + " has " +
                                std::to_string(scratch.VertexCount()) + " vertices where " +
                                std::to_string(range.count) + " are morphed");
        return false;
    }
    const int index = Shape(shape);
    if (index < 0) return false;
    BlendShape& s = m_Mesh.shapes[size_t(index)];
    // Vertices outside the range keep the offsets they had, or zero if new. One shape can thus
    // move several ranges; morphing the same range again replaces its offsets instead of adding to
    // them.
    s.positionDeltas.resize(m_Mesh.vertices.size(), glm::vec3(0.0f));
    s.normalDeltas.resize(m_Mesh.vertices.size(), glm::vec3(0.0f));
    for (uint32_t i = 0; i < range.count; ++i) {
        const MeshVertex& base = m_Mesh.vertices[range.first + i];
        const MeshVertex& to = scratch.m_Mesh.vertices[i];
        s.positionDeltas[range.first + i] = to.position - base.position;
        s.normalDeltas[range.first + i] = to.normal - base.normal;
    }
    return true;
}

// `move` edits copies of the finished position and normal, with the transform already applied, so
// it works in the mesh's space and not the solid's. The vertex count can't change, so no check is
// needed beyond stopping at the end of the list.
bool MeshBuilder::MorphEach(std::string_view shape, Range range,
                            const std::function<void(glm::vec3& position, glm::vec3& normal)>& move) {
    const int index = Shape(shape);
    if (index < 0) return false;
    BlendShape& s = m_Mesh.shapes[size_t(index)];
    s.positionDeltas.resize(m_Mesh.vertices.size(), glm::vec3(0.0f));
    s.normalDeltas.resize(m_Mesh.vertices.size(), glm::vec3(0.0f));
    for (uint32_t i = range.first; i < range.first + range.count && i < VertexCount(); ++i) {
        glm::vec3 p = m_Mesh.vertices[i].position;
        glm::vec3 n = m_Mesh.vertices[i].normal;
        move(p, n);
        s.positionDeltas[i] = p - m_Mesh.vertices[i].position;
        // The normal may come back at any length. It is normalised first, and one that is nearly
        // zero leaves the base normal unchanged.
        const float length = glm::length(n);
        s.normalDeltas[i] =
            (length > 1e-8f ? n / length : m_Mesh.vertices[i].normal) - m_Mesh.vertices[i].normal;
    }
    return true;
}

// Callable only on an rvalue, as in std::move(builder).Build(), because it takes the mesh out of
// the builder.
MeshData MeshBuilder::Build() && {
    MeshData mesh = std::move(m_Mesh);
    for (BlendShape& s : mesh.shapes) {
        // Vertices added after a shape's last morph have no offsets yet; zeros make every array as
        // long as the vertex list.
        s.positionDeltas.resize(mesh.vertices.size(), glm::vec3(0.0f));
        s.normalDeltas.resize(mesh.vertices.size(), glm::vec3(0.0f));
    }
    if (!mesh.vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.vertices[0].position;
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            glm::vec3 lo = mesh.vertices[i].position, hi = lo;
            // The box covers the base and each shape by itself at full weight: a vertex at y = 1
            // with a delta of -3 stretches it from -2 to 1.
            for (const BlendShape& s : mesh.shapes) {
                lo = glm::min(lo, mesh.vertices[i].position + s.positionDeltas[i]);
                hi = glm::max(hi, mesh.vertices[i].position + s.positionDeltas[i]);
            }
            mesh.boundsMin = glm::min(mesh.boundsMin, lo);
            mesh.boundsMax = glm::max(mesh.boundsMax, hi);
        }
    }
    return mesh;
}

}  // namespace frontend
