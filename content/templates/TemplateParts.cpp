/*
 * Equips an object with what a template needs of it: something to draw, a canvas in the world, or
 * a tagged box volume. Each helper adds to the object it is given and returns the new part as a
 * plain pointer, for setup only, since the object owns its components.
 */
#include "content/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const MaterialPtr& material) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetMeshName(mesh);
    renderer->SetSharedMaterial(material);
    return renderer;
}

engine::Canvas* AddWorldCanvas(engine::GameObject& object, glm::vec2 size, float unitScale) {
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetReferenceResolution(size);
    object.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    // The scale is uniform and replaces the object's own: 300 units at 0.01 come out 3 metres
    // wide.
    object.GetTransform().SetLocalScale(glm::vec3(unitScale));
    return canvas;
}

engine::TriggerVolume* AddVolume(engine::GameObject& object, std::string_view tag, glm::vec3 center,
                                 glm::vec3 size) {
    object.SetTag(std::string(tag));
    return engine::TriggerVolume::AddBox(object, center, size);
}

}  // namespace content
