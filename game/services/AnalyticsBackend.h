#pragma once
// Brings the app-analytics service up and reports paid rewarded-video impressions to it. A plain
// singleton created on first use; it lives until the process ends (or the static reset).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/platform/AdsService.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppSettings.h"
#include "game/services/AnalyticsSettings.h"

namespace game {

class AnalyticsBackend {
public:
    ~AnalyticsBackend();
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    // Creates the singleton on first use, which starts the dependency check; never null.
    static AnalyticsBackend* Instance();

    // Whether the app-analytics service is up; once false after the check, it stays false.
    bool IsInitialized() const { return m_Initialized; }
    // When up, hands the identifier to the crash reporter and the app-analytics service.
    void SetUserID(std::string_view id);

    void Configure(const engine::AppSettings& settings);
    void Configure(AnalyticsSettings settings) { m_Settings = std::move(settings); }
    const AnalyticsSettings& Settings() const { return m_Settings; }

    // Logs on the app-analytics service; false (and nothing sent) while it is not up.
    bool LogEvent(std::string_view name, const engine::AnalyticsParameters& parameters = {});

private:
    AnalyticsBackend();
    void OnDependenciesChecked(bool available, const std::string& status);
    void OnRewardedRevenuePaid(const engine::AdRevenue& revenue);

    AnalyticsSettings m_Settings;
    engine::Connection m_RevenueConnection;
    // Guards the dependency-check continuation against a backend gone by the time it runs.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    bool m_Initialized = false;
};

}  // namespace game
