// Engine frame costs: components with Update, event raising, and a warm frame's heap use.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Timers.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Builds scenes of components, listeners or trigger volumes, then times one operation per
// iteration: a whole engine frame, one raise of a signal, or one trigger step. Each scene
// constructs its Engine before creating objects, and the setup and settling steps run ahead of the
// timed loop. The component classes are only load, driven through their callbacks by Engine::Step.
// Heap use is the difference in AllocCount around a step.
class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += Time::DeltaTime(); }
};

void BM_FrameWith10000Updates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    // One untimed frame keeps work done once for new components out of the measurement.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Listeners(benchmark::State& state) {
    Signal<int> signal;
    int sum = 0;
    // Each raise of 1 adds 100 to sum, one per listener.
    for (int i = 0; i < 100; ++i) signal.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        signal.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RaiseEventWith100Listeners);

// Everything a busy frame of the game does at once, without creating anything new.
class Busy : public Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    // Never finishes, so no coroutine is started again during measured frames. Each round passes
    // through three kinds of wait; 0.05 s is about three frames of 1/60 s.
    Routine Loop() {
        for (;;) {
            co_await Seconds{0.05};
            co_await NextFrame{};
            co_await EndOfFrame{};
        }
    }

protected:
    void Start() override {
        InvokeRepeating(&Busy::Tick, 0.0f, 0.1f);
        StartCoroutine(Loop());
        // Endless loops keep both tweens alive, so measured frames neither finish nor create any.
        Tweens::LocalMoveY(GetTransform(), 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Scale(GetTransform(), 1.5f, 0.2f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
};

class Mover : public Component {
public:
    float phase = 0.0f;

protected:
    void FixedUpdate() override {
        phase += Time::DeltaTime();
        // Back and forth through the static volumes: pairs begin and end all the time.
        GetTransform().SetLocalPosition({0.0f, 0.0f, float(int(phase * 10.0f) % 40)});
    }
};

void BM_WarmFrameAllocations(benchmark::State& state) {
    // The sink is set through a static call and outlasts this Engine, hence the UseStderr call at
    // the end.
    Debug::SetSink(nullptr);
    Engine engine;
    for (int i = 0; i < 500; ++i) GameObject::Create("busy")->AddComponent<Busy>();
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("static");
        go->GetTransform().SetPosition({0, 0, float(i) * 0.2f});
        TriggerVolume::AddBox(*go, {0, 0, 0}, {1, 1, 1});
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("mover");
        // Different starting phases spread the movers out: the second begins at 0.37, near z 3,
        // and the last at 7.03, near z 30.
        go->AddComponent<Mover>()->phase = float(i) * 0.37f;
        TriggerVolume::AddBox(*go, {0, 0, 0}, {1, 1, 1});
    }
    // 600 frames are 10 simulated seconds, about two and a half of a mover's 4-second laps.
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60);  // warm: every buffer at its size
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCount();
        engine.Step(1.0f / 60);
        allocations += AllocCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    Debug::UseStderr();
}
BENCHMARK(BM_WarmFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The trigger detection the game runs each physics step, through real TriggerVolume components:
// 2,000 volumes along a 500-unit track, 200 of them (the runner's stack) moving forward.
void BM_TriggerStepThroughComponents(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    for (int i = 0; i < 1800; ++i) {
        GameObject* go = GameObject::Create("static");
        // x cycles through -2, 0 and 2, while z advances about 0.28 each time, ending just short
        // of 500.
        go->GetTransform().SetPosition({float(i % 3) * 2.0f - 2.0f, 0.0f, float(i) * (500.0f / 1800.0f)});
        TriggerVolume::AddBox(*go, {0, 0, 0}, {1.0f, 1.0f, 0.5f});
    }
    std::vector<GameObject*> movers;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("mover");
        go->GetTransform().SetPosition({0.0f, 0.0f, float(i) * 0.6f});
        TriggerVolume::AddBox(*go, {0, 0, 0}, {0.8f, 0.5f, 0.5f});
        movers.push_back(go);
    }
    TriggerWorld& triggers = engine.GetTriggers();
    // Takes in the volumes just added, and the pairs that overlap from the start, before timing
    // begins.
    triggers.Step();
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.2f;
        // The front mover is 119.4 ahead of z, so wrapping at 380 keeps it below 499.4, still
        // among the static volumes.
        if (z > 380.0f) z = 0.0f;
        // Positions are computed afresh from z, so the 0.6 spacing does not drift. These moves are
        // part of the timed work.
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->GetTransform().SetPosition({0.0f, 0.0f, z + float(i) * 0.6f});
        // Stepping the trigger world directly leaves the rest of the engine frame out of the time.
        triggers.Step();
    }
    Debug::UseStderr();
}
BENCHMARK(BM_TriggerStepThroughComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
