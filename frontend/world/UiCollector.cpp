/*
 * Walks a canvas's object tree and appends an unindexed list of coloured, textured triangles to
 * the caller's vector. The two canvas entry points set the mode, view and spot list kept as
 * members, draw the root, then visit its children; the walk reads those members, so one collector
 * handles one canvas at a time. Going down, each object hands its children a layout space, a
 * matrix to the output and a button shade. Images and text are appended in their own colours
 * first, and the vertices an object added are then shaded and faded together.
 */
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

// Compared with the image's own alpha only; button shade and distance fade come later and do not
// count here.
constexpr float kMinAlpha = 0.004f;
constexpr glm::vec3 kStandInPanel{0.10f, 0.10f, 0.14f};
constexpr float kStandInAlpha = 0.6f;
constexpr float kNearestDepth = 0.05f;

// Where a ray from the middle of `rect` at `angle` (0 up, clockwise) leaves it.
glm::vec2 Edge(const engine::Rect& rect, float angle) {
    // The canvas's y axis points up, so angle 0 gives (0, 1) and a quarter turn gives (1, 0), the
    // right side.
    const glm::vec2 dir(std::sin(angle), std::cos(angle));
    const glm::vec2 half = rect.size * 0.5f;
    // Distance along the ray to the nearer side. The direction has length 1, so at least one of
    // the two tests below sets it. For a 100 by 40 rectangle at 45 degrees the sides are 70.7 and
    // 28.3 away, so the ray leaves through the top, at the centre plus (20, 20).
    float t = 1e9f;
    if (std::fabs(dir.x) > 1e-6f) t = std::min(t, half.x / std::fabs(dir.x));
    if (std::fabs(dir.y) > 1e-6f) t = std::min(t, half.y / std::fabs(dir.y));
    return rect.Center() + dir * t;
}

glm::vec3 Apply(const glm::mat4& m, glm::vec2 p) {
    // Drops w without dividing by it, so the matrix has to be affine: a projection must not be
    // folded into it.
    return glm::vec3(m * glm::vec4(p, 0.0f, 1.0f));
}

// One cell of an image's grid, clipped to what its fill leaves and sent as two triangles.
void EmitCell(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const engine::Rect& clip,
              const glm::mat4& toOutput, glm::vec4 color, std::vector<QuadVertex>& out) {
    // Cells wholly outside the clip, or with no width or height of their own, come out empty here
    // and add nothing.
    const glm::vec2 cLo = glm::max(lo, clip.min), cHi = glm::min(hi, clip.Max());
    if (cHi.x <= cLo.x || cHi.y <= cLo.y) return;
    auto uvAt = [&](glm::vec2 p) {
        // Measured over the whole cell, not the clipped part: a cell from 0 to 100 cut to start at
        // 25 starts a quarter of the way through its texture span.
        const glm::vec2 f = (p - lo) / glm::max(hi - lo, glm::vec2(1e-9f));
        return glm::mix(uvLo, uvHi, f);
    };
    const glm::vec2 corners[4] = {cLo, {cHi.x, cLo.y}, cHi, {cLo.x, cHi.y}};
    for (int k : {0, 1, 2, 0, 2, 3})
        out.push_back(QuadVertex{Apply(toOutput, corners[k]), uvAt(corners[k]), color});
}

}  // namespace

UiCollector::View UiCollector::View::Of(const glm::mat4& view, const glm::mat4& projection, float height) {
    View v;
    const glm::mat4 viewProjection = projection * view;
    // glm indexes by column first, so these four are the bottom row of the matrix, the one that
    // yields clip-space w. Under a perspective projection w is the distance in front of the eye.
    v.depthRow =
        glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    // A 90 degree vertical field of view has projection[1][1] = 1, so an output 1080 high gives
    // 540 pixels a metre at distance 1. The absolute value allows for projections that flip y.
    v.pixelsPerMetre = std::fabs(projection[1][1]) * height * 0.5f;
    // The bottom right element is 0 in a perspective matrix and 1 in an orthographic one.
    v.perspective = projection[3][3] == 0.0f;
    return v;
}

float UiCollector::View::Depth(const glm::vec3& point) const {
    return glm::dot(depthRow, glm::vec4(point, 1.0f));
}

glm::vec4 UiCollector::Shade::Apply(glm::vec4 color) const {
    const glm::vec3 rgb(color);
    // The weights add up to 1, so changing the saturation leaves the luminance as it was.
    const float luminance = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
    return glm::vec4(glm::mix(glm::vec3(luminance), rgb, saturation) * brightness, color.a * alpha);
}

// Plain products are enough because saturation keeps luminance and brightness scales it evenly:
// nested shades give the same colour as applying them one after the other.
UiCollector::Shade UiCollector::Shade::Then(const Shade& inner) const {
    return Shade{brightness * inner.brightness, saturation * inner.saturation, alpha * inner.alpha};
}

UiCollector::Shade UiCollector::Shade::Of(engine::Button::State state) {
    switch (state) {
        case engine::Button::State::Pressed:
            return Shade{0.78f, 1.0f, 1.0f};
        case engine::Button::State::Disabled:
            // Pure red (1, 0, 0) has luminance 0.299 and becomes about (0.34, 0.16, 0.16).
            return Shade{0.72f, 0.25f, 1.0f};
        case engine::Button::State::Normal:
            break;
    }
    return Shade{};
}

glm::mat4 UiCollector::ElementMatrix(const engine::Transform& transform, glm::vec2 pivot, bool withPosition) {
    glm::mat4 m(1.0f);
    if (withPosition) m = glm::translate(m, transform.GetLocalPosition());
    const glm::vec3 scale = transform.GetLocalScale();
    // Read from right to left: pivot to the origin, scale, turn, pivot back, then the position if
    // wanted. With pivot (50, 20) and scale 2, the point (60, 20) lands on (70, 20) while the
    // pivot stays put. Depth is left unscaled.
    m = glm::translate(m, glm::vec3(pivot, 0.0f)) * glm::mat4_cast(transform.GetLocalRotation()) *
        glm::scale(glm::mat4(1.0f), glm::vec3(scale.x, scale.y, 1.0f)) *
        glm::translate(glm::mat4(1.0f), glm::vec3(-pivot, 0.0f));
    return m;
}

void UiCollector::AddScreenCanvas(const engine::Canvas& canvas, glm::vec2 screenSize,
                                  std::vector<QuadVertex>& out, std::vector<ViewSpot>* spots) {
    m_World = false;
    m_View = View{};
    m_Spots = spots;
    const glm::vec2 canvasSize = canvas.GetCanvasSize(screenSize);
    const float scale = canvas.GetScaleFactor(screenSize);
    const glm::mat4 chain = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    const engine::RectTransform::Space space = engine::RectTransform::Space::Canvas(canvasSize);
    // The root is drawn directly rather than visited, so its own Transform, active flag and button
    // state play no part in the walk.
    Draw(canvas.GetGameObject(), space.local, chain, Shade{}, out);
    const engine::GameObject& root = canvas.GetGameObject();
    for (size_t i = 0; i < root.GetChildCount(); ++i) Visit(*root.GetChild(i), space, chain, Shade{}, out);
    // The list belongs to the caller, so the pointer is dropped once the walk ends.
    m_Spots = nullptr;
}

void UiCollector::AddWorldCanvas(const engine::Canvas& canvas, const glm::mat4& objectWorld, const View& view,
                                 std::vector<QuadVertex>& out) {
    m_World = true;
    m_View = view;
    m_Spots = nullptr;
    // There is no screen to fit here, so the reference resolution is the canvas size. A 200 by 100
    // canvas has its lower left corner moved to (-100, -50) in the object's space.
    const glm::vec2 canvasSize = canvas.GetReferenceResolution();
    const engine::RectTransform::Space space = engine::RectTransform::Space::Canvas(canvasSize);
    // World canvases are centred on their object.
    const glm::mat4 chain =
        objectWorld * glm::translate(glm::mat4(1.0f), glm::vec3(-canvasSize * 0.5f, 0.0f));
    Draw(canvas.GetGameObject(), space.local, chain, Shade{}, out);
    const engine::GameObject& root = canvas.GetGameObject();
    for (size_t i = 0; i < root.GetChildCount(); ++i) Visit(*root.GetChild(i), space, chain, Shade{}, out);
}

void UiCollector::Visit(const engine::GameObject& object, const engine::RectTransform::Space& parent,
                        const glm::mat4& chain, const Shade& shade, std::vector<QuadVertex>& out) {
    // Leaving here skips the whole subtree, which is how an inactive parent hides its children.
    if (!object.IsActiveSelf()) return;
    // An object without a RectTransform passes its parent's space on unchanged.
    engine::RectTransform::Space space = parent;
    glm::mat4 here = chain;
    const engine::Transform& transform = object.GetTransform();
    if (const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) {
        space = rect->Resolve(parent);
        // The pivot is a fraction of the resolved rectangle: minimum (10, 10), size (80, 40) and
        // pivot (0.5, 0.5) give (50, 30).
        const glm::vec2 pivot = space.local.min + space.local.size * rect->GetPivot();
        here = chain * ElementMatrix(transform, pivot, m_World);
    } else if (m_World) {
        // A plain object in a world canvas still moves and turns what is under it.
        here = chain * glm::translate(glm::mat4(1.0f), transform.GetLocalPosition()) *
               glm::mat4_cast(transform.GetLocalRotation());
    }
    Shade inner = shade;
    if (const engine::Button* button = object.GetComponent<engine::Button>();
        button && button->IsActiveAndEnabled())
        inner = shade.Then(Shade::Of(button->GetState()));
    Draw(object, space.local, here, inner, out);
    for (size_t i = 0; i < object.GetChildCount(); ++i) Visit(*object.GetChild(i), space, here, inner, out);
}

void UiCollector::Draw(const engine::GameObject& object, const engine::Rect& rect, const glm::mat4& toOutput,
                       const Shade& shade, std::vector<QuadVertex>& out) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    const engine::Text* text = object.GetComponent<engine::Text>();
    const bool drawImage = image && image->IsActiveAndEnabled();
    const bool drawText = text && text->IsActiveAndEnabled();
    if (!drawImage && !drawText) return;

    // Depth is taken once, at the centre, so an element fades evenly and all its glyphs share one
    // raster size.
    const glm::vec3 centre = Apply(toOutput, rect.Center());
    float fade = 1.0f;
    // The length of the transformed y axis, which a turn does not change: a canvas scale of 1.5
    // and an element scale of 2 give 3 pixels a unit.
    float pixelsPerUnit = glm::length(glm::vec2(toOutput[1]));
    if (m_World) {
        const float depth = m_View.Depth(centre);
        if (m_View.perspective) {
            // Depth 1.8, halfway through the range, gives 0.5; at 1.2 or nearer, and behind the
            // eye, it is 0 and the element is skipped.
            fade = glm::smoothstep(kFadeNear, kFadeFar, depth);
            if (fade <= 0.0f) return;
        }
        // At 540 pixels a metre, 0.01 metres a unit and depth 3, a unit covers 1.8 pixels. The
        // lower bound on depth keeps the divisor positive.
        pixelsPerUnit =
            m_View.pixelsPerMetre > 0.0f
                ? m_View.pixelsPerMetre * glm::length(glm::vec3(toOutput[1])) / std::max(depth, kNearestDepth)
                : 1.0f;
    }

    // Marks where this object's vertices begin, so the recolouring at the end leaves earlier ones
    // alone.
    const size_t first = out.size();
    if (drawImage) AddImage(*image, rect, toOutput, m_Atlas, out);
    if (drawImage && m_Spots && image->GetSprite() == kViewSprite) {
        ViewSpot spot;
        const glm::vec3 a = Apply(toOutput, rect.min), b = Apply(toOutput, rect.Max());
        // Sorted per axis because the matrix may swap the corners. The vertex count below is taken
        // after the image but before this object's own text, which therefore falls beyond it.
        spot.min = glm::min(glm::vec2(a), glm::vec2(b));
        spot.max = glm::max(glm::vec2(a), glm::vec2(b));
        spot.vertex = uint32_t(out.size());
        m_Spots->push_back(spot);
    }
    if (drawText) {
        TextLayout::Options options;
        options.pixelsPerUnit = pixelsPerUnit;
        // Screen text lands on whole pixels unless something turns it.
        options.snapToPixels =
            !m_World && std::fabs(toOutput[0][1]) < 1e-6f && std::fabs(toOutput[1][0]) < 1e-6f;
        options.shadow = true;
        m_Text.Append(*text, rect, toOutput, m_Atlas, out, options);
    }
    if (shade.IsIdentity() && fade >= 1.0f) return;
    for (size_t i = first; i < out.size(); ++i) {
        out[i].color = shade.Apply(out[i].color);
        out[i].color.a *= fade;
    }
}

void UiCollector::AddImage(const engine::Image& image, const engine::Rect& area, const glm::mat4& toOutput,
                           const SpriteAtlas& atlas, std::vector<QuadVertex>& out) {
    glm::vec4 color = image.GetColor();
    // Refusing empty areas also protects the radial fill, which divides by the rectangle's size.
    if (color.a < kMinAlpha || area.size.x <= 0.0f || area.size.y <= 0.0f) return;
    // A sprite the atlas cannot draw, left untinted, stands in as a dark glass panel: white text
    // on it stays readable, as it would on the game's own backgrounds.
    if (!atlas.Draws(image.GetSprite()) && color.r > 0.98f && color.g > 0.98f && color.b > 0.98f)
        color = glm::vec4(kStandInPanel, kStandInAlpha * color.a);
    engine::Rect rect = area;
    if (image.GetPreserveAspect() && !image.GetSprite().empty()) {
        // Keeps a centred square of the shorter side: 120 by 80 becomes 80 by 80, inset by 20 left
        // and right.
        const float side = std::min(rect.size.x, rect.size.y);
        rect = engine::Rect{rect.Center() - glm::vec2(side * 0.5f), glm::vec2(side)};
    }
    const SpriteAtlas::Region& region = atlas.Find(image.GetSprite());

    const float fill = image.GetFillAmount();
    using Fill = engine::Image::FillMethod;
    if (image.GetFillMethod() == Fill::Radial360) {
        if (fill <= 0.0f) return;
        // Texture coordinates of a point of the rectangle (texture rows run down).
        auto vertex = [&](glm::vec2 p) {
            const glm::vec2 f = (p - rect.min) / rect.size;
            const glm::vec2 uv(glm::mix(region.uvMin.x, region.uvMax.x, f.x),
                               glm::mix(region.uvMax.y, region.uvMin.y, f.y));
            return QuadVertex{Apply(toOutput, p), uv, color};
        };
        // A full circle takes 32 triangles and a quarter 8; a sliver still gets one.
        const int segments = std::max(1, int(std::ceil(fill * 32.0f)));
        const float sweep = glm::two_pi<float>() * fill * (image.IsFillClockwise() ? 1.0f : -1.0f);
        // The origin counts quarter turns clockwise from the top, so 1 starts at the right.
        const float start = image.GetFillOrigin() * glm::half_pi<float>();
        for (int i = 0; i < segments; ++i) {
            const float a0 = start + sweep * float(i) / float(segments);
            // Worked out just as the next segment's first angle is, so neighbouring triangles
            // share an edge exactly.
            const float a1 = start + sweep * float(i + 1) / float(segments);
            out.push_back(vertex(rect.Center()));
            out.push_back(vertex(Edge(rect, a0)));
            out.push_back(vertex(Edge(rect, a1)));
        }
        return;
    }
    // What the fill leaves; the texture keeps the whole image's mapping, so a fill reveals it
    // rather than squeezing it.
    engine::Rect clip = rect;
    if (image.GetFillMethod() == Fill::Horizontal || image.GetFillMethod() == Fill::Vertical) {
        if (fill <= 0.0f) return;
        const int axis = image.GetFillMethod() == Fill::Horizontal ? 0 : 1;
        // With width 100 and fill 0.25 the cut is 75: origin 0 keeps the left 25 (the bottom when
        // vertical), any other origin the opposite end.
        const float cut = rect.size[axis] * (1.0f - fill);
        if (image.GetFillOrigin() != 0) clip.min[axis] += cut;
        clip.size[axis] -= cut;
    }
    // The image's grid: one cell, or three by three when its corners keep their size.
    const glm::vec2 lo = rect.min, hi = rect.Max();
    // Texture rows run down while the canvas runs up, so the lower edge pairs with the larger v.
    const glm::vec2 uvLo(region.uvMin.x, region.uvMax.y), uvHi(region.uvMax.x, region.uvMin.y);
    // Grid lines along each axis; a single cell uses the first two, a sliced image all four.
    float xs[4] = {lo.x, hi.x}, ys[4] = {lo.y, hi.y};
    float us[4] = {uvLo.x, uvHi.x}, vs[4] = {uvLo.y, uvHi.y};
    int cells = 1;
    if (region.Sliced() && !image.GetPreserveAspect()) {
        // Capped at half of each side so opposite corners cannot overlap. Corners of 24 in a
        // height of 30 shrink to 15, and the middle row, then empty, is dropped.
        const float corner = std::min({region.sliceUnits, rect.size.x * 0.5f, rect.size.y * 0.5f});
        // Signed like the texture span, so v moves the right way: from 0.5 to 0.1 with a slice of
        // 0.25 the cut is -0.1 and the next line is at 0.4.
        const glm::vec2 cut = region.sliceUv * (uvHi - uvLo);
        xs[1] = lo.x + corner, xs[2] = hi.x - corner, xs[3] = hi.x;
        ys[1] = lo.y + corner, ys[2] = hi.y - corner, ys[3] = hi.y;
        us[1] = uvLo.x + cut.x, us[2] = uvHi.x - cut.x, us[3] = uvHi.x;
        vs[1] = uvLo.y + cut.y, vs[2] = uvHi.y - cut.y, vs[3] = uvHi.y;
        cells = 3;
    }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            EmitCell({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, clip,
                     toOutput, color, out);
}

}  // namespace frontend
