#pragma once
// Turns a canvas's images and texts into textured triangles: screen canvases in pixels, world
// canvases (door signs, tile labels, captions) in world units. Drawn in hierarchy order, parents
// before children, like the event system hits them. Holds the atlas it was given (which must
// outlive it) and a text layout scratch.
//
// Every element's rectangle is laid out unscaled; its Transform's scale and turn then apply
// about its pivot, to it and everything under it, glyphs included. In the world an element's own
// local position counts too, in canvas units. Glyphs are rasterised at the pixel size they are
// shown at. Buttons show their state: darker while pressed, greyed while not interactable.
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/FrameScene.h"
#include "frontend/world/TextLayout.h"

namespace engine {
class Transform;
}

namespace frontend {

class UiCollector {
public:
    // How the world is seen: picks world glyph sizes and fades labels that come too near.
    struct View {
        // A point's distance in front of the eye: dot(depthRow, (point, 1)).
        glm::vec4 depthRow{0.0f, 0.0f, 0.0f, 1.0f};
        // Output pixels a metre covers at distance 1 (0: unknown; glyphs then take a pixel a unit).
        float pixelsPerMetre = 0.0f;
        bool perspective = false;  // labels fade near the eye

        // For a camera's view and projection drawn into an output `height` pixels high.
        static View Of(const glm::mat4& view, const glm::mat4& projection, float height);
        float Depth(const glm::vec3& point) const;
    };
    // World labels fade out between these distances in front of the eye.
    static constexpr float kFadeNear = 1.2f;
    static constexpr float kFadeFar = 2.4f;

    // A colour change applied to everything drawn under a button.
    struct Shade {
        float brightness = 1.0f;
        float saturation = 1.0f;
        float alpha = 1.0f;

        glm::vec4 Apply(glm::vec4 color) const;
        Shade Then(const Shade& inner) const;
        bool IsIdentity() const { return brightness == 1.0f && saturation == 1.0f && alpha == 1.0f; }
        static Shade Of(engine::Button::State state);
    };

    // An image that shows a 3D view rendered for it (the chest view): where it landed on the
    // screen and how many screen vertices were drawn up to and including it.
    static constexpr std::string_view kViewSprite = "ChestRender";
    struct ViewSpot {
        glm::vec2 min{0.0f}, max{0.0f};  // output pixels
        uint32_t vertex = 0;
    };

    explicit UiCollector(const SpriteAtlas& atlas) : m_Atlas(atlas) {}

    // `spots`, when given, receives the view images drawn.
    void AddScreenCanvas(const engine::Canvas& canvas, glm::vec2 screenSize, std::vector<QuadVertex>& out,
                         std::vector<ViewSpot>* spots = nullptr);
    // `objectWorld` is the canvas object's world matrix; the canvas is centred on its origin.
    void AddWorldCanvas(const engine::Canvas& canvas, const glm::mat4& objectWorld, const View& view,
                        std::vector<QuadVertex>& out);

    // The triangles of an image in `rect` (canvas units), filled as it says and nine-sliced when
    // its sprite has corners, mapped by `toOutput`.
    static void AddImage(const engine::Image& image, const engine::Rect& rect, const glm::mat4& toOutput,
                         const SpriteAtlas& atlas, std::vector<QuadVertex>& out);
    // The matrix an element adds to its parent's: its scale and turn about `pivot` (in the
    // parent's canvas units), after its local position when `withPosition`.
    static glm::mat4 ElementMatrix(const engine::Transform& transform, glm::vec2 pivot, bool withPosition);

private:
    void Visit(const engine::GameObject& object, const engine::RectTransform::Space& space,
               const glm::mat4& chain, const Shade& shade, std::vector<QuadVertex>& out);
    void Draw(const engine::GameObject& object, const engine::Rect& rect, const glm::mat4& toOutput,
              const Shade& shade, std::vector<QuadVertex>& out);

    const SpriteAtlas& m_Atlas;
    TextLayout m_Text;
    bool m_World = false;
    View m_View;
    std::vector<ViewSpot>* m_Spots = nullptr;
};

}  // namespace frontend
