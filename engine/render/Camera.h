#pragma once
// The real camera: projection settings plus the conversions between world points and screen
// pixels. Owned by its GameObject; registered while enabled so Main() needs no search.
//
// Conventions: the camera looks along its transform's forward (rotation * +z), +x right, +y up,
// so view space is left-handed like the world. Screen pixels run from (0, 0) at the bottom left
// to (Screen::Width, Screen::Height); the z of a screen point is the distance along the view
// direction (negative: behind the camera). Projection: OpenGL clip depth, -1 at near, 1 at far.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera, in enabling order, whose object is tagged "MainCamera"; null if none.
    static Camera* Main();

    float GetFieldOfView() const { return m_FieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);                     // clamped to 1..179
    float GetNearClipPlane() const { return m_Near; }
    float GetFarClipPlane() const { return m_Far; }
    void SetClipPlanes(float nearPlane, float farPlane);  // 0 < near < far, else reported and kept
    bool IsOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }  // half the view height
    void SetOrthographicSize(float size);
    const glm::vec4& GetClearColor() const { return m_ClearColor; }
    void SetClearColor(const glm::vec4& color) { m_ClearColor = color; }
    int GetDepth() const { return m_Depth; }  // draw order among cameras, lower first
    void SetDepth(int depth) { m_Depth = depth; }

    float GetAspect() const;  // screen width / height
    glm::mat4 GetViewMatrix() const;
    glm::mat4 GetProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // x, y in 0..1 on screen
    // `screen.z` is the distance along the view direction.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 ScreenToNdc(const glm::vec2& screen) const;
    glm::vec3 NdcToView(const glm::vec2& ndc, float depth) const;

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_OrthographicSize = 5.0f;
    glm::vec4 m_ClearColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_Depth = 0;
    bool m_Orthographic = false;
};

}  // namespace engine
