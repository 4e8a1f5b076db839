#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Snap values that are 360 within float noise back to 0, so (0, 0, 0) reads back as zeros.
    if (d >= 359.9999f) d = 0.0f;
    return d;
}

// Process-wide and only ever increasing, so stamps from different transforms compare.
uint64_t g_ChangeCounter = 0;

}  // namespace

void Transform::Touch() {
    m_ChangeStamp = ++g_ChangeCounter;
}

uint64_t Transform::GetWorldChangeStamp() const {
    uint64_t stamp = m_ChangeStamp;
    for (const Transform* p = GetParent(); p; p = p->GetParent())
        if (p->m_ChangeStamp > stamp) stamp = p->m_ChangeStamp;
    return stamp;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::GetParent() const {
    GameObject* p = m_Owner.GetParent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_Owner.SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::GetChildCount() const {
    return m_Owner.GetChildCount();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = m_Owner.GetChild(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view childName) const {
    for (size_t i = 0; i < m_Owner.GetChildCount(); ++i) {
        GameObject* c = m_Owner.GetChild(i);
        if (c->GetName() == childName) return &c->GetTransform();
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &ancestor) return true;
    return false;
}

glm::mat4 Transform::GetLocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = GetParent();
    m_LocalPosition = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

glm::quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? glm::normalize(parent->GetRotation() * m_LocalRotation) : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = GetParent();
    m_LocalRotation =
        parent ? glm::normalize(glm::inverse(parent->GetRotation()) * world) : glm::normalize(world);
    Touch();
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
