#pragma once
// An axis-aligned box in world space: a plain value, copied freely, owned by whoever holds it.
// Bounds are inclusive: boxes whose faces touch overlap, and a point on a face is contained.
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Aabb FromCenterExtents(const glm::vec3& center, const glm::vec3& halfExtents) {
        return Aabb{center - halfExtents, center + halfExtents};
    }

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 HalfExtents() const { return (max - min) * 0.5f; }

    // Finite and not inside out; the broadphase refuses anything else.
    // -largest <= min <= max <= largest holds exactly for finite, ordered faces (NaN fails every
    // comparison). It runs on every move, where it always passes: a compare and a jump each take
    // fewer instructions than combining all nine without branches.
    bool IsValid() const {
        constexpr float kLargest = std::numeric_limits<float>::max();
        return -kLargest <= min.x && min.x <= max.x && max.x <= kLargest && -kLargest <= min.y &&
               min.y <= max.y && max.y <= kLargest && -kLargest <= min.z && min.z <= max.z &&
               max.z <= kLargest;
    }

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }

    bool Contains(const glm::vec3& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }

    bool Contains(const Aabb& other) const {
        return other.min.x >= min.x && other.max.x <= max.x && other.min.y >= min.y && other.max.y <= max.y &&
               other.min.z >= min.z && other.max.z <= max.z;
    }

    // Grows to include the point.
    void Expand(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }

    // Grows to include the other box.
    void Expand(const Aabb& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    // Moves every face outwards by margin (inwards when negative).
    void Expand(float margin) {
        min -= glm::vec3(margin);
        max += glm::vec3(margin);
    }
};

}  // namespace engine
