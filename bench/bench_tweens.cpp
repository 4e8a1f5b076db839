// Tween costs: a warm frame of 10,000 running tweens on 1,000 objects, its heap use, a level's
// small mix, and the churn of tweens created and finished every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kObjects = 1000;
constexpr int kTweensPerObject = 10;

// Per object: four moves, two scales, four floats, all endless so the count stays put.
void StartTweens(std::vector<GameObject*>& objects, std::vector<float>& values) {
    values.assign(size_t(kObjects) * 4, 0.0f);
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("tweened");
        objects.push_back(go);
        Transform& t = go->GetTransform();
        const float d = 0.5f + float(i % 7) * 0.1f;
        Tweens::LocalMove(t, {1, 2, 3}, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        Tweens::MoveX(t, 4.0f, d * 1.3f).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalMoveY(t, -2.0f, d * 0.7f).SetLoops(-1).SetEase(Ease::OutBounce);
        Tweens::Move(t, {0, 0, 5}, d * 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
        Tweens::Scale(t, 1.5f, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tweens::Scale(t, {2, 1, 2}, d * 1.1f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutElastic);
        for (int k = 0; k < 4; ++k) {
            float* slot = &values[size_t(i) * 4 + size_t(k)];
            Tweens::Float(
                0.0f, 1.0f, d + float(k) * 0.05f, [slot](float v) { *slot = v; }, go)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease(1 + (i + k) % (kEaseCount - 1)));
        }
    }
}

void BM_Tween10000Update(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    std::vector<GameObject*> objects;
    std::vector<float> values;
    StartTweens(objects, values);
    TweenManager& tweens = engine.GetTweens();
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);  // warm: every tween started
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCount();
        tweens.Update(1.0f / 60, 1.0f / 60);
        allocations += AllocCount() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = double(tweens.ActiveCount());
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    Debug::UseStderr();
}
BENCHMARK(BM_Tween10000Update)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the same tweens, for scale against the rest of a frame.
void BM_Tween10000EngineFrame(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    std::vector<GameObject*> objects;
    std::vector<float> values;
    StartTweens(objects, values);
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);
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
BENCHMARK(BM_Tween10000EngineFrame)->Unit(benchmark::kMicrosecond);

// A level's worth of tweens, few enough to stay in cache: the manager's own cost per tween. Axis
// moves with default easing dominate, as in play, beside fades and a looping sequence.
void BM_TweenLevelMixUpdate(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    std::vector<GameObject*> objects;
    float sink = 0.0f;
    for (int i = 0; i < 16; ++i) {
        GameObject* go = GameObject::Create("mover");
        objects.push_back(go);
        Tweens::LocalMoveX(go->GetTransform(), 2.0f, 0.5f + float(i) * 0.05f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 4; ++i) {
        Tweens::Float(
            0.0f, 1.0f, 0.4f, [&sink](float v) { sink += v; }, objects[size_t(i)])
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    Transform& hammer = objects[0]->GetTransform();
    Tweens::CreateSequence()
        .Append(Tweens::LocalMoveZ(hammer, 1.0f, 0.3f))
        .Append(Tweens::LocalMoveZ(hammer, 0.0f, 0.3f))
        .SetLoops(-1);
    TweenManager& tweens = engine.GetTweens();
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = double(tweens.ActiveCount());
    Debug::UseStderr();
}
BENCHMARK(BM_TweenLevelMixUpdate)->Unit(benchmark::kMicrosecond);

// 100 short tweens started every frame, each living 6 frames: the pool's slots are reused.
void BM_TweenChurn(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(GameObject::Create("churn"));
    float sink = 0.0f;
    auto frame = [&] {
        for (GameObject* go : objects) {
            Tweens::MoveY(go->GetTransform(), 1.0f, 0.1f);
            Tweens::Float(
                0.0f, 1.0f, 0.1f, [&sink](float v) { sink += v; }, go);
        }
        engine.Step(1.0f / 60);
    };
    for (int i = 0; i < 60; ++i) frame();
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCount();
        frame();
        allocations += AllocCount() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["live"] = double(engine.GetTweens().ActiveCount());
    state.counters["allocs_per_new_tween"] = double(allocations) / double(frames * objects.size() * 2);
    Debug::UseStderr();
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
