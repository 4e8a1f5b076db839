#pragma once
// The analytics values taken from the app's settings file: the ads mediation platform's name and
// one attribution event token per level milestone. A value object, copied freely; tokens are
// secrets and are never logged.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/AppSettings.h"

namespace game {

class AnalyticsSettings {
public:
    static constexpr std::array<int, 5> kAttributionMilestones{10, 20, 30, 40, 50};
    static constexpr const char* kAdPlatformKey = "ads.mediationPlatform";

    AnalyticsSettings() = default;

    // Missing or malformed values are reported by key (never by value) and left out.
    static AnalyticsSettings FromAppSettings(const engine::AppSettings& settings);

    static bool IsAttributionMilestone(int levelNo);
    // "attribution.level10Token" for level 10.
    static std::string AttributionTokenKey(int levelNo);
    // Six lower-case letters and digits.
    static bool IsValidAttributionToken(const std::string& token);

    // None for a level that is no milestone or whose token is not set.
    std::optional<std::string> AttributionToken(int levelNo) const;
    void SetAttributionToken(int levelNo, std::string token);
    const std::string& AdPlatform() const { return m_AdPlatform; }
    void SetAdPlatform(std::string name) { m_AdPlatform = std::move(name); }

private:
    std::map<int, std::string> m_AttributionTokens;
    std::string m_AdPlatform;
};

}  // namespace game
