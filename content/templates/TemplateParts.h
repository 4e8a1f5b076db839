#pragma once
// Parts the templates put on their objects: a mesh, a canvas placed in the world, a tagged box
// volume.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Canvas;
class Material;
class MeshRenderer;
class TriggerVolume;
}  // namespace engine

namespace content {

using MaterialPtr = std::shared_ptr<engine::Material>;

// A renderer of `mesh` in `material` on `object`.
engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const MaterialPtr& material);

// A world-space canvas of `size` canvas units on `object`, a unit being `unitScale` metres.
engine::Canvas* AddWorldCanvas(engine::GameObject& object, glm::vec2 size, float unitScale);

// Tags `object` and gives it a box volume of `size` about `center`.
engine::TriggerVolume* AddVolume(engine::GameObject& object, std::string_view tag, glm::vec3 center,
                                 glm::vec3 size);

}  // namespace content
