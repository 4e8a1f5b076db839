/*
 * Checks how the analytics settings are read and validated: a mediation platform name and one
 * attribution token for each milestone level. Tokens arrive from the parsed settings file or one
 * at a time by hand, and both ways apply the same rules. A bad or absent entry leaves that level
 * without a token and writes a log line that names the key or level but does not show the value.
 */
#include "game/services/AnalyticsSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using game::AnalyticsSettings;

namespace {

class AnalyticsSettingsTest : public testing_support::EngineTest {};

TEST_F(AnalyticsSettingsTest, TokensAreSixLowerCaseLettersAndDigits) {
    const struct {
        const char* token;
        bool valid;
    } cases[] = {
        {"abc123", true},   {"000000", true},  {"zzzzzz", true},  {"ABC123", false}, {"abc12", false},
        {"abc1234", false}, {"abc-12", false}, {"abc 12", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsSettings::IsValidAttributionToken(c.token), c.valid) << c.token;
}

TEST_F(AnalyticsSettingsTest, OnlyLevelsTenToFiftyInStepsOfTenAreMilestones) {
    std::vector<int> milestones;
    // The range runs past both ends on purpose: -10, 0 and 60 to 100 are also multiples of ten,
    // and a bare remainder test would let them through.
    for (int level = -10; level <= 100; ++level)
        if (AnalyticsSettings::IsAttributionMilestone(level)) milestones.push_back(level);
    EXPECT_EQ(milestones, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST_F(AnalyticsSettingsTest, ReadsTheSettingsFileAndReportsBadEntriesByKeyNeverByValue) {
    // Two different faults are planted here: level 30 has a token with an upper-case letter, and
    // level 40 has no entry. Each must end as nullopt with its own message.
    const auto json = nlohmann::json::parse(R"({
        "ads": {"mediationPlatform": "MediationX"},
        "attribution": {"level10Token": "aaaa10", "level20Token": "bbbb20", "level30Token": "Secr3T",
                        "level50Token": "eeee50"}
    })");
    const AnalyticsSettings settings =
        AnalyticsSettings::FromAppSettings(engine::AppSettings::FromJson(json));

    EXPECT_EQ(settings.AdPlatform(), "MediationX");
    EXPECT_EQ(settings.AttributionToken(10), "aaaa10");
    EXPECT_EQ(settings.AttributionToken(20), "bbbb20");
    EXPECT_EQ(settings.AttributionToken(30), std::nullopt);
    EXPECT_EQ(settings.AttributionToken(40), std::nullopt);
    EXPECT_EQ(settings.AttributionToken(50), "eeee50");
    // Level 11 is no milestone; asking for it is allowed and gives nullopt, like a milestone
    // without a token.
    EXPECT_EQ(settings.AttributionToken(11), std::nullopt);

    EXPECT_TRUE(engine::Debug::Contains("attribution.level30Token is not six lower-case letters and digits"));
    EXPECT_TRUE(engine::Debug::Contains("attribution.level40Token is missing"));
    // Neither the refused token nor an accepted one may show up in the log, whatever else is
    // reported.
    EXPECT_FALSE(engine::Debug::Contains("Secr3T"));
    EXPECT_FALSE(engine::Debug::Contains("aaaa10"));
    EXPECT_FALSE(engine::Debug::Contains("mediationPlatform is missing"));
}

TEST_F(AnalyticsSettingsTest, EmptySettingsLeaveEverythingOutWithOneLinePerMissingKey) {
    const AnalyticsSettings settings = AnalyticsSettings::FromAppSettings(engine::AppSettings{});
    EXPECT_EQ(settings.AdPlatform(), "");
    for (int level : AnalyticsSettings::kAttributionMilestones) {
        EXPECT_EQ(settings.AttributionToken(level), std::nullopt);
        // The expected key is built by the same function the settings use, so the test follows a
        // renamed key.
        EXPECT_TRUE(engine::Debug::Contains(AnalyticsSettings::AttributionTokenKey(level) + " is missing"));
    }
    EXPECT_TRUE(engine::Debug::Contains("ads.mediationPlatform is missing"));
}

TEST_F(AnalyticsSettingsTest, SettingATokenByHandIsCheckedLikeTheFile) {
    AnalyticsSettings settings;
    settings.SetAttributionToken(10, "abc123");
    // The token is well formed and only the level is wrong, while the next line has a milestone
    // with a bad token. The two rules are thus tested apart.
    settings.SetAttributionToken(15, "abc123");
    settings.SetAttributionToken(20, "NOPE");
    EXPECT_EQ(settings.AttributionToken(10), "abc123");
    EXPECT_EQ(settings.AttributionToken(15), std::nullopt);
    EXPECT_EQ(settings.AttributionToken(20), std::nullopt);
    EXPECT_TRUE(engine::Debug::Contains("level 15, which is no milestone"));
    EXPECT_FALSE(engine::Debug::Contains("NOPE"));
}

}  // namespace
