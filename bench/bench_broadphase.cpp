// Trigger broadphase on a level-sized track: 2,000 volumes along 500 units of a 6-wide track, of
// which 200 (the runner and its stack) move forward 0.2 per physics step and sway sideways.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/Random.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SweepAndPrune.h"

namespace {

using engine::Aabb;
using engine::SweepAndPrune;

constexpr float kTrackLength = 500.0f;
constexpr int kMovers = 200;
constexpr float kStepForward = 0.2f;  // 10 units/s at 0.02 s
constexpr float kStackSpacing = 0.55f;
constexpr int kWarmSteps = 3000;  // more than a lap, so every buffer has seen its largest size

struct TrackScene {
    SweepAndPrune broadphase;
    std::vector<engine::Shape> shapes;  // by user data
    std::vector<SweepAndPrune::ProxyId> movers;
    std::vector<SweepAndPrune::Pair> began;
    float runnerZ = 0.0f;
    int step = 0;
    uint64_t beganTotal = 0;
    bool ownedMoves = false;  // as the trigger world moves its own proxies

    void AddStatic(const engine::Shape& shape) {
        const auto userData = static_cast<uint32_t>(shapes.size());
        shapes.push_back(shape);
        broadphase.Add(engine::WorldAabb(shape), userData, true);
    }

    // The narrowphase through the plain pointer, as the trigger world sets it.
    static bool TestShapes(void* scene, uint32_t a, uint32_t b) {
        const auto& shapes = static_cast<TrackScene*>(scene)->shapes;
        return engine::Overlaps(shapes[a], shapes[b]);
    }

    explicit TrackScene(bool narrowphase, bool pointerTest = false) {
        engine::Random::InitState(20240611);
        broadphase.Reserve(2048, 4096);
        shapes.reserve(2048);
        began.reserve(1024);
        const auto z = [] { return engine::Random::Range(2.0f, kTrackLength - 2.0f); };
        for (int i = 0; i < 50; ++i) {  // track pieces: the ground, 10 long each
            AddStatic(engine::Box{{0.0f, -0.05f, 5.0f + 10.0f * i}, {3.0f, 0.05f, 5.0f}});
        }
        for (int i = 0; i < 1000; ++i) {  // food items waiting on the track
            AddStatic(engine::Sphere{{engine::Random::Range(-2.5f, 2.5f), 0.25f, z()}, 0.25f});
        }
        for (int i = 0; i < 300; ++i) {  // doors, left or right half
            AddStatic(engine::Box{{i % 2 == 0 ? -1.5f : 1.5f, 1.5f, z()}, {1.5f, 1.5f, 0.1f}});
        }
        for (int i = 0; i < 200; ++i) {  // machines, some turned
            const glm::quat turn =
                glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 90.0f)), glm::vec3(0, 1, 0));
            AddStatic(engine::Box{{engine::Random::Range(-2.0f, 2.0f), 1.0f, z()}, glm::vec3(1.0f), turn});
        }
        for (int i = 0; i < 250; ++i) {  // obstacles
            AddStatic(engine::Box{{engine::Random::Range(-2.5f, 2.5f), 0.5f, z()}, glm::vec3(0.5f)});
        }
        for (int i = 0; i < kMovers; ++i) {  // the runner, then its stack ahead of it
            const auto userData = static_cast<uint32_t>(shapes.size());
            shapes.push_back(
                engine::Box{{0.0f, 0.5f, 0.0f}, i == 0 ? glm::vec3(0.4f, 1.0f, 0.4f) : glm::vec3(0.25f)});
            movers.push_back(broadphase.Add(engine::WorldAabb(shapes.back()), userData, false));
        }
        if (pointerTest) {
            broadphase.SetPairTest(&TrackScene::TestShapes, this);
        } else if (narrowphase) {
            broadphase.SetPairFilter([this](SweepAndPrune::ProxyId a, SweepAndPrune::ProxyId b) {
                return engine::Overlaps(shapes[broadphase.GetUserData(a)], shapes[broadphase.GetUserData(b)]);
            });
        }
        for (int i = 0; i < kWarmSteps; ++i) Step();
        beganTotal = 0;
    }

    void Step() {
        runnerZ += kStepForward;
        if (runnerZ + kStackSpacing * kMovers > kTrackLength) runnerZ = 0.0f;  // next level
        ++step;
        for (int i = 0; i < kMovers; ++i) {
            const uint32_t userData = broadphase.GetUserData(movers[i]);
            auto& box = std::get<engine::Box>(shapes[userData]);
            const float sway = i == 0 ? 0.0f : 0.6f * std::sin(0.05f * step + 0.15f * i);
            box.center = glm::vec3(sway, box.center.y, runnerZ + (i == 0 ? 0.0f : 0.6f + kStackSpacing * i));
            if (ownedMoves)
                broadphase.MoveOwned(movers[i], engine::WorldAabb(box));
            else
                broadphase.Move(movers[i], engine::WorldAabb(box));
        }
        began.clear();
        broadphase.Step(began);
        beganTotal += began.size();
    }
};

void ReportScene(benchmark::State& state, const TrackScene& scene) {
    state.counters["began_per_step"] =
        benchmark::Counter(static_cast<double>(scene.beganTotal), benchmark::Counter::kAvgIterations);
    state.counters["overlaps"] = static_cast<double>(scene.broadphase.OverlapCount());
}

// One physics step: 200 moves and the broadphase Step, AABB pairs only.
void BM_BroadphaseStep(benchmark::State& state) {
    TrackScene scene(false);
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.began.data());
    }
    ReportScene(state, scene);
}
BENCHMARK(BM_BroadphaseStep)->Unit(benchmark::kMicrosecond);

// The same with the exact shape tests as the pair filter, as the trigger world uses it.
void BM_BroadphaseStepNarrowphase(benchmark::State& state) {
    TrackScene scene(true);
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.began.data());
    }
    ReportScene(state, scene);
}
BENCHMARK(BM_BroadphaseStepNarrowphase)->Unit(benchmark::kMicrosecond);

// The same narrowphase through SetPairTest: no std::function, no id checks.
void BM_BroadphaseStepPairTest(benchmark::State& state) {
    TrackScene scene(true, true);
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.began.data());
    }
    ReportScene(state, scene);
}
BENCHMARK(BM_BroadphaseStepPairTest)->Unit(benchmark::kMicrosecond);

// The same, moved as the trigger world moves its own proxies: the bounds checked, not the ids.
void BM_BroadphaseStepOwnedMoves(benchmark::State& state) {
    TrackScene scene(true, true);
    scene.ownedMoves = true;
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.began.data());
    }
    ReportScene(state, scene);
}
BENCHMARK(BM_BroadphaseStepOwnedMoves)->Unit(benchmark::kMicrosecond);

// Heap allocations per warm step (expected 0).
void BM_BroadphaseStepAllocs(benchmark::State& state) {
    TrackScene scene(true);
    const uint64_t before = AllocCount();
    for (auto _ : state) scene.Step();
    const uint64_t allocs = AllocCount() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    ReportScene(state, scene);
}
BENCHMARK(BM_BroadphaseStepAllocs)->Unit(benchmark::kMicrosecond);

// Loading a level: 2,000 adds and the first Step, which sorts from scratch and reports every pair.
void BM_BroadphaseLoadLevel(benchmark::State& state) {
    TrackScene source(false);
    std::vector<Aabb> bounds;
    for (const engine::Shape& shape : source.shapes) bounds.push_back(engine::WorldAabb(shape));
    std::vector<SweepAndPrune::Pair> began;
    for (auto _ : state) {
        SweepAndPrune broadphase;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            broadphase.Add(bounds[i], static_cast<uint32_t>(i), i < bounds.size() - kMovers);
        }
        began.clear();
        broadphase.Step(began);
        benchmark::DoNotOptimize(began.data());
    }
    state.counters["pairs"] = static_cast<double>(began.size());
}
BENCHMARK(BM_BroadphaseLoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
