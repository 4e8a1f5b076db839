#include "frontend/world/UiCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace frontend {
namespace {

constexpr float kMinAlpha = 0.004f;
constexpr glm::vec3 kStandInPanel{0.10f, 0.10f, 0.14f};
constexpr float kStandInAlpha = 0.6f;
// World texts are seen at many distances: their glyphs are rasterised a pixel a canvas unit.
constexpr float kWorldPixelsPerUnit = 1.0f;

// Where a ray from the middle of `rect` at `angle` (0 up, clockwise) leaves it.
glm::vec2 Edge(const engine::Rect& rect, float angle) {
    const glm::vec2 dir(std::sin(angle), std::cos(angle));
    const glm::vec2 half = rect.size * 0.5f;
    float t = 1e9f;
    if (std::fabs(dir.x) > 1e-6f) t = std::min(t, half.x / std::fabs(dir.x));
    if (std::fabs(dir.y) > 1e-6f) t = std::min(t, half.y / std::fabs(dir.y));
    return rect.Center() + dir * t;
}

}  // namespace

void UiCollector::AddScreenCanvas(const engine::Canvas& canvas, glm::vec2 screenSize,
                                  std::vector<QuadVertex>& out) {
    m_World = false;
    m_CanvasSize = canvas.GetCanvasSize(screenSize);
    const float scale = canvas.GetScaleFactor(screenSize);
    m_PixelsPerUnit = scale;
    const glm::mat4 chain = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    const engine::RectTransform::Space space = engine::RectTransform::Space::Canvas(m_CanvasSize);
    Draw(canvas.GetGameObject(), space.CanvasRect(), chain, out);
    const engine::GameObject& root = canvas.GetGameObject();
    for (size_t i = 0; i < root.GetChildCount(); ++i) Visit(*root.GetChild(i), space, chain, out);
}

void UiCollector::AddWorldCanvas(const engine::Canvas& canvas, const glm::mat4& objectWorld,
                                 std::vector<QuadVertex>& out) {
    m_World = true;
    m_CanvasSize = canvas.GetReferenceResolution();
    m_PixelsPerUnit = kWorldPixelsPerUnit;
    const engine::RectTransform::Space space = engine::RectTransform::Space::Canvas(m_CanvasSize);
    Draw(canvas.GetGameObject(), space.CanvasRect(), objectWorld, out);
    const engine::GameObject& root = canvas.GetGameObject();
    for (size_t i = 0; i < root.GetChildCount(); ++i) Visit(*root.GetChild(i), space, objectWorld, out);
}

void UiCollector::Visit(const engine::GameObject& object, const engine::RectTransform::Space& parent,
                        const glm::mat4& chain, std::vector<QuadVertex>& out) {
    if (!object.IsActiveSelf()) return;
    engine::RectTransform::Space space = parent;
    if (const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>())
        space = rect->Resolve(parent);
    glm::mat4 here = chain;
    if (m_World) {
        // In the world an element's own position and turn count too (a tilted caption).
        const engine::Transform& t = object.GetTransform();
        here = chain * glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) *
               glm::mat4_cast(t.GetLocalRotation());
    }
    Draw(object, space.CanvasRect(), here, out);
    for (size_t i = 0; i < object.GetChildCount(); ++i) Visit(*object.GetChild(i), space, here, out);
}

void UiCollector::Draw(const engine::GameObject& object, const engine::Rect& rect, const glm::mat4& chain,
                       std::vector<QuadVertex>& out) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    const engine::Text* text = object.GetComponent<engine::Text>();
    if (!image && !text) return;
    glm::mat4 toOutput = chain;
    // World canvases are centred on their object.
    if (m_World) toOutput = chain * glm::translate(glm::mat4(1.0f), glm::vec3(-m_CanvasSize * 0.5f, 0.0f));
    if (image && image->IsActiveAndEnabled()) AddImage(*image, rect, toOutput, m_Atlas, out);
    if (text && text->IsActiveAndEnabled())
        m_Text.Append(*text, rect, toOutput, m_Atlas, out, m_PixelsPerUnit);
}

void UiCollector::AddImage(const engine::Image& image, const engine::Rect& area, const glm::mat4& toOutput,
                           const SpriteAtlas& atlas, std::vector<QuadVertex>& out) {
    glm::vec4 color = image.GetColor();
    if (color.a < kMinAlpha) return;
    // A sprite the atlas lacks, left untinted, stands in as a dark glass panel: white text on it
    // stays readable, as it would on the game's own backgrounds.
    if (!image.GetSprite().empty() && !atlas.Has(image.GetSprite()) && color.r > 0.98f && color.g > 0.98f &&
        color.b > 0.98f)
        color = glm::vec4(kStandInPanel, kStandInAlpha * color.a);
    engine::Rect rect = area;
    if (image.GetPreserveAspect() && !image.GetSprite().empty()) {
        const float side = std::min(rect.size.x, rect.size.y);
        rect = engine::Rect{rect.Center() - glm::vec2(side * 0.5f), glm::vec2(side)};
    }
    const SpriteAtlas::Region& region = atlas.Find(image.GetSprite());
    // Texture coordinates of a point of the rectangle (texture rows run down).
    auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 f =
            rect.size.x > 0.0f && rect.size.y > 0.0f ? (p - rect.min) / rect.size : glm::vec2(0.0f);
        return glm::vec2(glm::mix(region.uvMin.x, region.uvMax.x, f.x),
                         glm::mix(region.uvMax.y, region.uvMin.y, f.y));
    };
    auto vertex = [&](glm::vec2 p) {
        return QuadVertex{glm::vec3(toOutput * glm::vec4(p, 0.0f, 1.0f)), uvAt(p), color};
    };

    const float fill = image.GetFillAmount();
    using Fill = engine::Image::FillMethod;
    if (image.GetFillMethod() == Fill::Radial360) {
        if (fill <= 0.0f) return;
        const int segments = std::max(1, int(std::ceil(fill * 32.0f)));
        const float sweep = glm::two_pi<float>() * fill * (image.IsFillClockwise() ? 1.0f : -1.0f);
        const float start = image.GetFillOrigin() * glm::half_pi<float>();
        for (int i = 0; i < segments; ++i) {
            const float a0 = start + sweep * float(i) / float(segments);
            const float a1 = start + sweep * float(i + 1) / float(segments);
            out.push_back(vertex(rect.Center()));
            out.push_back(vertex(Edge(rect, a0)));
            out.push_back(vertex(Edge(rect, a1)));
        }
        return;
    }
    if (image.GetFillMethod() == Fill::Horizontal || image.GetFillMethod() == Fill::Vertical) {
        if (fill <= 0.0f) return;
        const int axis = image.GetFillMethod() == Fill::Horizontal ? 0 : 1;
        const float cut = rect.size[axis] * (1.0f - fill);
        if (image.GetFillOrigin() == 0)
            rect.size[axis] -= cut;
        else {
            rect.min[axis] += cut;
            rect.size[axis] -= cut;
        }
    }
    const glm::vec2 lo = rect.min, hi = rect.Max();
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // The texture keeps the full image's mapping, so a fill reveals it rather than squeezing it.
    for (int k : {0, 1, 2, 0, 2, 3}) {
        QuadVertex v = vertex(corners[k]);
        const glm::vec2 f =
            area.size.x > 0.0f && area.size.y > 0.0f ? (corners[k] - area.min) / area.size : glm::vec2(0.0f);
        if (!image.GetPreserveAspect())
            v.uv = glm::vec2(glm::mix(region.uvMin.x, region.uvMax.x, f.x),
                             glm::mix(region.uvMax.y, region.uvMin.y, f.y));
        out.push_back(v);
    }
}

}  // namespace frontend
