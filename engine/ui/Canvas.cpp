/*
 * Computes the scale between screen pixels and canvas units, from which the canvas size and point
 * conversion follow.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    // GetScaleFactor divides by both sides and takes logarithms, so zero or negative sizes are
    // refused and the old value stays. The negated test refuses NaN too.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Debug::LogError("Canvas on '" + GetGameObject().GetName() +
                        "': reference resolution must be positive, got " + std::to_string(resolution.x) +
                        " x " + std::to_string(resolution.y));
        return;
    }
    m_ReferenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_Match = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::GetScaleFactor(const glm::vec2& screenSize) const {
    if (m_RenderMode == RenderMode::WorldSpace) return 1.0f;
    // An empty screen would put log2(0), minus infinity, into the blend.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
    // Blending in log space keeps match 0.5 symmetric between a wide and a tall screen.
    const float w = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float h = std::log2(screenSize.y / m_ReferenceResolution.y);
    // A 2160 x 1920 screen on a 1080 x 1920 reference gives w = 1 and h = 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m_Match);
}

float Canvas::GetScaleFactor() const {
    return GetScaleFactor(glm::vec2(Screen::Width(), Screen::Height()));
}

glm::vec2 Canvas::GetCanvasSize(const glm::vec2& screenSize) const {
    if (m_RenderMode == RenderMode::WorldSpace) return m_ReferenceResolution;
    return screenSize / GetScaleFactor(screenSize);
}

glm::vec2 Canvas::GetCanvasSize() const {
    return GetCanvasSize(glm::vec2(Screen::Width(), Screen::Height()));
}

glm::vec2 Canvas::ScreenToCanvasPoint(const glm::vec2& screen) const {
    return screen / GetScaleFactor();
}

}  // namespace engine
