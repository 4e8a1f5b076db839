#pragma once
// The engine instance: owns the world of objects and every per-frame system, and steps frames in
// a fixed order. One exists at a time (tests make one per test, the app one per run); creating
// or destroying it resets all process-wide state through Statics::ResetAll.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/deferred/DelayedCalls.h"
#include "engine/deferred/RoutineScheduler.h"
#include "engine/deferred/Timers.h"

namespace engine {

class TriggerWorld;
class TweenManager;
class SceneManager;

enum class FramePhase {
    Idle,
    Input,
    Fixed,
    Start,
    Update,
    Deferred,
    Tweens,
    LateUpdate,
    EndOfFrame,
    Destroy
};

struct EngineOptions {
    uint64_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 440.0f;
};

class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: transforms and components reach the engine on every change.
    static Engine& Get() {
        if (!s_Current) [[unlikely]]
            NoEngine();
        return *s_Current;
    }
    static bool Exists() { return s_Current != nullptr; }

    // One frame of `realDelta` seconds (before time scale).
    void Step(float realDelta);
    // Steps `count` frames at the target frame rate (60 when none is set).
    void RunFrames(int count);
    // Steps frames until `seconds` of unscaled time have passed.
    void RunSeconds(float seconds);
    float FrameDelta() const;

    FramePhase Phase() const { return m_Phase; }

    World& GetWorld() { return m_World; }
    DelayedCalls& GetDelayedCalls() { return m_DelayedCalls; }
    TimerQueue& GetTimers() { return m_Timers; }
    RoutineScheduler& GetRoutines() { return m_Routines; }
    TriggerWorld& GetTriggers() { return *m_Triggers; }
    TweenManager& GetTweens() { return *m_Tweens; }
    SceneManager& GetScenes() { return *m_Scenes; }

    // Everything deferred that is bound to this object: delayed calls, routines, timers, tweens.
    void CancelDeferredWork(Object& object);
    // The same for a whole subtree in one call: every live one of `components`, then `objects`.
    void CancelDeferredWork(const std::vector<Ref<Component>>& components,
                            const std::vector<GameObject*>& objects);

    // Application life cycle, called by the platform between frames.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return m_Paused; }
    void RequestQuit();
    bool IsQuitRequested() const { return m_QuitRequested; }

private:
    [[noreturn]] static void NoEngine();

    // The one engine, set for its lifetime.
    static Engine* s_Current;

    World m_World;
    DelayedCalls m_DelayedCalls;
    TimerQueue m_Timers;
    RoutineScheduler m_Routines;
    std::unique_ptr<TriggerWorld> m_Triggers;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<SceneManager> m_Scenes;
    FramePhase m_Phase = FramePhase::Idle;
    double m_FixedAccumulator = 0.0;
    bool m_Paused = false;
    bool m_QuitRequested = false;
    bool m_QuitBroadcast = false;
};

// Free functions in the spirit of the game code's needs.
GameObject* Instantiate(const class Template& source, GameObject* parent = nullptr);
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
