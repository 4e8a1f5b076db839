/*
 * Stores a volume's shape and keeps the trigger world informed of it. Enabling registers the
 * volume, which reads the shape stored so far; later edits only queue a new placement for the next
 * step.
 */
#include "engine/physics/TriggerVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

TriggerVolume* TriggerVolume::AddBox(GameObject& object, glm::vec3 center, glm::vec3 size) {
    auto* v = object.AddComponent<TriggerVolume>();
    v->SetBox(center, size);
    return v;
}

TriggerVolume* TriggerVolume::AddSphere(GameObject& object, glm::vec3 center, float radius) {
    auto* v = object.AddComponent<TriggerVolume>();
    v->SetSphere(center, radius);
    return v;
}

void TriggerVolume::SetBox(glm::vec3 center, glm::vec3 size) {
    m_Shape = TriggerShape::Box;
    m_Center = center;
    m_Size = size;
    // UINT32_MAX means unregistered: storing is enough, since Add reads the shape. Size is full
    // extent, halved there (2 becomes 1).
    if (m_Proxy != UINT32_MAX) Engine::Get().GetTriggers().ShapeChanged(*this);
}

void TriggerVolume::SetSphere(glm::vec3 center, float radius) {
    m_Shape = TriggerShape::Sphere;
    m_Center = center;
    m_Radius = radius;
    if (m_Proxy != UINT32_MAX) Engine::Get().GetTriggers().ShapeChanged(*this);
}

void TriggerVolume::OnEnable() {
    Engine::Get().GetTriggers().Add(*this);
}

void TriggerVolume::OnDisable() {
    // The world's slot holds raw pointers to this volume and its transform, so it must be cleared
    // before they die.
    Engine::Get().GetTriggers().Remove(*this);
}

}  // namespace engine
