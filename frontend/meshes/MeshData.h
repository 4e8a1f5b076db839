#pragma once
// A mesh made in code: indexed triangles whose vertices carry a colour, a material slot and a crust
// mask, plus up to three blend shapes as per-vertex offsets. A plain value; the MeshLibrary owns
// the meshes it made and hands out const pointers that live as long as it does.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // rgb: the colour; a: how much the material colour multiplies it (1: a tint of the material,
    // 0: a colour of its own, such as a steel post on a coloured machine).
    glm::vec4 color{1.0f};
    float slot = 0.0f;   // which of the renderer's materials colours the vertex (0 or 1)
    float crust = 0.0f;  // how much the material's "_Blend" browns the vertex
};

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> positionDeltas;  // one per vertex, at full weight
    std::vector<glm::vec3> normalDeltas;
};

struct MeshData {
    static constexpr int kMaxShapes = 3;
    static constexpr int kMaxSlots = 2;

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    std::vector<BlendShape> shapes;
    int slotCount = 1;
    // Box around the mesh and every blend shape at full weight, for culling.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    int ShapeIndex(const std::string& shapeName) const;  // -1 when absent
    size_t TriangleCount() const { return indices.size() / 3; }
    // The position of `vertex` with the shapes at `weights` (0..1 each).
    glm::vec3 MorphedPosition(size_t vertex, const float* weights, int weightCount) const;
};

}  // namespace frontend
