#pragma once
// Behaviour attached to a GameObject, which owns it. The engine calls the hooks below; game code
// never calls them itself. Deferred work started here (delayed calls, routines) is bound to this
// component and dies with it.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/CachedCast.h"
#include "engine/core/Object.h"
#include "engine/deferred/InvokeKey.h"
#include "engine/deferred/Routine.h"

namespace engine {

class GameObject;
class Transform;
class TriggerVolume;

class Component : public Object {
public:
    Component() : Object(ObjectKind::Component) {}
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    // Inline: game code reaches its transform many times a frame.
    Transform& GetTransform() const { return *m_Transform; }

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_Running; }
    bool HasStarted() const { return m_Started; }

    // Delayed calls by name: the name is the member function.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(InvokeKey::Of(method), &CallMember<T>, delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
        ScheduleInvoke(InvokeKey::Of(method), &CallMember<T>, delay, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(InvokeKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(InvokeKey::Of(method));
    }
    bool IsInvoking() const;

    // The routine's first step runs at once, inside this call. Stopped when this component's
    // object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // False while this component has never scheduled a delayed call nor started a routine: then
    // neither list holds anything of it, and its teardown need not search them.
    bool MayHaveDeferredWork() const { return m_DeferredWork; }

protected:
    virtual void OnTriggerEnter(TriggerVolume& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class TriggerWorld;
    // Both note on the component that it made deferred work, as they take it in.
    friend class DelayedCalls;
    friend class RoutineScheduler;

    template <class T>
    static void CallMember(Component* target, const InvokeKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.bytes, sizeof(method));
        (static_cast<T*>(target)->*method)();
    }
    void ScheduleInvoke(const InvokeKey& key, InvokeThunk thunk, float delay, float repeatRate);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    // The per-frame hooks this component's type overrides: the world calls only those.
    enum Hook : uint8_t { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kHookCount = 3 };
    uint8_t OverriddenHooks();

    GameObject* m_GameObject = nullptr;
    Transform* m_Transform = nullptr;  // the object's own, which lives as long as the object
    size_t m_WorldIndex = SIZE_MAX;
    uint32_t m_HookIndex[kHookCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Running = false;  // OnEnable has run and OnDisable has not
    bool m_StartQueued = false;
    bool m_DeferredWork = false;  // set for good by the first delayed call or routine taken in
    uint8_t m_Hooks = 0;          // the per-frame hook lists it is in, one bit each
};

}  // namespace engine
