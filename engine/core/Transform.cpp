#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformInline.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Snap values that are 360 within float noise back to 0, so (0, 0, 0) reads back as zeros.
    if (d >= 359.9999f) d = 0.0f;
    return d;
}

}  // namespace

uint64_t Transform::s_ChangeCounter = 0;

inline void Transform::MarkStale() {
    if (m_Stale == kAllStale) return;
    m_Stale = kAllStale;
    if (m_FirstVolume != UINT32_MAX && !m_VolumesQueued) QueueVolumes();
    if (m_FreshBelow) MarkChildrenStale();
}

void Transform::MarkChildrenStale() {
    m_FreshBelow = false;
    for (size_t i = 0; i < m_Owner.GetChildCount(); ++i) m_Owner.GetChild(i)->GetTransform().MarkStale();
}

void Transform::Touch() {
    m_ChangeStamp = ++s_ChangeCounter;
    MarkStale();
}

// Each value is computed exactly as walking the parents would compute it, so cached and fresh
// results agree to the bit.
void Transform::ComputePose() const {
    if (const Transform* parent = GetParent()) {
        parent->RefreshPose();
        parent->m_FreshBelow = true;
        // The usual child on the track: neither it nor anything above turns or scales, so the
        // general case below reduces to a sum and copies (a parent that only moves is unturned).
        if (parent->m_MovesOnly && !m_LocalTurned && !m_LocalScaled) {
            m_WorldPosition = parent->m_WorldPosition + m_LocalPosition;
            m_WorldRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            m_WorldTurned = false;
            m_LossyScale = parent->m_LossyScale;
            m_WorldStamp = parent->m_WorldStamp > m_ChangeStamp ? parent->m_WorldStamp : m_ChangeStamp;
            m_MovesOnly = true;
            m_Stale &= static_cast<uint8_t>(~kPoseStale);
            return;
        }
        // Under a parent that only moves, its matrix times the point is exactly this sum.
        m_WorldPosition = parent->m_MovesOnly
                              ? parent->m_WorldPosition + m_LocalPosition
                              : glm::vec3(parent->WorldMatrix() * glm::vec4(m_LocalPosition, 1.0f));
        // Unturned under an unturned parent, the product and its normalisation are the identity.
        if (!parent->m_WorldTurned && !m_LocalTurned) {
            m_WorldRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            m_WorldTurned = false;
        } else {
            m_WorldRotation = glm::normalize(parent->m_WorldRotation * m_LocalRotation);
            m_WorldTurned = !IsIdentity(m_WorldRotation);
        }
        m_LossyScale = m_LocalScaled ? parent->m_LossyScale * m_LocalScale : parent->m_LossyScale;
        m_WorldStamp = parent->m_WorldStamp > m_ChangeStamp ? parent->m_WorldStamp : m_ChangeStamp;
        m_MovesOnly = parent->m_MovesOnly && !m_LocalTurned && !m_LocalScaled;
    } else {
        m_WorldPosition = m_LocalPosition;
        m_WorldRotation = m_LocalRotation;
        m_LossyScale = m_LocalScale;
        m_WorldStamp = m_ChangeStamp;
        m_WorldTurned = m_LocalTurned;
        m_MovesOnly = !m_LocalTurned && !m_LocalScaled;
    }
    m_Stale &= static_cast<uint8_t>(~kPoseStale);
}

const glm::mat4& Transform::WorldMatrix() const {
    if ((m_Stale & kMatrixStale) != 0) {
        const Transform* parent = GetParent();
        if (parent) parent->m_FreshBelow = true;
        m_WorldMatrix = parent ? parent->WorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
        m_Stale &= static_cast<uint8_t>(~kMatrixStale);
    }
    return m_WorldMatrix;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    if ((m_Stale & kInverseStale) != 0) {
        m_InverseWorldMatrix = glm::inverse(WorldMatrix());
        m_Stale &= static_cast<uint8_t>(~kInverseStale);
    }
    return m_InverseWorldMatrix;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // A turn about z alone (swings, spinners) is the common one. With both other angles a plain
    // zero, their sines and cosines are constants the compiler folds where that keeps every bit:
    // the same steps as below with one sine and cosine left.
    if (std::bit_cast<uint32_t>(degrees.x) == 0 && std::bit_cast<uint32_t>(degrees.y) == 0)
        return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(0.0f, 0.0f, glm::radians(degrees.z))));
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
    return WorldMatrix();
}

glm::mat4 Transform::GetWorldToLocalMatrix() const {
    return InverseWorldMatrix();
}

void Transform::SetPosition(const glm::vec3& world) {
    SetPositionInline(world);
}

[[gnu::noinline]] void Transform::SetPositionInFull(const glm::vec3& world) {
    const Transform* parent = GetParent();
    if (!parent) {
        m_LocalPosition = world;
    } else {
        parent->RefreshPose();
        // The inverse of a parent that only moves takes exactly its position off.
        m_LocalPosition =
            parent->m_MovesOnly ? world - parent->m_WorldPosition : parent->InverseTransformPoint(world);
    }
    MovedLocally();
}

// A fresh pose means nothing up the chain changed since it was worked out: only the position and
// the stamp move, to what working it out again would give (the new stamp is the newest of all).
void Transform::MovedLocally() {
    const bool wasFresh = (m_Stale & kPoseStale) == 0;
    Touch();
    if (!wasFresh) return;
    if (const Transform* parent = GetParent()) {
        if ((parent->m_Stale & kPoseStale) != 0) return;  // cannot be under a fresh child; stays stale
        parent->m_FreshBelow = true;
        m_WorldPosition = parent->m_MovesOnly
                              ? parent->m_WorldPosition + m_LocalPosition
                              : glm::vec3(parent->WorldMatrix() * glm::vec4(m_LocalPosition, 1.0f));
    } else {
        m_WorldPosition = m_LocalPosition;
    }
    m_WorldStamp = m_ChangeStamp;
    m_Stale &= static_cast<uint8_t>(~kPoseStale);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = GetParent();
    m_LocalRotation =
        parent ? glm::normalize(glm::inverse(parent->GetRotation()) * world) : glm::normalize(world);
    m_LocalTurned = !IsIdentity(m_LocalRotation);
    Touch();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
