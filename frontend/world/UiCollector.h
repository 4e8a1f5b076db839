#pragma once
// Turns a canvas's images and texts into textured triangles: screen canvases in pixels, world
// canvases (door signs, tile labels, captions) in world units. Drawn in hierarchy order, parents
// before children, like the event system hits them. Holds the atlas it was given (which must
// outlive it) and a text layout scratch.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/FrameScene.h"
#include "frontend/world/TextLayout.h"

namespace frontend {

class UiCollector {
public:
    explicit UiCollector(const SpriteAtlas& atlas) : m_Atlas(atlas) {}

    void AddScreenCanvas(const engine::Canvas& canvas, glm::vec2 screenSize, std::vector<QuadVertex>& out);
    // `objectWorld` is the canvas object's world matrix; the canvas is centred on its origin and
    // the objects under it add their local position and rotation.
    void AddWorldCanvas(const engine::Canvas& canvas, const glm::mat4& objectWorld,
                        std::vector<QuadVertex>& out);

    // The triangles of an image in `rect` (canvas units), filled as it says, mapped by `toOutput`.
    static void AddImage(const engine::Image& image, const engine::Rect& rect, const glm::mat4& toOutput,
                         const SpriteAtlas& atlas, std::vector<QuadVertex>& out);

private:
    void Visit(const engine::GameObject& object, const engine::RectTransform::Space& space,
               const glm::mat4& chain, std::vector<QuadVertex>& out);
    void Draw(const engine::GameObject& object, const engine::Rect& rect, const glm::mat4& chain,
              std::vector<QuadVertex>& out);

    const SpriteAtlas& m_Atlas;
    TextLayout m_Text;
    bool m_World = false;
    glm::vec2 m_CanvasSize{0.0f};
    float m_PixelsPerUnit = 1.0f;
};

}  // namespace frontend
