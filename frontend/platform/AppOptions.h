#pragma once
// The desktop app's command line, parsed into a plain value. Parsing never exits: it returns an
// error text for the first argument it cannot take.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdsService.h"

namespace frontend {

struct AppOptions {
    int width = 540;  // window size in screen coordinates (portrait by default)
    int height = 960;
    bool fullscreen = false;
    int level = 0;  // 0: the stored level number
    uint64_t seed = 0;
    bool autoplay = false;
    // Frames to shoot ("120") or moments of the game ("menu", "run", "end", "passed").
    std::vector<std::string> screenshots;
    std::string outDir = ".";
    double maxSeconds = 0.0;  // 0: no limit
    // Quit once the level-passed screen has been shown (and shot); running out of time first fails.
    bool untilPassed = false;
    // Every frame steps the game by exactly one target frame (implied by --autoplay).
    bool fixedStep = false;
    // Run as fast as the machine allows (no vsync, no frame limiter).
    bool unpaced = false;
    bool stats = false;  // print frame times and draw calls at the end
    // Without a display: play headless instead of failing.
    bool headlessFallback = false;
    // Preferences in memory only (a fresh install every run); implied by --autoplay.
    bool fresh = false;
    std::string settingsFile;      // empty: the one in the user's configuration folder
    std::string remoteConfigFile;  // wins over the settings file's
    // Where the preference store and the analytics file go; empty: the user's data folder. Given,
    // the analytics file is written there even on a fresh install.
    std::string dataDir;
    // Every rewarded video is answered at once with this result (no video plays, no ads keys
    // needed), as the simulator scripts them; with --autoplay the bot then tries full chests.
    std::optional<engine::RewardedResult> scriptedVideo;
    // The scripted tour through the screens (implies --fixed-step; needs a window).
    bool tour = false;
    bool help = false;

    static std::optional<std::string> Parse(int argc, const char* const* argv, AppOptions& out);
    static const char* Usage();
};

}  // namespace frontend
