#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (m_WorldIndex != SIZE_MAX) World::Get().Unregister(*this);
}

// A hook the dynamic type does not override resolves to the base's own (empty) body. g++ can name
// the function a virtual call reaches; elsewhere every hook counts as overridden, which is only
// slower.
uint8_t Component::OverriddenHooks() {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    // Only a constant &Component::Hook converts to the base's body; a bound one to the override.
    using Body = void (*)(Component*);
    uint8_t mask = 0;
    if (reinterpret_cast<Body>(this->*(&Component::FixedUpdate)) !=
        reinterpret_cast<Body>(&Component::FixedUpdate))
        mask |= 1u << kFixedUpdate;
    if (reinterpret_cast<Body>(this->*(&Component::Update)) != reinterpret_cast<Body>(&Component::Update))
        mask |= 1u << kUpdate;
    if (reinterpret_cast<Body>(this->*(&Component::LateUpdate)) !=
        reinterpret_cast<Body>(&Component::LateUpdate))
        mask |= 1u << kLateUpdate;
    return mask;
#pragma GCC diagnostic pop
#else
    return (1u << kHookCount) - 1;
#endif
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
