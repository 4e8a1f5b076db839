// Tween costs: a warm frame of 10,000 running tweens on 1,000 objects, its heap use, a level's
// small mix, the heaviest level's obstacles, and the churn of tweens created and finished every
// frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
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

// The heaviest level's obstacles: spikes bobbing on their local y one after another, a mover, two
// sprinklers swaying in world x, an axe's angle, a hammer's four-turn sequence, and two text fades
// on unscaled time. Every lane of the frame loop the game uses, at the game's proportions.
void BM_TweenObstacleMix(benchmark::State& state) {
    Debug::SetSink(nullptr);
    Engine engine;
    std::vector<GameObject*> objects;
    auto make = [&objects] {
        objects.push_back(GameObject::Create("obstacle"));
        return objects.back();
    };
    for (int i = 0; i < 3; ++i) {
        Tweens::LocalMoveY(make()->GetTransform(), -0.6f, 0.25f)
            .SetEase(Ease::InOutQuart)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(0.1f * float(i));
    }
    Tweens::LocalMoveX(make()->GetTransform(), 2.0f, 1.2f)
        .SetEase(Ease::InQuart)
        .SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 2; ++i)
        Tweens::MoveX(make()->GetTransform(), 1.5f, 0.9f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    float angle = 0.0f, turn = 0.0f, alpha = 0.0f;
    GameObject* axe = make();
    Tweens::Float(
        60.0f, -60.0f, 1.1f, [&angle](float v) { angle = v; }, axe)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
    GameObject* hammer = make();
    Sequence swing = Tweens::CreateSequence();
    for (float to : {80.0f, 0.0f, -80.0f, 0.0f}) {
        swing
            .Append(Tweens::To([&turn] { return turn; }, [&turn](float v) { turn = v; }, to, 0.4f, hammer)
                        .SetEase(Ease::InOutQuart))
            .AppendInterval(0.1f);
    }
    swing.SetTarget(*hammer).SetLoops(-1);
    for (int i = 0; i < 2; ++i)
        Tweens::Float(
            1.0f, 0.0f, 2.0f, [&alpha](float v) { alpha += v; }, nullptr)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(true);
    TweenManager& tweens = engine.GetTweens();
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);  // past every delay
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(angle + turn + alpha);
    state.counters["tweens"] = double(tweens.ActiveCount());
    Debug::UseStderr();
}
BENCHMARK(BM_TweenObstacleMix)->Unit(benchmark::kMicrosecond);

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
