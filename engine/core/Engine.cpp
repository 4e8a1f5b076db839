/*
 * Owns the frame loop and the lifetime of the systems it drives. Step moves the clock, then runs
 * input, fixed steps, starts, updates, deferred work, tweens, late updates, end-of-frame routines
 * and destruction in that order, with m_Phase telling other code where the frame stands. Creation
 * and teardown both reset process-wide state, and the free functions at the end forward to the
 * current engine's world.
 */
#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Bounds the fixed steps run in one frame, so slow steps can't make each following frame owe still
// more of them.
constexpr int kMaxFixedStepsPerFrame = 8;

StaticReset s_timeReset{"engine.Time", [] { Time::Reset(); }};
StaticReset s_inputReset{"engine.Input", [] {
                             Input::Reset();
                             Screen::Reset();
                         }};
StaticReset s_logReset{"engine.Log", [] { Debug::Reset(); }};

}  // namespace

Engine* Engine::s_Current = nullptr;

Engine::Engine(const EngineOptions& options) {
    if (s_Current) {
        std::fprintf(stderr, "engine: only one Engine may exist at a time\n");
        std::abort();
    }
    s_Current = this;
    // Has to come before the screen and seed are set: the input reset above also resets Screen and
    // would wipe the options.
    Statics::ResetAll();
    Screen::Set(options.screenWidth, options.screenHeight, options.screenDpi);
    Random::InitState(options.seed);
    m_Triggers = std::make_unique<TriggerWorld>();
    m_Tweens = std::make_unique<TweenManager>();
    m_Scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Objects go first, while the queues and s_Current still stand: a component cancelling its
    // calls or routines goes through Engine::Get(), which aborts once s_Current is null.
    m_World.DestroyAll();
    m_Routines.Clear();
    m_DelayedCalls.Clear();
    m_Timers.Clear();
    m_Tweens->Clear();
    m_Scenes->Clear();
    Statics::ResetAll();
    s_Current = nullptr;
}

void Engine::NoEngine() {
    std::fprintf(stderr, "engine: no Engine exists\n");
    std::abort();
}

float Engine::FrameDelta() const {
    const int fps = Time::TargetFrameRate();
    return fps > 0 ? 1.0f / float(fps) : 1.0f / 60.0f;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !m_QuitRequested; ++i) Step(FrameDelta());
}

void Engine::RunSeconds(float seconds) {
    // The small tolerance absorbs rounding in the summed time, so one second at 60 frames a second
    // doesn't take a 61st frame. Unscaled time lets the loop end even when the time scale is 0.
    const double end = Time::UnscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::UnscaledTimeAsDouble() < end && !m_QuitRequested) Step(FrameDelta());
}

void Engine::Step(float realDelta) {
    Time::BeginFrame(realDelta);
    const uint64_t frame = Time::FrameCount();

    m_Phase = FramePhase::Input;
    Input::BeginFrame();
    // Platform services deliver their callbacks here, on the main thread, never mid-call.
    Services::Pump();

    m_Phase = FramePhase::Fixed;
    // What is left over carries to the next frame: with a fixed step of 0.02, a delta of 0.05 runs
    // two steps and keeps 0.01.
    m_FixedAccumulator += Time::DeltaTime();
    const double fixedStep = Time::FixedDeltaTime();
    int steps = 0;
    while (m_FixedAccumulator + 1e-9 >= fixedStep) {
        m_FixedAccumulator -= fixedStep;
        // The subtraction above still happens for skipped steps. At a fixed step of 0.02, a 0.5
        // second delta owes 25 steps: 8 run and 17 are thrown away.
        if (++steps > kMaxFixedStepsPerFrame) continue;  // drop the backlog after a long hitch
        Time::SetInFixedStep(true);
        m_World.RunFixedUpdate();
        m_Triggers->Step();
        Time::SetInFixedStep(false);
    }

    m_Phase = FramePhase::Start;
    m_World.RunStarts();

    m_Phase = FramePhase::Update;
    m_World.RunUpdate();

    m_Phase = FramePhase::Deferred;
    // Read once, so delayed calls, timers and routines all judge what is due against the same
    // moment.
    const double now = Time::GetTimeAsDouble();
    m_DelayedCalls.Run(now, frame);
    m_Timers.Run(now, frame);
    m_Routines.Run(now, Time::RealtimeSinceStartup(), frame);

    m_Phase = FramePhase::Tweens;
    // Tweens move before LateUpdate, so code there sees this frame's tweened values.
    m_Tweens->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());

    m_Phase = FramePhase::LateUpdate;
    m_World.RunLateUpdate();

    m_Phase = FramePhase::EndOfFrame;
    m_Routines.RunEndOfFrame(frame);

    m_Phase = FramePhase::Destroy;
    // Destroyed objects are flushed before pending scenes load, and loads wait until this frame's
    // hooks have run.
    m_World.FlushDestroyed();
    m_Scenes->ProcessPendingLoads();

    m_Phase = FramePhase::Idle;
}

void Engine::CancelDeferredWork(Object& object) {
    // Delayed calls and routines belong to components only, and only to those that made some;
    // tweens may drive any object.
    if (object.GetKind() == ObjectKind::Component) {
        const Component& component = static_cast<const Component&>(object);
        if (component.MayHaveDeferredWork()) {
            m_DelayedCalls.Cancel(component, nullptr);
            m_Routines.StopAllOf(object);
        }
    }
    m_Tweens->OnTargetDestroyed(object);
}

void Engine::CancelDeferredWork(const std::vector<Ref<Component>>& components,
                                const std::vector<GameObject*>& objects) {
    // A component that has died since the list was made gives a null Ref and is skipped.
    for (const auto& ref : components)
        if (Component* c = ref.Get()) CancelDeferredWork(*c);
    for (GameObject* o : objects) CancelDeferredWork(*o);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == m_Paused) return;
    m_Paused = paused;
    m_World.BroadcastPause(paused);
}

void Engine::RequestQuit() {
    // Set before the broadcast, so quit hooks already see the request. The separate broadcast flag
    // is also raised first, so a hook calling RequestQuit again doesn't start a second round.
    // RunFrames and RunSeconds stop once the current Step returns.
    m_QuitRequested = true;
    if (!m_QuitBroadcast) {
        m_QuitBroadcast = true;
        m_World.BroadcastQuit();
    }
}

// Routine waits read the engine clock.
double RoutineClock::Now() {
    return Time::GetTimeAsDouble();
}
double RoutineClock::RealNow() {
    return Time::RealtimeSinceStartup();
}
uint64_t RoutineClock::Frame() {
    return Time::FrameCount();
}
bool RoutineClock::InEndOfFramePhase() {
    // Exists() is asked first because Get() aborts without an engine. Destroy counts too, since
    // RunEndOfFrame has already gone by then.
    return Engine::Exists() &&
           (Engine::Get().Phase() == FramePhase::EndOfFrame || Engine::Get().Phase() == FramePhase::Destroy);
}

GameObject* Instantiate(const Template& source, GameObject* parent) {
    World& world = Engine::Get().GetWorld();
    GameObject* root = world.CreateObject(source.GetName(), parent);
    source.Build(*root);
    // The tree goes live only once Build has finished. Under a parent that is not live, such as
    // one still being built, the new object is left waiting too, so a nested Instantiate doesn't
    // wake part of an unfinished tree.
    if (!parent || parent->IsLive()) world.GoLive(*root);
    return root;
}

void Destroy(Object* object) {
    Engine::Get().GetWorld().Destroy(object);
}
void DestroyImmediate(Object* object) {
    Engine::Get().GetWorld().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Get().GetWorld().DontDestroyOnLoad(object);
}

}  // namespace engine
