/*
 * Tests boxes and spheres for overlap, checks their values and carries them from an object's space
 * into world space. The Shape overloads only pick the concrete overload through std::visit, so the
 * geometry lives in the Box and Sphere versions. Callers place a shape with ToWorld, then pass the
 * result to Overlaps or WorldAabb. Overlaps does not call IsValid itself. No state is kept between
 * calls.
 */
#include "engine/physics/Shapes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// Added to every |cos| between box axes: when two edges are (nearly) parallel their cross product
// is (nearly) zero and rounding alone could pick it as a separating axis.
constexpr float kParallelEpsilon = 1e-6f;

}  // namespace

// The squared length of the rotation must exceed 1e-12, a length of about 1e-6, so that
// normalising never divides by nearly zero. A NaN, or a square that overflows, makes the norm
// non-finite and fails too.
bool IsValid(const Box& box) {
    const glm::quat& q = box.rotation;
    const float norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return IsFiniteVector(box.center) && IsFiniteVector(box.halfExtents) && box.halfExtents.x >= 0.0f &&
           box.halfExtents.y >= 0.0f && box.halfExtents.z >= 0.0f && std::isfinite(norm) && norm > 1e-12f;
}

bool IsValid(const Sphere& sphere) {
    return IsFiniteVector(sphere.center) && std::isfinite(sphere.radius) && sphere.radius >= 0.0f;
}

bool IsValid(const Shape& shape) {
    return std::visit([](const auto& s) { return IsValid(s); }, shape);
}

// Separating axis test: the 3 face axes of each box and the 9 edge-edge cross products,
// all expressed in a's frame (after Ericson, Real-Time Collision Detection, 4.4.1).
bool Overlaps(const Box& a, const Box& b) {
    if (IsUnrotatedBox(a.rotation) && IsUnrotatedBox(b.rotation)) return OverlapsUnturned(a, b);
    const glm::mat3 axesA = BoxAxes(a.rotation);
    const glm::mat3 axesB = BoxAxes(b.rotation);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The cosine between a's axis i and b's axis j, so column j of r is b's axis j seen in
            // a's frame.
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        // The reach of b along a's axis i. A cube of half extent 1 turned 45 degrees about z
        // reaches 0.707 + 0.707 = 1.414 along x, so against an unturned unit cube the centres must
        // be more than about 2.414 apart there.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    // Axis a_i x b_j. With (i, i1, i2) and (j, j1, j2) cyclic.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is perpendicular to a_i and b_j, so ea[i] and eb[j] contribute nothing. It
            // is not of unit length, but the distance and both radii carry the same factor, so the
            // comparison holds.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    // No candidate axis separates them, which for two convex boxes means they overlap.
    return true;
}

bool Overlaps(const Sphere& a, const Box& b) {
    const glm::vec3 offset = a.center - b.center;
    // The conjugate of a unit quaternion is its inverse, hence the normalising first; it brings
    // the sphere's centre into the box's frame.
    const glm::vec3 local =
        IsUnrotatedBox(b.rotation) ? offset : glm::conjugate(glm::normalize(b.rotation)) * offset;
    // Clamping gives the box point nearest to the centre. With half extents of 1 and a centre at
    // (3, 0, 0), that is (1, 0, 0), so a radius of 2 just touches: 4 <= 4. A centre inside the box
    // leaves no gap and overlaps at any radius.
    const glm::vec3 closest = glm::clamp(local, -b.halfExtents, b.halfExtents);
    const glm::vec3 gap = local - closest;
    return glm::dot(gap, gap) <= a.radius * a.radius;
}

bool Overlaps(const Box& a, const Sphere& b) {
    return Overlaps(b, a);
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool Overlaps(const Shape& a, const Shape& b) {
    return std::visit([](const auto& x, const auto& y) { return Overlaps(x, y); }, a, b);
}

Aabb WorldAabb(const Sphere& sphere) {
    return Aabb::FromCenterExtents(sphere.center, glm::vec3(sphere.radius));
}

Aabb WorldAabb(const Shape& shape) {
    return std::visit([](const auto& s) { return WorldAabb(s); }, shape);
}

Box ToWorld(const Box& local, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    Box world;
    // The common case on the track: nothing to turn (the identity turns a finite vector exactly).
    if (IsUnrotatedBox(rotation) && rotation.w == 1.0f && IsUnrotatedBox(local.rotation) &&
        local.rotation.w == 1.0f) {
        const glm::vec3 offset = scale * local.center;
        // An offset that is not finite goes to the general path, because turning it by the
        // identity would not give it back unchanged.
        if (IsFiniteVector(offset)) {
            world.center = position + offset;
            // A negative scale mirrors the centre but must not make a size negative: a scale of -2
            // turns a half extent of 0.5 into 1.
            world.halfExtents = glm::abs(scale) * local.halfExtents;
            world.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            return world;
        }
    }
    return TurnedToWorld(local, position, rotation, scale);
}

Sphere ToWorld(const Sphere& local, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    Sphere world;
    world.center = position + glm::normalize(rotation) * (scale * local.center);
    // A sphere cannot become an ellipsoid, so it grows to cover one: radius 0.5 under scale (1, 3,
    // 2) becomes 1.5.
    world.radius = local.radius * std::fmax(s.x, std::fmax(s.y, s.z));
    return world;
}

Shape ToWorld(const Shape& local, const glm::vec3& position, const glm::quat& rotation,
              const glm::vec3& scale) {
    // Wrapping each result in Shape gives both alternatives the same return type, which std::visit
    // requires.
    return std::visit([&](const auto& s) { return Shape{ToWorld(s, position, rotation, scale)}; }, local);
}

}  // namespace engine
