#pragma once
// Base of the UI elements that draw something (Image, Text): a colour and whether the element
// catches pointer raycasts. Owned by its GameObject; needs a RectTransform beside it to be hit.
// An invisible hit area is an Image with alpha 0 and raycast target on: raycasts ignore colour.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
public:
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

private:
    glm::vec4 m_Color{1.0f};
    bool m_RaycastTarget = true;
};

}  // namespace engine
