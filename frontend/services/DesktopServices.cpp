/*
 * Sets up the desktop services in two steps. BeforeBoot loads the settings, gives the link opener
 * and the ads to engine::Services and starts the analytics file if there is a data folder.
 * AfterBoot reads the request that BeforeBoot kept, so it must come second, and sets the remote
 * configuration only when the command line named a file.
 */
#include "frontend/services/DesktopServices.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileRemoteConfig.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemLinkOpener.h"
#include "frontend/services/DesktopAds.h"

namespace frontend {

void DesktopServices::BeforeBoot(const Request& request) {
    m_Request = request;
    m_Settings = DesktopSettings::Load(
        DesktopSettings::Locate(request.SettingsFile, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));

    engine::Services::SetLinks(std::make_unique<engine::SystemLinkOpener>());

    auto ads = std::make_unique<DesktopAds>(m_Settings.Ads, m_Settings.Video);
    // Taken before the move below empties `ads`; this pointer does not own the service.
    m_Ads = ads.get();
    engine::Services::SetAds(std::move(ads));

    if (!request.DataFolder.empty()) {
        std::error_code error;
        // With an error code passed in, a folder that cannot be made does not throw.
        std::filesystem::create_directories(request.DataFolder, error);
        const std::filesystem::path file = request.DataFolder / kAnalyticsFile;
        engine::JsonLinesAnalytics::Install(file);
        engine::Debug::Log("Analytics events go to " + file.string());
    }
}

std::string DesktopServices::BootSettingsPath() const {
    return m_Settings.Loaded ? m_Settings.Path.string() : std::string();
}

void DesktopServices::AfterBoot() {
    if (m_Request.RemoteConfigFile.empty()) return;
    if (!m_Settings.RemoteConfigFile.empty())
        engine::Debug::Log("The command line's remote settings are used instead of the settings file's");
    engine::Services::SetRemoteConfig(std::make_unique<engine::FileRemoteConfig>(m_Request.RemoteConfigFile));
}

}  // namespace frontend
