/*
 * Keeps the enabled cameras in one shared list and converts points between world, view, normalized
 * device and screen space. World points go through the view and projection matrices; the way back
 * needs no matrix inverse, since it rebuilds a view-space point from the lens settings, then
 * rotates and moves it by the transform. Both directions use the distance along the view axis as
 * z, so a result of WorldToScreenPoint can be fed to ScreenToWorldPoint.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

StaticReset s_cameraReset{"engine.Camera", [] { Enabled().clear(); }};

}  // namespace

Camera* Camera::Main() {
    // Tags can change while enabled, so they are read here rather than at registration.
    for (const Ref<Camera>& ref : Enabled())
        if (Camera* c = ref.Get(); c && c->GetGameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

void Camera::OnEnable() {
    // Appending means a camera that is disabled and enabled again moves behind the others in the
    // order Main() searches.
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    std::erase_if(list, [&](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

void Camera::SetFieldOfView(float degrees) {
    // NaN differs from itself, and std::clamp would let it through.
    if (!(degrees == degrees)) {
        Debug::LogError("Camera field of view is not a number");
        return;
    }
    m_FieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as a negated requirement so that NaN fails it as well.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        Debug::LogError("Camera on '" + GetGameObject().GetName() +
                        "': clip planes need 0 < near < far, got " + std::to_string(nearPlane) + " and " +
                        std::to_string(farPlane));
        return;
    }
    m_Near = nearPlane;
    m_Far = farPlane;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0.0f)) {
        Debug::LogError("Camera on '" + GetGameObject().GetName() + "': orthographic size must be positive");
        return;
    }
    m_OrthographicSize = size;
}

float Camera::GetAspect() const {
    const int h = Screen::Height();
    return h > 0 ? float(Screen::Width()) / float(h) : 1.0f;
}

// Inverts the camera's pose: the translation undoes the position first, then the conjugate, which
// is a unit quaternion's inverse, undoes the rotation.
glm::mat4 Camera::GetViewMatrix() const {
    const Transform& t = GetTransform();
    // Scale is ignored: a camera's view never stretches.
    return glm::mat4_cast(glm::conjugate(t.GetRotation())) *
           glm::translate(glm::mat4(1.0f), -t.GetPosition());
}

glm::mat4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (m_Orthographic) {
        const float h = m_OrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, m_Near, m_Far);
    }
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), aspect, m_Near, m_Far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = GetViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = GetProjectionMatrix() * view;
    float w = clip.w;
    // In perspective w is the view distance, 0 for points level with the camera. The nudge avoids
    // dividing by zero and keeps the sign.
    if (std::fabs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * float(Screen::Width()), v.y * float(Screen::Height()), v.z};
}

glm::vec2 Camera::ScreenToNdc(const glm::vec2& screen) const {
    // The floor of 1 avoids dividing by zero on an empty screen. With a width of 800, x = 600 maps
    // to 0.5.
    const float w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    return {screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
}

glm::vec3 Camera::NdcToView(const glm::vec2& ndc, float depth) const {
    const float aspect = GetAspect();
    if (m_Orthographic) return {ndc.x * m_OrthographicSize * aspect, ndc.y * m_OrthographicSize, depth};
    // Half the view height at depth 1: for 60 degrees it is about 0.577, so the top edge at depth
    // 10 lies about 5.77 up.
    const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    return {ndc.x * tanHalf * aspect * depth, ndc.y * tanHalf * depth, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * NdcToView(ScreenToNdc(screen), screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.GetRotation();
    const glm::vec2 ndc = ScreenToNdc(screen);
    Ray ray;
    ray.origin = t.GetPosition() + rotation * NdcToView(ndc, m_Near);
    // Orthographic rays are all parallel to forward. Perspective rays fan out, and the view point
    // at depth 1 is already an offset from the camera, so it serves as the direction once rotated.
    ray.direction =
        m_Orthographic ? rotation * glm::vec3(0, 0, 1) : glm::normalize(rotation * NdcToView(ndc, 1.0f));
    return ray;
}

}  // namespace engine
