/*
 * Turns anchors, size delta, pivot and local scale into a rectangle on the canvas. ResolveInCanvas
 * gathers the RectTransforms from this element upwards, then runs Resolve from the topmost down,
 * each step taking the Space the one before returned. Nothing is cached, so each query walks the
 * parents again and sees their current values.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::Space::ToCanvas(const Rect& r) const {
    const glm::vec2 a = r.min * scale + offset;
    const glm::vec2 b = r.Max() * scale + offset;
    const glm::vec2 lo = glm::min(a, b);  // a negative scale mirrors
    return Rect{lo, glm::max(a, b) - lo};
}

RectTransform::Space RectTransform::Resolve(const Space& parent) const {
    const Rect& p = parent.local;
    const glm::vec2 anchorLo = p.min + p.size * m_AnchorMin;
    const glm::vec2 anchorHi = p.min + p.size * m_AnchorMax;
    // Stretched anchors 0 to 1 in a parent 400 wide with a size delta of -20 give 380.
    const glm::vec2 size = anchorHi - anchorLo + m_SizeDelta;
    const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * m_Pivot + GetAnchoredPosition();

    Space out;
    out.local = Rect{pivotAt - size * m_Pivot, size};
    // Scale about the pivot: x' = pivot + (x - pivot) * s, then through the parent's mapping.
    const glm::vec3& s3 = GetTransform().GetLocalScale();
    const glm::vec2 s(s3.x, s3.y);
    out.scale = parent.scale * s;
    // Keeps the pivot fixed: under an unscaled parent, pivot 100 and scale 2 give offset -100, so
    // 100 stays at 100 and 110 lands on 120.
    out.offset = parent.offset + parent.scale * (pivotAt - pivotAt * s);
    return out;
}

RectTransform::Space RectTransform::ResolveInCanvas(const glm::vec2& canvasSize) const {
    std::vector<const RectTransform*> chain;  // this element up to below the canvas
    for (const GameObject* o = &GetGameObject(); o; o = o->GetParent()) {
        if (o->GetComponent<Canvas>()) break;
        if (const RectTransform* r = o->GetComponent<RectTransform>()) chain.push_back(r);
    }
    Space space = Space::Canvas(canvasSize);
    if (chain.empty() || chain.front() != this) return space;  // this object is a canvas
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) space = (*it)->Resolve(space);
    return space;
}

Rect RectTransform::GetWorldRect(const glm::vec2& canvasSize) const {
    return ResolveInCanvas(canvasSize).CanvasRect();
}

}  // namespace engine
