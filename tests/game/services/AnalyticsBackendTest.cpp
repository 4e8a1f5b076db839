#include "game/services/AnalyticsBackend.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "support/EngineFixture.h"
#include "tests/game/services/HeadlessServiceAccess.h"

using engine::HeadlessCrashReporter;
using engine::RewardedResult;
using game::AnalyticsBackend;
using testing_support::Describe;
using testing_support::HeadlessAds;
using testing_support::HeadlessAppAnalytics;
using testing_support::HeadlessCrashes;

namespace {

class AnalyticsBackendTest : public testing_support::EngineTest {
protected:
    // Starts the ads service and plays one paid rewarded video; results arrive next frame.
    void PlayPaidVideo(const std::string& network, double revenue) {
        HeadlessAds().Initialize("sdk-key", "unit-42");
        Frames(1);
        // The result is queued before the video is shown, since ShowRewarded uses what is waiting;
        // the frame after it delivers the impression to listeners.
        HeadlessAds().PushResult(RewardedResult::Finished, network, revenue);
        HeadlessAds().ShowRewarded("placement");
        Frames(1);
    }
};

TEST_F(AnalyticsBackendTest, ComesUpWhenTheDependencyCheckAnswersAvailable) {
    AnalyticsBackend* backend = AnalyticsBackend::Instance();
    EXPECT_EQ(AnalyticsBackend::Instance(), backend);
    // Instance() has been called twice by now, so a count of one shows that the check starts with
    // the first call and is not repeated.
    EXPECT_EQ(HeadlessAppAnalytics().DependencyChecks(), 1);
    EXPECT_FALSE(backend->IsInitialized());  // the answer is asynchronous
    EXPECT_FALSE(backend->LogEvent("early"));

    Frames(1);
    EXPECT_TRUE(backend->IsInitialized());
    EXPECT_TRUE(HeadlessAppAnalytics().CollectionEnabled());
    EXPECT_TRUE(backend->LogEvent("later", {{"level", 2}}));
    // Exactly one event: "early" was refused for good and not queued for sending once the service
    // came up.
    ASSERT_EQ(HeadlessAppAnalytics().Events().size(), 1u);
    EXPECT_EQ(HeadlessAppAnalytics().Events()[0].Name, "later");
    EXPECT_EQ(HeadlessAppAnalytics().DependencyChecks(), 1);
}

// One way for the service to stay down: the check either answers that dependencies are missing or,
// with refuseCheck, fails as a call. Each cause has its own log line.
struct DownCase {
    const char* label;
    bool refuseCheck;
    const char* logged;
    // GoogleTest finds this overload by argument type and prints the label in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const DownCase& c, std::ostream* os) { *os << c.label; }
};

class AnalyticsBackendDownTest : public testing_support::EngineTest,
                                 public ::testing::WithParamInterface<DownCase> {};

TEST_P(AnalyticsBackendDownTest, StaysDownForTheRun) {
    // Has to come before the first Instance(), which starts the check and would otherwise get the
    // default answer.
    HeadlessAppAnalytics().SetDependencies(false, "UnavailableDisabled");
    if (GetParam().refuseCheck) HeadlessAppAnalytics().FailNext();

    AnalyticsBackend* backend = AnalyticsBackend::Instance();
    Frames(2);
    EXPECT_FALSE(backend->IsInitialized());
    EXPECT_TRUE(engine::Debug::Contains(GetParam().logged));
    EXPECT_FALSE(HeadlessAppAnalytics().CollectionEnabled());
    EXPECT_FALSE(backend->LogEvent("level_started", {{"level", 1}}));
    // The identifier is withheld from the crash reporter too, although that service is not the one
    // that is down; the empty Entries() below checks this.
    backend->SetUserID("player-1");
    EXPECT_TRUE(HeadlessAppAnalytics().Events().empty());
    EXPECT_TRUE(HeadlessAppAnalytics().UserId().empty());
    EXPECT_TRUE(HeadlessCrashes().Entries().empty());
}

// The last argument turns each label into part of the test name, so labels must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Causes, AnalyticsBackendDownTest,
    ::testing::Values(DownCase{"MissingDependencies", false,
                               "Could not resolve all app-analytics dependencies: UnavailableDisabled"},
                      DownCase{"RefusedCheck", true, "Could not check the app-analytics dependencies"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnalyticsBackendTest, UserIdGoesToTheCrashReporterAndTheAppAnalyticsServiceOnceUp) {
    AnalyticsBackend::Instance()->SetUserID("too-early");
    Frames(1);
    AnalyticsBackend::Instance()->SetUserID("player-7");

    // A single entry means that "too-early" was dropped and not kept for later delivery.
    ASSERT_EQ(HeadlessCrashes().Entries().size(), 1u);
    EXPECT_EQ(HeadlessCrashes().Entries()[0].EntryKind, HeadlessCrashReporter::Kind::UserId);
    EXPECT_EQ(HeadlessCrashes().Entries()[0].Text, "player-7");
    EXPECT_EQ(HeadlessAppAnalytics().UserId(), "player-7");

    // A refusing crash reporter does not keep the identifier from the app-analytics service.
    HeadlessCrashes().FailNext();
    AnalyticsBackend::Instance()->SetUserID("player-8");
    EXPECT_EQ(HeadlessAppAnalytics().UserId(), "player-8");
}

TEST_F(AnalyticsBackendTest, EachPaidRewardedImpressionLogsBothImpressionEventsWithSixParameters) {
    // The mediation platform in the settings is the source of ad_platform in the expected text
    // below; the ad source, unit and revenue come from the video.
    AnalyticsBackend::Instance()->Configure(engine::AppSettings::FromJson(
        nlohmann::json::parse(R"({"ads": {"mediationPlatform": "MediationX"}})")));
    Frames(1);

    PlayPaidVideo("NetworkA", 0.0125);

    const auto& events = HeadlessAppAnalytics().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "ad_impression");
    EXPECT_EQ(events[1].Name, "custom_ad_impression");
    const std::string expected =
        "ad_platform='MediationX', ad_source='NetworkA', ad_unit_name='unit-42', ad_format='Rewarded Video', "
        "value=0.0125000, currency='USD'";
    // Describe joins the parameters in order and shows six significant digits, so 0.0125 reads
    // 0.0125000. Comparing the whole text checks names, order and values at once.
    EXPECT_EQ(Describe(events[0].Parameters), expected);
    EXPECT_EQ(Describe(events[1].Parameters), expected);
}

TEST_F(AnalyticsBackendTest, ImpressionsAreNotReportedWhileTheServiceIsDown) {
    HeadlessAppAnalytics().SetDependencies(false, "UnavailableOther");
    AnalyticsBackend::Instance();
    Frames(1);

    PlayPaidVideo("NetworkA", 0.5);

    EXPECT_TRUE(HeadlessAppAnalytics().Events().empty());
    // A backend that is down does not even subscribe to the ads service, so a later impression has
    // no way to reach it.
    EXPECT_EQ(HeadlessAds().CallCount("Subscribe"), 0u);
}

}  // namespace
