// kitchen-sim: the headless simulator. Builds an engine, steps frames at a fixed rate and reports
// what ran. Later the autoplay bot and the level runner grow here.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/text/Parse.h"

namespace {

struct Options {
    int frames = 600;
    int fps = 60;
    int level = 1;
    uint64_t seed = 1;
};

void Usage() {
    std::puts(
        "usage: kitchen-sim [--frames N] [--fps N] [--seed S] [--level N]\n"
        "  --frames N   frames to step (default 600)\n"
        "  --fps N      simulated frame rate (default 60)\n"
        "  --seed S     seed of the engine's random generator (default 1)\n"
        "  --level N    level to play (1-based)");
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
        } else {
            std::fprintf(stderr, "kitchen-sim: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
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
    engine::Time::SetTargetFrameRate(options.fps);
    engine.RunFrames(options.frames);
    std::printf("kitchen-sim: level %d, seed %llu: %llu frames, %.2f simulated seconds\n", options.level,
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(engine::Time::FrameCount()), engine::Time::GetTimeAsDouble());
    std::puts("kitchen-sim: the game's scenes arrive with the game core; this run stepped the bare engine");
    return 0;
}
