// kitchen-sim: the headless simulator. Boots the game's content into a headless engine, goes from
// "Intro" to "Game", steps frames at a fixed rate and reports. Later the autoplay bot and the
// level runner grow here.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Parse.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"

namespace {

struct Options {
    int frames = 600;
    int fps = 60;
    int level = 1;
    uint64_t seed = 1;
    bool listLevels = false;
    bool stateTrace = false;
    std::string remoteConfigFile;
    std::string settingsFile;
};

// "Intro" loads "Game" asynchronously; a few frames are plenty.
constexpr int kFramesToGame = 10;

void Usage() {
    std::puts(
        "usage: kitchen-sim [--frames N] [--fps N] [--seed S] [--level N] [--levels]\n"
        "                   [--remote-config FILE] [--settings FILE] [--state-trace]\n"
        "  --frames N             frames to step (default 600)\n"
        "  --fps N                simulated frame rate (default 60)\n"
        "  --seed S               seed of the engine's random generator (default 1)\n"
        "  --level N              level number to start at (1-based, default 1)\n"
        "  --levels               print the level catalogue, one path per line, and stop\n"
        "  --remote-config FILE   remote settings (a JSON object) delivered before the scenes load\n"
        "  --settings FILE        the settings file (ads keys, attribution tokens, remote-config file)\n"
        "  --state-trace          print every game state change");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](int& out, int min) {
            if (i + 1 >= argc) return false;
            auto v = engine::ParseInt(argv[++i]);
            if (!v || *v < min) return false;
            out = *v;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else if (arg == "--frames") {
            if (!next(o.frames, 0)) return false;
        } else if (arg == "--fps") {
            if (!next(o.fps, 1)) return false;
        } else if (arg == "--level") {
            if (!next(o.level, 1)) return false;
        } else if (arg == "--seed") {
            if (i + 1 >= argc) return false;
            auto v = engine::ParseInt64(argv[++i]);
            if (!v || *v < 0) return false;
            o.seed = static_cast<uint64_t>(*v);
        } else if (arg == "--levels") {
            o.listLevels = true;
        } else if (arg == "--state-trace") {
            o.stateTrace = true;
        } else if (arg == "--remote-config") {
            if (i + 1 >= argc) return false;
            o.remoteConfigFile = argv[++i];
        } else if (arg == "--settings") {
            if (i + 1 >= argc) return false;
            o.settingsFile = argv[++i];
        } else {
            std::fprintf(stderr, "kitchen-sim: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// The settings become visible at once; the "loaded" notification comes with the first frame.
bool ApplyRemoteConfig(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kitchen-sim: remote config %s could not be read\n", file.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        std::fprintf(stderr, "kitchen-sim: remote config %s is not a JSON object\n", file.c_str());
        return false;
    }
    auto* remote = dynamic_cast<engine::HeadlessRemoteConfig*>(&engine::Services::RemoteConfig());
    if (!remote || !remote->SetValues(settings)) {
        std::fprintf(stderr, "kitchen-sim: the remote config service takes no settings\n");
        return false;
    }
    remote->MarkLoaded();
    return true;
}

// Prints every state assignment of the current game manager; follows a new one after a reload.
class StateTrace {
public:
    void Follow(game::GameManager* manager) {
        if (!manager || manager == m_Manager.Get()) return;
        m_Manager = manager;
        std::printf("state %llu %s (at start)\n", static_cast<unsigned long long>(engine::Time::FrameCount()),
                    game::GameStateName(manager->GameState()));
        m_Connection = manager->GameStateChanged.Connect([](game::GameState state) {
            std::printf("state %llu %s\n", static_cast<unsigned long long>(engine::Time::FrameCount()),
                        game::GameStateName(state));
        });
    }

private:
    engine::Ref<game::GameManager> m_Manager;
    engine::Connection m_Connection;
};

// Fixed steps of the simulated rate: the game sets its own target frame rate, which must not
// change how the simulator steps.
void StepFrame(engine::Engine& engine, const Options& options) {
    engine.Step(1.0f / float(options.fps));
}

int PrintLevels(engine::Engine& engine, const Options& options) {
    for (int i = 0; i < kFramesToGame && !game::GameManager::Instance(); ++i) StepFrame(engine, options);
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) {
        std::fprintf(stderr, "kitchen-sim: the Game scene did not come up\n");
        return 1;
    }
    for (const std::string& path : manager->ActiveLevels()) std::puts(path.c_str());
    return 0;
}

int RunAndReport(engine::Engine& engine, const Options& options) {
    StateTrace trace;
    for (int i = 0; i < options.frames; ++i) {
        StepFrame(engine, options);
        if (options.stateTrace) trace.Follow(game::GameManager::Instance());
    }
    std::printf("kitchen-sim: seed %llu: %llu frames, %.2f simulated seconds, scene %s\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(engine::Time::FrameCount()), engine::Time::GetTimeAsDouble(),
                engine::SceneManager::Get().ActiveSceneName().c_str());
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) {
        std::puts("kitchen-sim: no game manager (the Game scene is not up)");
        return options.frames >= kFramesToGame ? 1 : 0;
    }
    std::printf("kitchen-sim: state %s, level number %d, catalogue of %zu levels, coins %d\n",
                game::GameStateName(manager->GameState()), game::Registry::CurrentLevelNo(),
                manager->ActiveLevels().size(), manager->CoinCount);
    const game::Level* level = manager->CurrentLevel.Get();
    if (!level) {
        std::puts("kitchen-sim: no level in the scene");
        return manager->FirstUpdate ? 0 : 1;
    }
    std::printf("kitchen-sim: level %s (%s), %zu objects\n",
                level->SourcePrefab ? level->SourcePrefab->GetName().c_str() : "?",
                content::LevelLoader::FoodTypeName(level->Type), level->GetGameObject().GetChildCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    engine::EngineOptions eo;
    eo.seed = options.seed;
    engine::Engine engine(eo);
    game::Registry::SetCurrentLevelNo(options.level);
    if (!options.remoteConfigFile.empty() && !ApplyRemoteConfig(options.remoteConfigFile)) return 2;
    content::BootOptions boot;
    boot.SettingsPath = options.settingsFile;
    if (!content::Boot(boot)) std::fprintf(stderr, "kitchen-sim: the content did not boot cleanly\n");

    if (options.listLevels) return PrintLevels(engine, options);
    return RunAndReport(engine, options);
}
