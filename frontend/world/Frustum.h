#pragma once
// The six planes of a camera's view volume, for culling bounding spheres. A plain value.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

class Frustum {
public:
    Frustum() = default;
    // From projection * view, OpenGL clip space (-w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane.
    bool Intersects(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> m_Planes{};  // xyz inward normal, w offset; unit normals
    bool m_Valid = false;
};

}  // namespace frontend
