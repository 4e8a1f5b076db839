#pragma once
// Trigger shapes in world space (an oriented box, a sphere) and their exact overlap tests.
// Plain values with no ownership; the tests are pure functions.
//
// Touching counts as overlapping: boxes meeting at a face, an edge or a corner, a sphere resting
// on a face, two spheres whose surfaces meet. Box tests allow a tolerance of about 1e-6 of the
// boxes' sizes, so a contact that rounding turns into a hair-thin gap still counts.
#include <cmath>
#include <variant>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // normalised by the tests, so it need not be unit
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

using Shape = std::variant<Box, Sphere>;

// Finite, non-negative sizes and a rotation that can be normalised.
bool IsValid(const Box& box);
bool IsValid(const Sphere& sphere);
bool IsValid(const Shape& shape);

bool Overlaps(const Box& a, const Box& b);
bool Overlaps(const Sphere& a, const Box& b);
bool Overlaps(const Box& a, const Sphere& b);
bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Shape& a, const Shape& b);

// The tight axis-aligned bounds (the box's inline, below: turning obstacles take it every step).
inline Aabb WorldAabb(const Box& box);
Aabb WorldAabb(const Sphere& sphere);
Aabb WorldAabb(const Shape& shape);

// A shape given in an object's space, placed by that object's world position, rotation and scale.
// A box's sizes scale along its own axes (exact unless the box is rotated inside a non-uniformly
// scaled object, where the true shape would be sheared); a sphere's radius takes the largest scale.
Box ToWorld(const Box& local, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
Sphere ToWorld(const Sphere& local, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& scale);
Shape ToWorld(const Shape& local, const glm::vec3& position, const glm::quat& rotation,
              const glm::vec3& scale);

inline bool IsFiniteVector(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Unrotated boxes take the plain interval test (exact, and the common case for track content).
inline bool IsUnrotatedBox(const glm::quat& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w > 0.0f;
}

// Exactly the identity turn (a zero of either sign).
inline bool IsUnturned(const glm::quat& rotation) {
    return rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
}

// Columns are the box's unit axes in world space.
inline glm::mat3 BoxAxes(const glm::quat& rotation) {
    return glm::mat3_cast(glm::normalize(rotation));
}

inline Aabb WorldAabb(const Box& box) {
    // Unrotated, the axes are the unit vectors and the sum below is the half extents exactly.
    if (IsUnrotatedBox(box.rotation) && IsFiniteVector(box.halfExtents))
        return Aabb::FromCenterExtents(box.center, box.halfExtents);
    const glm::mat3 axes = BoxAxes(box.rotation);
    const glm::vec3 extent = glm::abs(axes[0]) * box.halfExtents.x + glm::abs(axes[1]) * box.halfExtents.y +
                             glm::abs(axes[2]) * box.halfExtents.z;
    return Aabb::FromCenterExtents(box.center, extent);
}

// ToWorld's general case, a box turned by `rotation` on top of its own turn: inline, as turning
// obstacles take it every physics step.
inline Box TurnedToWorld(const Box& local, const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale) {
    const glm::quat q = glm::normalize(rotation);
    Box world;
    world.center = position + q * (scale * local.center);
    world.halfExtents = glm::abs(scale) * local.halfExtents;
    // An unturned box (every trigger's) takes the object's turn as it is: the product with the
    // identity only gives it again, up to the signs of zeros (which no test or bound can tell)
    // and a NaN spread to all four (which the tests' normalisation spreads anyway).
    world.rotation = IsUnturned(local.rotation) ? q : q * glm::normalize(local.rotation);
    return world;
}

// Two boxes that are exactly unrotated: what Overlaps gives them, inline.
// The distances' sign bits are cleared rather than tested (what glm::abs does): a zero or a NaN
// compares the same either way.
inline bool OverlapsUnturned(const Box& a, const Box& b) {
    return std::fabs(b.center.x - a.center.x) <= a.halfExtents.x + b.halfExtents.x &&
           std::fabs(b.center.y - a.center.y) <= a.halfExtents.y + b.halfExtents.y &&
           std::fabs(b.center.z - a.center.z) <= a.halfExtents.z + b.halfExtents.z;
}

// The common case on the track, inline: an unturned box placed by an unturned object. Gives what
// ToWorld and WorldAabb give, to the bit; false (and nothing written) when it does not apply.
// In two halves, so a caller may keep the scaled half while the object's scale stays the same.
// The box's offset from the object and its half extents, scaled; false unless both are finite.
inline bool ScaleUnturned(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& scale,
                          glm::vec3& offset, glm::vec3& half) {
    offset = scale * center;
    half = glm::abs(scale) * halfExtents;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(offset[i]) || !std::isfinite(half[i])) return false;
    return true;
}
inline void MoveUnturned(const glm::vec3& offset, const glm::vec3& half, const glm::vec3& position,
                         Box& world, Aabb& bounds) {
    world.center = position + offset;
    world.halfExtents = half;
    world.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    bounds = Aabb::FromCenterExtents(world.center, half);
}
inline bool PlaceUnturned(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& position,
                          const glm::quat& rotation, const glm::vec3& scale, Box& world, Aabb& bounds) {
    glm::vec3 offset;
    glm::vec3 half;
    if (!IsUnturned(rotation) || !ScaleUnturned(center, halfExtents, scale, offset, half)) return false;
    MoveUnturned(offset, half, position, world, bounds);
    return true;
}

}  // namespace engine
