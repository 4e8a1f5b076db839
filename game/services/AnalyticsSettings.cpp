/*
 * Reads the ad platform name and the milestone tokens from the app settings, checks them and
 * answers lookups by level. Tokens enter the map through FromAppSettings or SetAttributionToken,
 * and both accept only milestone levels and well-formed tokens. A lookup can therefore hand out a
 * stored token without checking it again.
 */
#include "game/services/AnalyticsSettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

AnalyticsSettings AnalyticsSettings::FromAppSettings(const engine::AppSettings& settings) {
    AnalyticsSettings result;
    // An empty name is treated like a missing one, and m_AdPlatform then stays empty.
    if (auto platform = settings.Get(kAdPlatformKey); platform && !platform->empty())
        result.m_AdPlatform = *platform;
    else
        engine::Debug::LogWarning(std::string("Setting ") + kAdPlatformKey +
                                  " is missing; ad impressions are reported without a platform name");

    // Each milestone is judged by itself, so a malformed token for level 20 does not keep the one
    // for level 30 from loading.
    for (int level : kAttributionMilestones) {
        const std::string key = AttributionTokenKey(level);
        auto token = settings.Get(key);
        if (!token) {
            engine::Debug::LogWarning("Setting " + key + " is missing; the level " + std::to_string(level) +
                                      " attribution event will not be sent");
        } else if (!IsValidAttributionToken(*token)) {
            engine::Debug::LogError("Setting " + key +
                                    " is not six lower-case letters and digits; the level " +
                                    std::to_string(level) + " attribution event will not be sent");
        } else {
            result.m_AttributionTokens[level] = *token;
        }
    }
    return result;
}

bool AnalyticsSettings::IsAttributionMilestone(int levelNo) {
    return std::find(kAttributionMilestones.begin(), kAttributionMilestones.end(), levelNo) !=
           kAttributionMilestones.end();
}

std::string AnalyticsSettings::AttributionTokenKey(int levelNo) {
    return "attribution.level" + std::to_string(levelNo) + "Token";
}

bool AnalyticsSettings::IsValidAttributionToken(const std::string& token) {
    // "abc123" passes; "ABC123" fails on its capitals and "abc12" on its length. The explicit
    // ranges keep the result independent of the locale.
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::optional<std::string> AnalyticsSettings::AttributionToken(int levelNo) const {
    auto it = m_AttributionTokens.find(levelNo);
    // The map holds only accepted tokens, so a level whose token was rejected looks the same as
    // one never set.
    if (it == m_AttributionTokens.end()) return std::nullopt;
    return it->second;
}

void AnalyticsSettings::SetAttributionToken(int levelNo, std::string token) {
    if (!IsAttributionMilestone(levelNo)) {
        engine::Debug::LogError("Attribution token given for level " + std::to_string(levelNo) +
                                ", which is no milestone; ignored");
        return;
    }
    // A rejected token leaves an earlier one for the same level in place.
    if (!IsValidAttributionToken(token)) {
        engine::Debug::LogError("Attribution token for level " + std::to_string(levelNo) +
                                " is not six lower-case letters and digits; ignored");
        return;
    }
    m_AttributionTokens[levelNo] = std::move(token);
}

}  // namespace game
