/*
 * Attaches drawing components to an object and returns a plain pointer to the new one for further
 * setup; the object owns it.
 */
#include "content/templates/TemplateMeshes.h"

#include "engine/core/GameObject.h"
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
    // A canvas of 200 by 100 units at a unitScale of 0.01 spans 2 by 1 metres under an unscaled
    // parent.
    object.GetTransform().SetLocalScale(glm::vec3(unitScale));
    return canvas;
}

}  // namespace content
