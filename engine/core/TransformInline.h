#pragma once
// Transform::SetPositionInline, the position write with its usual case inline, for loops that
// place many transforms every frame. Apart from this header, for it needs the hierarchy and the
// trigger world.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

inline void Transform::QueueVolumes() {
    Engine::Get().GetTriggers().QueueMoved(*this);
}

// The usual write: under a fresh parent that only moves, onto a fresh pose. The full path's
// steps in its order, with the branches it would take there.
inline void Transform::SetPositionInline(const glm::vec3& world) {
    const GameObject* parentObject = m_Owner.GetParent();
    const Transform* parent = parentObject ? &parentObject->GetTransform() : nullptr;
    if (!parent || ((parent->m_Stale | m_Stale) & kPoseStale) != 0 || !parent->m_MovesOnly) {
        SetPositionInFull(world);
        return;
    }
    m_LocalPosition = world - parent->m_WorldPosition;
    m_ChangeStamp = ++s_ChangeCounter;
    // A fresh pose is not wholly stale, so this is what marking it does.
    m_Stale = kAllStale;
    if (m_FirstVolume != UINT32_MAX && !m_VolumesQueued) QueueVolumes();
    if (m_FreshBelow) MarkChildrenStale();
    parent->m_FreshBelow = true;
    m_WorldPosition = parent->m_WorldPosition + m_LocalPosition;
    m_WorldStamp = m_ChangeStamp;
    m_Stale &= static_cast<uint8_t>(~kPoseStale);
}

}  // namespace engine
