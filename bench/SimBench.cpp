// The simulator's speed: the autoplay bot playing the heaviest level of the default set, and the
// whole campaign from a fresh install. Counters: simulated frames per CPU second, the multiple of
// real time (frames of 1/60 s), and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "alloc_counter.h"
#include "content/Boot.h"
#include "engine/core/Engine.h"
#include "game/core/Registry.h"
#include "heaviest_level.h"
#include "tools/autoplay/Session.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Report(benchmark::State& state, int64_t frames, int64_t levels) {
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["x_realtime"] = benchmark::Counter(double(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["levels"] = benchmark::Counter(double(levels));
    state.counters["peak_MB"] = PeakMegabytes();
}

// One play of the heaviest level, menus and reward screens included; the boot is not timed.
// Argument 1: the bot plans only once and then holds its lane, which leaves the game's own cost.
void BM_HeaviestLevel(benchmark::State& state) {
    const int level = HeaviestLevel();
    int64_t frames = 0, levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        autoplay::SessionOptions options;
        options.StartLevel = level;
        if (state.range(0) == 1) options.Bot.PlanEvery = 1 << 30;
        auto session = std::make_unique<autoplay::Session>(options);
        state.ResumeTiming();
        const autoplay::LevelResult result = session->PlayLevel();
        frames += result.Frames;
        levels += result.Finished ? 1 : 0;
        state.PauseTiming();
        if (!result.Finished) state.SkipWithError(("level not finished: " + result.Failure).c_str());
        session.reset();
        state.ResumeTiming();
    }
    state.SetLabel("FoodLevels/Level" + std::to_string(level));
    Report(state, frames, levels);
}
BENCHMARK(BM_HeaviestLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The bot's own heap use once warm, frame by frame on the heaviest level: its buffers (track map,
// planner runs, snapshot, activity line) keep their size, so a warm frame, planning or not,
// allocates nothing. Counted around the bot's step only; the game's frame is stepped apart.
void BM_BotWarmFrameAllocations(benchmark::State& state) {
    autoplay::SessionOptions options;
    options.StartLevel = HeaviestLevel();
    options.EchoErrors = false;
    int64_t frames = 0, allocations = 0, plans = 0;
    for (auto _ : state) {
        autoplay::Session session(options);
        engine::Engine& engine = session.GetEngine();
        autoplay::AutoplayBot& bot = session.Bot();
        for (int frame = 0; frame < 2400; ++frame) {
            const bool warm = frame >= 900;
            const int64_t plansBefore = bot.Stats().Plans;
            const uint64_t before = AllocCount();
            bot.Step();
            if (warm) {
                allocations += int64_t(AllocCount() - before);
                plans += bot.Stats().Plans - plansBefore;
                ++frames;
            }
            engine.Step(autoplay::Session::kFrameSeconds);
        }
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(frames, 1));
    state.counters["plans"] = double(plans);
}
BENCHMARK(BM_BotWarmFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// A fresh install playing every level in order through every screen, boot included.
void BM_Campaign(benchmark::State& state) {
    int64_t frames = 0, levels = 0;
    int32_t coins = 0;
    for (auto _ : state) {
        autoplay::Session session;
        for (int i = 0; i < 40; ++i) {
            const autoplay::LevelResult result = session.PlayLevel();
            frames += result.Frames;
            if (!result.Finished) {
                state.SkipWithError(("level not finished: " + result.Failure).c_str());
                break;
            }
            ++levels;
        }
        coins = game::Registry::CoinCount();
    }
    Report(state, frames, levels);
    state.counters["coins"] = double(coins);
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

}  // namespace
