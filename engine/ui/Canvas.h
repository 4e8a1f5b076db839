#pragma once
// The root of a UI tree: how it is placed (screen overlay, in front of a camera, or in the world)
// and how its reference resolution maps to the screen. Owned by its GameObject; its rectangle is
// always the whole canvas, whatever RectTransform it has.
//
// Scale: the canvas is laid out at its reference resolution (default 1080 x 1920) and scaled by
// 2^lerp(log2(screenW / refW), log2(screenH / refH), match), where match 0 (default) follows the
// width and 1 the height. World-space canvases use scale 1 and the reference size as their size.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    const glm::vec2& GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution);  // both positive, else reported
    float GetMatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match);          // clamped to 0..1
    int GetSortOrder() const { return m_SortOrder; }  // higher draws on top
    void SetSortOrder(int order) { m_SortOrder = order; }
    Camera* GetWorldCamera() const { return m_WorldCamera.Get(); }  // for ScreenSpaceCamera
    void SetWorldCamera(Camera* camera) { m_WorldCamera = camera; }

    float GetScaleFactor(const glm::vec2& screenSize) const;
    float GetScaleFactor() const;  // for the current Screen size
    glm::vec2 GetCanvasSize(const glm::vec2& screenSize) const;
    glm::vec2 GetCanvasSize() const;
    // Screen pixels (origin bottom left) to canvas units (origin bottom left).
    glm::vec2 ScreenToCanvasPoint(const glm::vec2& screen) const;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_Match = 0.0f;
    int m_SortOrder = 0;
    Ref<Camera> m_WorldCamera;
};

}  // namespace engine
