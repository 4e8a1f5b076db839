// Loading a level and tearing the old one down, as every level played does: the game in its main
// menu goes to the heaviest level again and again; each iteration is the load and one frame, whose
// end destroys the level it replaced.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "alloc_counter.h"
#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/core/GameManager.h"
#include "heaviest_level.h"
#include "tools/autoplay/Session.h"

namespace {

// The game's own path: GoTo the level (template, instantiate, the level-loaded event), then the
// frame that destroys the previous level.
void BM_LevelReload(benchmark::State& state) {
    const int level = HeaviestLevel();
    autoplay::SessionOptions options;
    options.StartLevel = level;
    auto session = std::make_unique<autoplay::Session>(options);
    engine::Engine& engine = engine::Engine::Get();
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager) {
        state.SkipWithError("the game did not boot");
        return;
    }
    const uint64_t allocsBefore = AllocCount();
    for (auto _ : state) {
        manager->GoTo(level, -1);
        engine.Step(1.0f / 60.0f);
    }
    state.counters["allocs_per_load"] =
        double(AllocCount() - allocsBefore) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["components"] = double(engine.GetWorld().ComponentCount());
    state.SetLabel("FoodLevels/Level" + std::to_string(level));
}
BENCHMARK(BM_LevelReload)->Unit(benchmark::kMicrosecond);

// The engine's part alone: instantiate the level template and destroy it at the end of a frame.
void BM_LevelInstantiateAndDestroy(benchmark::State& state) {
    const int level = HeaviestLevel();
    autoplay::SessionOptions options;
    options.StartLevel = level;
    auto session = std::make_unique<autoplay::Session>(options);
    engine::Engine& engine = engine::Engine::Get();
    char path[48];
    std::snprintf(path, sizeof(path), "FoodLevels/Level%03d", level);
    const engine::TemplatePtr tmpl = engine::Resources::Load(path);
    if (!tmpl) {
        state.SkipWithError("no level template");
        return;
    }
    for (auto _ : state) {
        engine::Destroy(engine::Instantiate(*tmpl));
        engine.GetWorld().FlushDestroyed();
    }
}
BENCHMARK(BM_LevelInstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

// Reading the level file into its template (the text is read once): parse, checks and the trial
// of every entry's values, as a level not seen before costs.
void BM_LevelFileRead(benchmark::State& state) {
    const int level = HeaviestLevel();
    autoplay::SessionOptions options;
    options.StartLevel = level;
    auto session = std::make_unique<autoplay::Session>(options);
    char path[48];
    std::snprintf(path, sizeof(path), "FoodLevels/Level%03d", level);
    const std::optional<std::string> text =
        engine::Resources::ReadText(std::string(path) + std::string(content::LevelLoader::Extension));
    if (!text) {
        state.SkipWithError("no level file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(content::LevelLoader::LoadPlayable(path, *text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_LevelFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
