#pragma once
// Layout of a UI element inside its parent's rectangle, kept beside the object's Transform.
// Owned by its GameObject. Parents are the nearest ancestors with a RectTransform, up to the
// Canvas, whose rectangle is the whole canvas; objects without one in between are looked through.
//
// The element's rectangle: its anchors mark two points in the parent rectangle; the size is the
// span between them plus sizeDelta; the pivot lands at the anchors' pivot-weighted point plus the
// anchored position. The Transform's local scale (x, y) then scales the element and everything
// under it about the pivot. Transform position and rotation are not used: UI moves through the
// anchored position.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    // A rectangle in its parent's unscaled units plus the mapping of those units to the canvas
    // (canvas = local * scale + offset).
    struct Space {
        Rect local;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};

        Rect ToCanvas(const Rect& r) const;
        Rect CanvasRect() const { return ToCanvas(local); }
        static Space Canvas(const glm::vec2& canvasSize) { return Space{Rect{{0.0f, 0.0f}, canvasSize}}; }
    };

    const glm::vec2& GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const glm::vec2& a) { m_AnchorMin = a; }
    const glm::vec2& GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const glm::vec2& a) { m_AnchorMax = a; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    const glm::vec2& GetPivot() const { return m_Pivot; }
    void SetPivot(const glm::vec2& p) { m_Pivot = p; }
    glm::vec2 GetAnchoredPosition() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y}; }
    void SetAnchoredPosition(const glm::vec2& p) { m_AnchoredPosition = glm::vec3(p, m_AnchoredPosition.z); }
    const glm::vec3& GetAnchoredPosition3D() const { return m_AnchoredPosition; }
    void SetAnchoredPosition3D(const glm::vec3& p) { m_AnchoredPosition = p; }
    const glm::vec2& GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const glm::vec2& s) { m_SizeDelta = s; }

    // This element's space given its parent's.
    Space Resolve(const Space& parent) const;
    Space ResolveInCanvas(const glm::vec2& canvasSize) const;
    // The rectangle on the canvas, in canvas units, after every scale above and on it.
    Rect GetWorldRect(const glm::vec2& canvasSize) const;
    // The rectangle in the parent's units, before any scale (its layout size).
    Rect GetLocalRect(const glm::vec2& canvasSize) const { return ResolveInCanvas(canvasSize).local; }

private:
    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec3 m_AnchoredPosition{0.0f};
    glm::vec2 m_SizeDelta{100.0f};
};

}  // namespace engine
