/*
 * Finds the settings file and picks out of it what the desktop app itself uses. Locate only builds
 * a path and does not look at the disk; Load takes that path, reads the values once and derives
 * the ads options, the video mode and the remote-settings path from them. An empty path from
 * Locate may be passed straight on, and gives the defaults.
 */
#include "frontend/services/DesktopSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/FileRemoteConfig.h"

namespace frontend {

std::filesystem::path DesktopSettings::Locate(std::string_view commandLine, const char* xdgConfigHome,
                                              const char* home) {
    if (!commandLine.empty()) return std::filesystem::path(commandLine);
    std::filesystem::path folder;
    // An empty or relative XDG_CONFIG_HOME is to be ignored.
    if (xdgConfigHome && *xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        folder = xdgConfigHome;
    else if (home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    // With XDG_CONFIG_HOME=conf, which is relative, and HOME=/home/u this gives
    // /home/u/.config/kitchen-runner/settings.json.
    return folder / "kitchen-runner" / "settings.json";
}

DesktopSettings DesktopSettings::Load(const std::filesystem::path& path) {
    DesktopSettings out;
    out.Path = path;
    if (path.empty()) {
        engine::Debug::LogWarning(
            "No settings file (neither XDG_CONFIG_HOME nor HOME is set); using no settings");
        return out;
    }
    out.Values = engine::AppSettings::Load(path);
    out.Loaded = !out.Values.Empty();
    out.Ads = engine::SimulatedAds::OptionsFrom(out.Values);
    if (const auto mode = out.Values.Get(VideoModeSetting)) {
        if (*mode == "available")
            out.Video = VideoMode::Available;
        else if (*mode == "unavailable")
            out.Video = VideoMode::Unavailable;
        else if (*mode == "failing")
            out.Video = VideoMode::Failing;
        else
            engine::Debug::LogWarning("Setting " + std::string(VideoModeSetting) +
                                      " is not available, unavailable or failing; videos are available");
    }
    // An empty value counts as no file; joined to the folder below, it would name the folder
    // itself.
    if (const auto file = out.Values.Get(engine::FileRemoteConfig::FileSettingKey); file && !file->empty()) {
        const std::filesystem::path named(*file);
        // For /cfg/settings.json, the value remote.json becomes /cfg/remote.json, not a file in
        // the working folder.
        out.RemoteConfigFile = named.is_absolute() ? named : path.parent_path() / named;
    }
    return out;
}

}  // namespace frontend
