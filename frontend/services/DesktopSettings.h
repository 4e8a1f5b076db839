#pragma once
// The desktop app's settings file, found and read once at start-up: where it lives, the values
// the app itself uses (the simulated video, the remote-settings file) and the whole set for the
// game. A value object; secrets in it are never logged.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AppSettings.h"
#include "engine/platform/SimulatedAds.h"

namespace frontend {

// How the simulated rewarded videos behave.
enum class VideoMode { Available, Unavailable, Failing };

struct DesktopSettings {
    // "available" (default), "unavailable" (never ready) or "failing" (shown, then failed).
    static constexpr std::string_view VideoModeSetting = "ads.simulated.video";

    std::filesystem::path Path;  // the file read; empty when none could be named
    bool Loaded = false;         // the file was read and held at least one setting
    engine::AppSettings Values;
    VideoMode Video = VideoMode::Available;
    engine::SimulatedAds::Options Ads;
    // The remote-settings file, resolved against the settings file's folder; empty: none.
    std::filesystem::path RemoteConfigFile;

    // `--settings FILE` when given, else <XDG_CONFIG_HOME or HOME/.config>/kitchen-runner/
    // settings.json; empty when neither variable is set.
    static std::filesystem::path Locate(std::string_view commandLine, const char* xdgConfigHome,
                                        const char* home);
    // Never throws: a missing or malformed file gives the defaults with one log line naming the
    // file; a bad value gives its default with a log line naming the key.
    static DesktopSettings Load(const std::filesystem::path& path);
};

}  // namespace frontend
