#include "frontend/world/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace frontend {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w.
    const glm::mat4 m = glm::transpose(viewProjection);
    m_Planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : m_Planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    m_Valid = true;
}

bool Frustum::Intersects(const glm::vec3& center, float radius) const {
    if (!m_Valid) return true;
    for (const glm::vec4& p : m_Planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace frontend
