// kitchen-sim: the headless simulator. Boots the game's content into a headless engine, goes from
// "Intro" to "Game", steps frames at a fixed rate and reports. With --autoplay the autoplay bot
// plays one level, or a whole campaign from a fresh install, and reports what each level earned.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "tools/autoplay/Session.h"

namespace {

// Filled by ParseArgs and then read by one of two paths. RunAutoplay reads level or the campaign
// range, dataRoot, ads, reportFile and verbose; the plain run reads level, frames, fps,
// settingsFile, listLevels and stateTrace. The seed and the remote config file serve both. File
// names stay empty when their option is not given, and the code that uses them tests for that.
struct Options {
    int frames = 600;
    int fps = 60;
    int level = 1;
    uint64_t seed = 1;
    bool listLevels = false;
    bool stateTrace = false;
    std::string remoteConfigFile;
    std::string settingsFile;
    bool autoplay = false;
    // 0 means no campaign. ParseArgs accepts a range from 1 upwards, so RunAutoplay can test
    // campaignFrom > 0 to choose between the range and the single level.
    int campaignFrom = 0;
    int campaignTo = 0;
    std::string reportFile;
    std::string dataRoot;
    autoplay::AdScript ads = autoplay::AdScript::Finished;
    bool verbose = false;
};

// "Intro" loads "Game" asynchronously; a few frames are plenty.
constexpr int kFramesToGame = 10;

void Usage() {
    std::puts(
        "usage: kitchen-sim [--frames N] [--fps N] [--seed S] [--level N] [--levels]\n"
        "                   [--remote-config FILE] [--settings FILE] [--state-trace]\n"
        "       kitchen-sim --autoplay [--level N | --campaign FROM-TO] [--seed S] [--report FILE]\n"
        "                   [--ads finished|skipped|failed] [--data-root DIR] [--remote-config FILE] "
        "[--verbose]\n"
        "  --frames N             frames to step (default 600)\n"
        "  --fps N                simulated frame rate (default 60)\n"
        "  --seed S               seed of the engine's random generator (default 1)\n"
        "  --level N              level number to start at (1-based, default 1)\n"
        "  --levels               print the level catalogue, one path per line, and stop\n"
        "  --remote-config FILE   remote settings (a JSON object) delivered before the scenes load\n"
        "  --settings FILE        the settings file (ads keys, attribution tokens, remote-config file)\n"
        "  --state-trace          print every game state change\n"
        "  --autoplay             the autoplay bot plays level N (see --level) through its screens\n"
        "  --campaign FROM-TO     with --autoplay: an install at level FROM plays on to level TO\n"
        "  --report FILE          with --campaign: write the economy table (coins, prices, chests)\n"
        "  --ads RESULT           what every rewarded video ends with (default finished)\n"
        "  --data-root DIR        the folder of the level sets (default: the build's content)\n"
        "  --verbose              with --autoplay: echo the game's log");
}

// Walks the arguments once from left to right, so an option given twice keeps its last value. The
// first missing, malformed or unknown argument ends the walk with false, and main then prints the
// usage and returns 2. Fields set before that point stay set in `o`.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current option as an integer of at least `min`. It captures
        // `i` by reference, so the value is consumed here and the loop does not meet it again as
        // an option. `out` is written on success only, which keeps the default otherwise.
        auto next = [&](int& out, int min) {
            if (i + 1 >= argc) return false;
            auto v = engine::ParseInt(argv[++i]);
            if (!v || *v < min) return false;
            out = *v;
            return true;
        };
        // Leaves the process from here with code 0, so help that was asked for differs from the
        // usage main prints after a bad argument, which ends in 2.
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
            // Parsed as a signed 64-bit number, wider than the other options, and refused when
            // negative: the cast to unsigned would otherwise turn -1 into the largest seed.
            auto v = engine::ParseInt64(argv[++i]);
            if (!v || *v < 0) return false;
            o.seed = static_cast<uint64_t>(*v);
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--campaign") {
            if (i + 1 >= argc) return false;
            const std::string range = argv[++i];
            // Split at the first dash: "3-7" gives from 3 and to 7. "5-5" is a campaign of one
            // level, while "7-3" and a range starting below 1 are refused, so RunAutoplay's count
            // of levels is at least one.
            const size_t dash = range.find('-');
            if (dash == std::string::npos) return false;
            auto from = engine::ParseInt(range.substr(0, dash));
            auto to = engine::ParseInt(range.substr(dash + 1));
            if (!from || !to || *from < 1 || *to < *from) return false;
            o.campaignFrom = *from;
            o.campaignTo = *to;
        } else if (arg == "--report") {
            if (i + 1 >= argc) return false;
            o.reportFile = argv[++i];
        } else if (arg == "--data-root") {
            if (i + 1 >= argc) return false;
            o.dataRoot = argv[++i];
        } else if (arg == "--ads") {
            if (i + 1 >= argc) return false;
            const std::string result = argv[++i];
            if (result == "finished")
                o.ads = autoplay::AdScript::Finished;
            else if (result == "skipped")
                o.ads = autoplay::AdScript::Skipped;
            else if (result == "failed")
                o.ads = autoplay::AdScript::Failed;
            else
                return false;
        } else if (arg == "--verbose") {
            o.verbose = true;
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
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. The
    // next test catches that as well as valid JSON that is not an object, such as a list.
    const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        std::fprintf(stderr, "kitchen-sim: remote config %s is not a JSON object\n", file.c_str());
        return false;
    }
    // Values can be set by hand on the headless service alone, so another implementation behind
    // Services makes the cast null and ends in the same message as refused values.
    auto* remote = dynamic_cast<engine::HeadlessRemoteConfig*>(&engine::Services::RemoteConfig());
    if (!remote || !remote->SetValues(settings)) {
        std::fprintf(stderr, "kitchen-sim: the remote config service takes no settings\n");
        return false;
    }
    // Comes after SetValues, so whoever hears the notification finds the values in place.
    remote->MarkLoaded();
    return true;
}

// Prints every state assignment of the current game manager; follows a new one after a reload.
class StateTrace {
public:
    // Called after each step with whatever manager exists then. Null or the manager already
    // followed changes nothing, so repeated calls do not connect twice. For a new one the current
    // state is printed first, because assignments made before the connection cannot be heard.
    void Follow(game::GameManager* manager) {
        if (!manager || manager == m_Manager.Get()) return;
        m_Manager = manager;
        std::printf("state %llu %s (at start)\n", static_cast<unsigned long long>(engine::Time::FrameCount()),
                    game::GameStateName(manager->GameState()));
        // The connection is kept in a member, so it lasts beyond this call, and is replaced when
        // the next manager is followed.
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
    // At --fps 60 each step is 1/60 s, about 0.0167; at 30 it is 0.0333. ParseArgs refuses an fps
    // below 1, so the division is never by zero.
    engine.Step(1.0f / float(options.fps));
}

// The catalogue is read from the game manager, which exists only after the scene change, so this
// steps until one appears, for at most kFramesToGame frames. The paths go to stdout and the
// failure to stderr, so the list can be piped on.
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

// Steps all the frames first and then describes where the game stands, from the outermost thing
// inwards: scene, manager, level. The first one absent ends the report, and decides the exit code.
int RunAndReport(engine::Engine& engine, const Options& options) {
    StateTrace trace;
    for (int i = 0; i < options.frames; ++i) {
        StepFrame(engine, options);
        // Asked for again after each frame, because the manager is missing in the first frames and
        // may be another one after a reload.
        if (options.stateTrace) trace.Follow(game::GameManager::Instance());
    }
    std::printf("kitchen-sim: seed %llu: %llu frames, %.2f simulated seconds, scene %s\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(engine::Time::FrameCount()), engine::Time::GetTimeAsDouble(),
                engine::SceneManager::Get().ActiveSceneName().c_str());
    const game::GameManager* manager = game::GameManager::Instance();
    if (!manager) {
        std::puts("kitchen-sim: no game manager (the Game scene is not up)");
        // A missing manager counts as a failure only if the run was long enough for the scene
        // change: --frames 5 returns 0 here, --frames 600 returns 1.
        return options.frames >= kFramesToGame ? 1 : 0;
    }
    std::printf("kitchen-sim: state %s, level number %d, catalogue of %zu levels, coins %d\n",
                game::GameStateName(manager->GameState()), game::Registry::CurrentLevelNo(),
                manager->ActiveLevels().size(), manager->CoinCount);
    const game::Level* level = manager->CurrentLevel.Get();
    if (!level) {
        std::puts("kitchen-sim: no level in the scene");
        // Having no level is accepted while the manager's FirstUpdate flag is still set, as in a
        // run that stops just as the scene comes up; after that it gives exit code 1.
        return manager->FirstUpdate ? 0 : 1;
    }
    std::printf("kitchen-sim: level %s (%s), %zu objects\n",
                level->SourcePrefab ? level->SourcePrefab->GetName().c_str() : "?",
                content::LevelLoader::FoodTypeName(level->Type), level->GetGameObject().GetChildCount());
    return 0;
}

// One line for each level, with the chest and game-over notes added only when they apply. The
// indented lines for losses, the reason for failing and the errors appear only when there is
// something to tell, so a smooth level stays on one line.
void PrintLevel(const autoplay::LevelResult& r) {
    std::printf(
        "level %d %s (%s): %s, items %d, carried %d, earned %d, coins %d -> %d, %lld frames, %.2f s%s%s\n",
        r.LevelNo, r.Path.c_str(), r.Food.c_str(), r.Finished ? "finished" : "NOT FINISHED", r.ItemsCollected,
        r.CarriedMoney, r.EndMoney, r.CoinsBefore, r.CoinsAfter, static_cast<long long>(r.Frames),
        r.SimSeconds, r.ChestShown ? (r.ChestOpened ? ", chest opened" : ", chest lost") : "",
        r.GameOvers ? ", game over" : "");
    if (r.Hits || r.Thefts || r.OtherLosses || r.Sold)
        std::printf("  lost %d to obstacles, %d to hands, %d to the police or voids; sold %d\n", r.Hits,
                    r.Thefts, r.OtherLosses, r.Sold);
    if (!r.Finished) std::printf("  why: %s\n", r.Failure.c_str());
    for (const std::string& e : r.Errors) std::printf("  error: %s\n", e.c_str());
}

// A negative price stands for no price and shows as a dash; 0 is a real price and prints as "0".
std::string Price(int32_t price) {
    return price < 0 ? std::string("-") : std::to_string(price);
}

// Writes the campaign as a Markdown table with one row for each level played, replacing an
// existing file. Returns false when the file cannot be opened, which RunAutoplay turns into exit
// code 1.
bool WriteReport(const std::string& file, const Options& o, const std::vector<autoplay::LevelResult>& levels,
                 double cpuSeconds) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    std::fprintf(out, "# Economy of levels %d-%d (seed %llu, videos %s)\n\n", o.campaignFrom, o.campaignTo,
                 static_cast<unsigned long long>(o.seed),
                 o.ads == autoplay::AdScript::Finished  ? "finished"
                 : o.ads == autoplay::AdScript::Skipped ? "skipped"
                                                        : "failed");
    std::fprintf(
        out, "The bot takes the plain reward after every level and buys nothing; a full chest is opened\n");
    std::fprintf(
        out, "with a video when one is watched to the end, else given up. Prices are those on the main\n");
    std::fprintf(out,
                 "menu after the level: the next extra dough and offline-earnings upgrades and the next "
                 "customer.\n\n");
    std::fprintf(out,
                 "| Level | Food | Items | Carried | Earned | Coins | Extra dough | Offline earnings | Next "
                 "customer | Chest |\n");
    std::fprintf(out,
                 "|------:|------|------:|--------:|-------:|------:|------------:|-----------------:|-------"
                 "--------|-------|\n");
    int64_t frames = 0;
    for (const autoplay::LevelResult& r : levels) {
        frames += r.Frames;
        // The customer index counts from 0 and is shown from 1: index 2 at a price of 500 reads
        // "3: 500". A negative index means there is no next customer and gives a dash.
        const std::string customer =
            r.NextUnlockCustomer < 0
                ? "-"
                : engine::Format("{0}: {1}", r.NextUnlockCustomer + 1, Price(r.NextUnlockPrice));
        // Empty when no chest was shown, so the column tells a lost chest from none at all. For an
        // unfinished level the row below puts NOT FINISHED in this column instead.
        const char* chest = !r.ChestShown ? "" : r.ChestOpened ? "opened" : "lost";
        std::fprintf(out, "| %d | %s | %d | %d | %d | %d | %s | %s | %s | %s |\n", r.LevelNo, r.Food.c_str(),
                     r.ItemsCollected, r.CarriedMoney, r.EndMoney, r.CoinsAfter,
                     Price(r.ExtraDoughPrice).c_str(), Price(r.OfflineEarningPrice).c_str(), customer.c_str(),
                     r.Finished ? chest : "NOT FINISHED");
    }
    // 3600 is 60 frames a second for 60 seconds: 7200 frames read as 2.0 minutes. RunAutoplay
    // divides by the same 60 for its seconds; --fps plays no part in an autoplay run.
    std::fprintf(out, "\n%zu levels, %lld frames (%.1f simulated minutes), %.2f s of CPU.\n", levels.size(),
                 static_cast<long long>(frames), double(frames) / 3600.0, cpuSeconds);
    std::fclose(out);
    return true;
}

// Plays the levels one after another in a single Session, so coins and progress carry over from
// one level to the next. Returns 0 when all the levels finished and no error was logged, else 1.
int RunAutoplay(const Options& o) {
    autoplay::SessionOptions session;
    session.Seed = o.seed;
    // A campaign range wins over --level when both are given.
    session.StartLevel = o.campaignFrom > 0 ? o.campaignFrom : o.level;
    session.DataRoot = o.dataRoot;
    session.RemoteConfigFile = o.remoteConfigFile;
    session.Ads = o.ads;
    session.EchoLog = o.verbose;
    session.Bot.Trace = o.verbose;
    // Taken before the Session is built, so the CPU time reported includes its startup. std::clock
    // counts processor time, not time on the wall.
    const std::clock_t cpuStart = std::clock();
    autoplay::Session game(session);
    if (!game.Ready()) {
        std::fprintf(stderr, "kitchen-sim: %s\n", game.StartupFailure().c_str());
        return 1;
    }
    // Both ends count: 3-7 is 7 - 3 + 1 = 5 levels.
    const int count = o.campaignFrom > 0 ? o.campaignTo - o.campaignFrom + 1 : 1;
    std::vector<autoplay::LevelResult> levels;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        levels.push_back(game.PlayLevel());
        PrintLevel(levels.back());
        ok = ok && levels.back().Finished && levels.back().Errors.empty();
        // An unfinished level ends the campaign, as the levels after it build on its outcome. A
        // level that finished with errors lets the campaign go on and only spoils the exit code
        // through `ok`.
        if (!levels.back().Finished) break;
    }
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf(
        "kitchen-sim: seed %llu, %zu levels, coins %d, %lld frames (%.1f simulated s), errors %zu, %.2f s "
        "CPU\n",
        static_cast<unsigned long long>(o.seed), levels.size(), game::Registry::CoinCount(),
        static_cast<long long>(game.FramesRun()), double(game.FramesRun()) / 60.0, game.Errors().size(), cpu);
    // Reached after an early stop too, so the table then ends with the level that was not
    // finished.
    if (!o.reportFile.empty() && !WriteReport(o.reportFile, o, levels, cpu)) {
        std::fprintf(stderr, "kitchen-sim: the report %s could not be written\n", o.reportFile.c_str());
        return 1;
    }
    // The session's own list is tested besides `ok`, so an error that no level's result holds
    // still fails the run.
    return ok && game.Errors().empty() ? 0 : 1;
}

}  // namespace

// Exit code 2 stands for bad arguments or an unusable remote config, 1 for a run that failed and 0
// for success.
int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Branches off before an engine is built here, since the autoplay run works through its own
    // Session.
    if (options.autoplay) return RunAutoplay(options);
    engine::EngineOptions eo;
    eo.seed = options.seed;
    engine::Engine engine(eo);
    // The start level and the remote settings go in after the engine exists and before Boot, which
    // loads the scenes that read them. Moved below Boot, they could come too late for the first
    // level.
    game::Registry::SetCurrentLevelNo(options.level);
    if (!options.remoteConfigFile.empty() && !ApplyRemoteConfig(options.remoteConfigFile)) return 2;
    content::BootOptions boot;
    boot.SettingsPath = options.settingsFile;
    // A failed boot is reported but does not stop the run; the exit code then depends on how far
    // the game gets, as judged by PrintLevels or RunAndReport.
    if (!content::Boot(boot)) std::fprintf(stderr, "kitchen-sim: the content did not boot cleanly\n");

    if (options.listLevels) return PrintLevels(engine, options);
    return RunAndReport(engine, options);
}
