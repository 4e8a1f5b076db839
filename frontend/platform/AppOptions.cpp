/*
 * Turns the command line into an AppOptions value in one pass from left to right. Parse compares
 * each argument with the known options, takes the following argument where an option needs a
 * value, and hands sizes and screenshot lists to two helpers that share its convention: nullopt
 * means success, a string is the message for the user. The first error ends the pass, and what
 * earlier arguments wrote stays in the output, so the value is complete only after a nullopt. The
 * clash between two options is checked after the loop, where their order no longer matters.
 */
#include "frontend/platform/AppOptions.h"

#include <algorithm>
#include <string_view>

#include "engine/text/Parse.h"

namespace frontend {
namespace {

// Both bounds are themselves allowed and hold for each side on its own. The error text in
// ParseSize spells the numbers out, so change them together.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

std::optional<std::string> ParseSize(std::string_view text, AppOptions& out) {
    const size_t x = text.find('x');
    // Splits at the first lower-case x: in "540x960" it is at index 3, which gives "540" and
    // "960".
    if (x == std::string_view::npos) return "--size takes WIDTHxHEIGHT, got \"" + std::string(text) + "\"";
    const auto w = engine::ParseInt(text.substr(0, x));
    const auto h = engine::ParseInt(text.substr(x + 1));
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide)
        return "--size takes two whole numbers from 64 to 16384, got \"" + std::string(text) + "\"";
    // Written only after both halves have passed, so a bad size leaves the earlier width and
    // height alone.
    out.width = *w;
    out.height = *h;
    return std::nullopt;
}

std::optional<std::string> ParseShots(std::string_view text, AppOptions& out) {
    size_t start = 0;
    // The test is <= so that the empty piece after a trailing comma is checked too: for "menu,"
    // the second round starts at 5, the length of the text, with an empty item.
    while (start <= text.size()) {
        // With no comma left, find returns npos and min turns it into the end of the text; the
        // start computed from that then ends the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const bool moment = item == "menu" || item == "run" || item == "end" || item == "passed";
        const auto frame = engine::ParseInt(item);
        if (!moment && (!frame || *frame < 0))
            return "--screenshot-at takes frame numbers or menu, run, end, passed; got \"" +
                   std::string(item) + "\"";
        // Items are appended as they pass, so those before a bad one stay in the list, and a
        // second --screenshot-at adds to the first.
        out.screenshots.emplace_back(item);
        start = comma + 1;
    }
    return std::nullopt;
}

}  // namespace

// The defaults quoted here repeat the initialisers in AppOptions by hand; a new option needs a
// branch in Parse and its own line here.
const char* AppOptions::Usage() {
    return "usage: kitchen-runner [options]\n"
           "  --size WxH             window size (default 540x960, portrait)\n"
           "  --fullscreen           fill the screen\n"
           "  --level N              start at level N (1-based; default: the stored level)\n"
           "  --seed S               seed of the game's random generator\n"
           "  --autoplay             the autoplay bot plays (fixed steps, a fresh install)\n"
           "  --screenshot-at LIST   PNGs at frames and moments: e.g. menu,run,end,passed,600\n"
           "  --out DIR              where the screenshots go (default .)\n"
           "  --max-seconds S        stop after S seconds of game time\n"
           "  --until-passed         stop once the level-passed screen has shown; fail if it never does\n"
           "  --fixed-step           step the game one target frame per drawn frame\n"
           "  --unpaced              no vsync or frame limiter\n"
           "  --stats                print frame times and draw calls at the end\n"
           "  --headless-fallback    without a display, play headless instead of failing\n"
           "  --fresh                keep the preferences in memory (a fresh install)\n"
           "  --settings FILE        the settings file (ads keys, links, remote-config file)\n"
           "  --remote-config FILE   the remote settings, a JSON object (instead of the settings file's)\n"
           "  --data DIR             the preference store and analytics.jsonl go to DIR (default: the "
           "user's\n"
           "                         data folder); with --fresh or --autoplay only the analytics file does\n"
           "  --video RESULT         answer every rewarded video at once: finished, skipped or failed (no\n"
           "                         video plays); with --autoplay the bot then tries to open full chests\n"
           "  --tour                 a scripted tour through the screens with the mouse: start, steer, "
           "serve,\n"
           "                         claim with a video, shop (tier tab, random unlock), settings, a chest, "
           "the\n"
           "                         debug panel (coins, camera, level range, reset data); shoots menu, "
           "claim,\n"
           "                         debug, shop and chest into --out; exits 5 naming the step that failed";
}

std::optional<std::string> AppOptions::Parse(int argc, const char* const* argv, AppOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps i onto the following argument, so the loop does not read it as an option. Whatever
        // stands there becomes the value, even if it begins with dashes; false means the command
        // line ended first.
        auto value = [&](std::string_view& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Does not end the pass: a bad argument after --help is still returned as an error.
            out.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::string("--size needs WIDTHxHEIGHT");
            if (auto error = ParseSize(v, out)) return error;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--level") {
            // A missing value and an unreadable one both end as nullopt, so one message covers the
            // two.
            const auto n = value(v) ? engine::ParseInt(v) : std::nullopt;
            if (!n || *n < 1) return std::string("--level needs a level number from 1");
            out.level = *n;
        } else if (arg == "--seed") {
            const auto n = value(v) ? engine::ParseInt64(v) : std::nullopt;
            // Read as a signed 64-bit number, so the largest seed is 2^63 - 1 and the cast to
            // unsigned cannot change it.
            if (!n || *n < 0) return std::string("--seed needs a whole number, not negative");
            out.seed = uint64_t(*n);
        } else if (arg == "--autoplay") {
            out.autoplay = true;
            out.fixedStep = true;
            out.fresh = true;
        } else if (arg == "--screenshot-at") {
            if (!value(v)) return std::string("--screenshot-at needs a list");
            if (auto error = ParseShots(v, out)) return error;
        } else if (arg == "--out") {
            if (!value(v) || v.empty()) return std::string("--out needs a folder");
            out.outDir = std::string(v);
        } else if (arg == "--max-seconds") {
            const auto s = value(v) ? engine::ParseDouble(v) : std::nullopt;
            // The negated comparison also refuses NaN, for which > is false, along with zero and
            // negative numbers.
            if (!s || !(*s > 0.0)) return std::string("--max-seconds needs a positive number");
            out.maxSeconds = *s;
        } else if (arg == "--until-passed") {
            out.untilPassed = true;
        } else if (arg == "--fixed-step") {
            out.fixedStep = true;
        } else if (arg == "--unpaced") {
            out.unpaced = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--headless-fallback") {
            out.headlessFallback = true;
        } else if (arg == "--fresh") {
            out.fresh = true;
        } else if (arg == "--settings") {
            if (!value(v) || v.empty()) return std::string("--settings needs a file");
            out.settingsFile = std::string(v);
        } else if (arg == "--remote-config") {
            if (!value(v) || v.empty()) return std::string("--remote-config needs a file");
            out.remoteConfigFile = std::string(v);
        } else if (arg == "--data") {
            if (!value(v) || v.empty()) return std::string("--data needs a folder");
            out.dataDir = std::string(v);
        } else if (arg == "--video") {
            if (!value(v)) return std::string("--video needs finished, skipped or failed");
            if (v == "finished")
                out.scriptedVideo = engine::RewardedResult::Finished;
            else if (v == "skipped")
                out.scriptedVideo = engine::RewardedResult::Skipped;
            else if (v == "failed")
                out.scriptedVideo = engine::RewardedResult::Failed;
            else
                return "--video takes finished, skipped or failed, got \"" + std::string(v) + "\"";
        } else if (arg == "--tour") {
            out.tour = true;
            // Unlike --autoplay, this leaves fresh as it is; a tour with its preferences in memory
            // needs --fresh as well.
            out.fixedStep = true;
        } else {
            return "unknown option " + std::string(arg);
        }
    }
    if (out.tour && out.autoplay) return std::string("--tour and --autoplay both want the screen; pick one");
    return std::nullopt;
}

}  // namespace frontend
