// kitchen-validate: checks every level file of every level set and has the autoplay bot play each
// one. Prints one line per file (its problems, or how the bot did) and exits non-zero when a file
// has an error or a level cannot be finished.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/text/Parse.h"
#include "tools/kitchen-validate/LevelValidator.h"

namespace {

// Goes to standard output through puts, which adds the final newline itself, so the text ends
// without one.
void Usage() {
    std::puts(
        "usage: kitchen-validate [--data-root DIR] [--set NAME] [--level N] [--no-play] [--seed S] "
        "[--quiet]\n"
        "  --data-root DIR   the folder of the level sets (default: the build's content)\n"
        "  --set NAME        only this level set\n"
        "  --level N         only this level number\n"
        "  --no-play         check the files only; the bot plays nothing\n"
        "  --seed S          seed of the engine's random generator for the plays (default 1)\n"
        "  --quiet           print only files with problems and the summary");
}

}  // namespace

// Exit status is 0 when every file passed or help was asked for, 1 when a file failed or none was
// found, and 2 for a bad command line, which stops before any level is checked.
int main(int argc, char** argv) {
    validate::ValidateOptions options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value it hands out, so the loop's own ++i lands on the next option: in
        // "--level 3 --quiet", i goes from 1 to 2 here and the loop moves on to 3. At the end of
        // the arguments it returns null and leaves i alone.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--data-root") {
            const char* v = value();
            // The comma runs Usage first and then returns 2.
            if (!v) return Usage(), 2;
            options.DataRoot = v;
        } else if (arg == "--set") {
            const char* v = value();
            if (!v) return Usage(), 2;
            options.OnlySet = v;
        } else if (arg == "--level") {
            const char* v = value();
            const auto n = v ? engine::ParseInt(v) : std::nullopt;
            // 0 is refused because OnlyLevel uses it to mean all levels; a missing or unparsable
            // value ends up here too, as an empty optional.
            if (!n || *n < 1) return Usage(), 2;
            options.OnlyLevel = *n;
        } else if (arg == "--seed") {
            const char* v = value();
            const auto n = v ? engine::ParseInt64(v) : std::nullopt;
            // Must come before the cast below, which would turn -1 into 18446744073709551615.
            if (!n || *n < 0) return Usage(), 2;
            options.Seed = static_cast<uint64_t>(*n);
        } else if (arg == "--no-play") {
            options.Play = false;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "kitchen-validate: unknown option %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }

    const std::vector<validate::FileReport> reports = validate::LevelValidator::Run(options);
    int failed = 0, warnings = 0;
    for (const validate::FileReport& r : reports) {
        const bool ok = r.Passed();
        // Counts files, not problems: a file with three errors adds one, while warnings are summed
        // one by one.
        failed += ok ? 0 : 1;
        bool printed = false;
        for (const validate::Problem& p : r.problems) {
            const bool error = p.severity == validate::Problem::Severity::Error;
            warnings += error ? 0 : 1;
            std::printf("%s: %s: %s\n", r.file.c_str(), error ? "error" : "warning", p.Describe().c_str());
            printed = true;
        }
        if (r.played) {
            for (const std::string& e : r.play.Errors)
                std::printf("%s: error logged in play: %s\n", r.file.c_str(), e.c_str());
            // A failed play is printed even with --quiet. A finished one is then printed only if
            // the file had problems listed above, so that those lines get their outcome.
            if (!r.play.Finished)
                std::printf("%s: error: the bot did not finish it: %s\n", r.file.c_str(),
                            r.play.Failure.c_str());
            else if (!quiet || printed)
                std::printf(
                    "%s: finished by the bot: %d items, carried %d, earned %d, %lld frames (%.1f s)\n",
                    r.file.c_str(), r.play.ItemsCollected, r.play.CarriedMoney, r.play.EndMoney,
                    static_cast<long long>(r.play.Frames), r.play.SimSeconds);
        } else if (!quiet && !printed) {
            std::printf("%s: loads\n", r.file.c_str());
        }
    }
    std::printf("kitchen-validate: %zu level files, %d failing, %d warnings\n", reports.size(), failed,
                warnings);
    // With no reports failed stays 0, so without this check a --set that matches nothing would
    // exit as a success.
    if (reports.empty()) {
        std::puts("kitchen-validate: no level files found");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
