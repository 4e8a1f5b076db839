#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (m_WorldIndex != SIZE_MAX) World::Get().Unregister(*this);
}

Transform& Component::GetTransform() const {
    return m_GameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    World& world = World::Get();
    if (enabled) {
        world.Enable(*this);
    } else {
        world.Disable(*this);
    }
}

void Component::ScheduleInvoke(const InvokeKey& key, InvokeThunk thunk, float delay, float repeatRate) {
    Engine::Get().GetDelayedCalls().Schedule(*this, key, thunk, delay, repeatRate);
}

void Component::CancelInvokeKey(const InvokeKey& key) {
    Engine::Get().GetDelayedCalls().Cancel(*this, &key);
}

void Component::CancelInvoke() {
    Engine::Get().GetDelayedCalls().Cancel(*this, nullptr);
}

bool Component::IsInvokingKey(const InvokeKey& key) const {
    return Engine::Get().GetDelayedCalls().IsPending(*this, &key);
}

bool Component::IsInvoking() const {
    return Engine::Get().GetDelayedCalls().IsPending(*this, nullptr);
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Get().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Engine::Get().GetRoutines().Stop(id);
}

void Component::StopAllCoroutines() {
    Engine::Get().GetRoutines().StopAll(*this);
}

}  // namespace engine
