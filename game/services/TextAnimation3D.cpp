/*
 * Turns a text towards the camera on each update and, once Load is called, lifts it and lets it
 * rise until the end of the tween destroys the object.
 */
#include "game/services/TextAnimation3D.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Camera* TextAnimation3D::MainCamera() const {
    return engine::Camera::Main();
}

void TextAnimation3D::Awake() {
    m_Camera = MainCamera();
    if (auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>())
        canvas->SetWorldCamera(m_Camera.Get());
}

void TextAnimation3D::Update() {
    FaceCamera();
}

void TextAnimation3D::FaceCamera() {
    // When the cached camera is gone or was never found, the main camera is looked up again on
    // each update.
    engine::Camera* camera = m_Camera ? m_Camera.Get() : MainCamera();
    if (!camera) return;
    engine::Transform& transform = GetTransform();
    // Runs from the camera to the text: a camera at the origin and a text at (0, 0, 5) give the
    // forward direction (0, 0, 1).
    const glm::vec3 away = transform.GetPosition() - camera->GetTransform().GetPosition();
    const float length = glm::length(away);
    // At the camera's own position there is no direction, and dividing by a zero length would give
    // NaN; the old rotation stays.
    if (length < 1e-6f) return;
    const glm::vec3 forward = away / length;
    // Straight above or below the camera the world's up cannot serve; any perpendicular will do.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    transform.SetRotation(glm::quatLookAtLH(forward, up));
}

void TextAnimation3D::Load(const std::string& text, float upMultiplier, float yMove) {
    // A missing label is only logged; the object still rises and is destroyed.
    if (engine::Text* label = Text.Get())
        label->SetText(text);
    else
        engine::Debug::LogError("TextAnimation3D on " + GetGameObject().GetName() +
                                " has no text element; \"" + text + "\" is not shown");
    engine::Transform& transform = GetTransform();
    // The jump is local, the rise below is in world height from the lifted place. Without a
    // parent, y 2 with upMultiplier 1 and yMove 3 jumps to 3 and ends at 6.
    transform.SetLocalPosition(transform.GetLocalPosition() + glm::vec3(0.0f, upMultiplier, 0.0f));
    engine::Ref<TextAnimation3D> self(this);
    m_Tween =
        engine::Tweens::MoveY(transform, transform.GetPosition().y + yMove, kRiseDuration).OnComplete([self] {
            if (self) self->Clear();
        });
}

void TextAnimation3D::Clear() {
    engine::Destroy(&GetGameObject());
}

}  // namespace game
