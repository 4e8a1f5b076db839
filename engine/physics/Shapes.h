#pragma once
// Trigger shapes in world space (an oriented box, a sphere) and their exact overlap tests.
// Plain values with no ownership; the tests are pure functions.
//
// Touching counts as overlapping: boxes meeting at a face, an edge or a corner, a sphere resting
// on a face, two spheres whose surfaces meet. Box tests allow a tolerance of about 1e-6 of the
// boxes' sizes, so a contact that rounding turns into a hair-thin gap still counts.
#include <variant>

#include <glm/gtc/quaternion.hpp>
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

// The tight axis-aligned bounds.
Aabb WorldAabb(const Box& box);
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

}  // namespace engine
