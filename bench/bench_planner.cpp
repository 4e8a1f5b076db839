// The bot's planning alone: choices of where to steer from places all along the heaviest level's
// track, with stacks of a few sizes, on the track map the bot reads of the level in play.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/runner/PlayerBehaviour.h"
#include "tools/autoplay/LanePlanner.h"
#include "tools/autoplay/Session.h"
#include "tools/autoplay/TrackMap.h"

namespace {

autoplay::ItemState OpenedPizza() {
    autoplay::ItemState item;
    item.opened = item.crust = true;
    item.price = 3;
    return item;
}

autoplay::SessionOptions HeaviestLevel() {
    autoplay::SessionOptions options;
    options.StartLevel = 40;
    options.EchoErrors = false;
    return options;
}

// Plays until the run is under way (the bot starts it through the screens); null when it did not.
game::GameManager* RunUnderWay(autoplay::Session& session) {
    for (int frame = 0; frame < 1200; ++frame) {
        session.Bot().Step();
        session.GetEngine().Step(autoplay::Session::kFrameSeconds);
        game::GameManager* manager = game::GameManager::Instance();
        if (manager && manager->PlayerBehaviour.Get() && manager->CurrentLevel.Get() &&
            manager->GameState() == game::GameState::Playing)
            return manager;
    }
    return nullptr;
}

void BM_PlannerChoose(benchmark::State& state) {
    autoplay::Session session(HeaviestLevel());
    if (!session.Ready()) {
        state.SkipWithError("no session");
        return;
    }
    game::GameManager* manager = RunUnderWay(session);
    game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr;
    game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    if (!runner || !level) {
        state.SkipWithError("the run did not start");
        return;
    }
    autoplay::TrackMap track;
    track.Read(level->GetGameObject());

    std::vector<autoplay::Snapshot> places;
    const float finish = track.FinishZ() < 1e8f ? track.FinishZ() : 300.0f;
    const int items = int(state.range(0));
    for (float z = 0.0f; z < finish; z += 7.0f) {
        autoplay::Snapshot now;
        now.runnerZ = z;
        now.maxSpeed = runner->MaxSpeed() > 0.0f ? runner->MaxSpeed() : 10.0f;
        now.clampX = runner->m_ClampX;
        for (int k = 0; k < items; ++k)
            now.items.push_back({0.0f, z + 0.4f + 0.8f * float(k), OpenedPizza(), 0});
        places.push_back(now);
    }
    autoplay::LanePlanner planner;
    int64_t choices = 0;
    for (auto _ : state) {
        for (const autoplay::Snapshot& now : places) {
            autoplay::Plan plan = planner.Choose(track, now, 0.0f);
            benchmark::DoNotOptimize(plan);
        }
        choices += int64_t(places.size());
    }
    state.counters["choices"] = benchmark::Counter(double(choices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlannerChoose)->Arg(4)->Arg(16)->Arg(40)->Unit(benchmark::kMillisecond);

// The bot's look, between plans, for loose items come into reach: 0 by a full refresh of the track
// map and a scan of its list, 1 by the look at positions alone.
void BM_LooseInReach(benchmark::State& state) {
    autoplay::Session session(HeaviestLevel());
    if (!session.Ready()) {
        state.SkipWithError("no session");
        return;
    }
    game::GameManager* manager = RunUnderWay(session);
    game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    if (!level) {
        state.SkipWithError("the run did not start");
        return;
    }
    autoplay::TrackMap track;
    track.Read(level->GetGameObject());
    const float finish = track.FinishZ() < 1e8f ? track.FinishZ() : 300.0f;
    const bool positionsOnly = state.range(0) == 1;
    int64_t looks = 0;
    for (auto _ : state) {
        for (float z = 0.0f; z < finish; z += 7.0f) {
            bool found = false;
            if (positionsOnly) {
                found = track.LooseWithin(z, z + 30.0f);
            } else {
                track.Refresh();
                for (const autoplay::LooseItem& loose : track.Loose())
                    found = found || (loose.z > z && loose.z <= z + 30.0f);
            }
            benchmark::DoNotOptimize(found);
            ++looks;
        }
    }
    state.counters["looks"] = benchmark::Counter(double(looks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LooseInReach)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
