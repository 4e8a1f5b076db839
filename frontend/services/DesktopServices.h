#pragma once
// Puts the desktop app's services in place around the content's boot: the settings file, the
// link opener, the simulated videos, the analytics file and the remote settings. One per app
// run; what it installs is owned by engine::Services, which it must not outlive in use.
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/services/DesktopSettings.h"

namespace frontend {

class DesktopAds;

class DesktopServices {
public:
    struct Request {
        std::string SettingsFile;      // the command line's; empty: the user's configuration folder
        std::string RemoteConfigFile;  // the command line's; wins over the settings file's
        // Where the analytics file goes (the user's data folder); empty: no analytics file.
        std::filesystem::path DataFolder;
    };
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    // Before content::Boot: reads the settings, installs the link opener, the ads and the
    // analytics.
    void BeforeBoot(const Request& request);
    // The settings file for content::Boot; empty when it could not be read (already reported).
    std::string BootSettingsPath() const;
    // After content::Boot, before the first frame: the command line's remote settings, whose
    // "loaded" notification the game's first frame then receives.
    void AfterBoot();

    const DesktopSettings& Settings() const { return m_Settings; }
    // The installed ads service, while Services holds it.
    DesktopAds* Ads() const { return m_Ads; }

private:
    Request m_Request;
    DesktopSettings m_Settings;
    DesktopAds* m_Ads = nullptr;
};

}  // namespace frontend
