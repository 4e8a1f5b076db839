#pragma once
// What the templates put on an object to draw it: a mesh, or a canvas placed in the world.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Canvas;
class Material;
class MeshRenderer;
}  // namespace engine

namespace content {

using MaterialPtr = std::shared_ptr<engine::Material>;

// A renderer of `mesh` in `material` on `object`.
engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const MaterialPtr& material);

// A world-space canvas of `size` canvas units on `object`, a unit being `unitScale` metres.
engine::Canvas* AddWorldCanvas(engine::GameObject& object, glm::vec2 size, float unitScale);

}  // namespace content
