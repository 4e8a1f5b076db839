/*
 * Follows each game event from one Send call on Analytics to the services that hear it: the
 * publisher's analytics, the app-analytics service behind AnalyticsBackend, and attribution for
 * milestone levels. The current level is read from Registry, so tests set it before sending.
 * Analytics also keeps state between calls: a retry counter and the start times of the level and
 * the shop. One service's refusal must not stop the others, and app activation is reported
 * separately, at start and on resume.
 */
#include "game/services/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Registry.h"
#include "game/services/AnalyticsBackend.h"
#include "support/EngineFixture.h"
#include "tests/game/services/HeadlessServiceAccess.h"

using engine::AnalyticsParameters;
using engine::HeadlessPublisherAnalytics;
using game::Analytics;
using game::AnalyticsBackend;
using game::Registry;
using game::RewardReason;
using testing_support::Describe;
using testing_support::HeadlessAppAnalytics;
using testing_support::HeadlessAttribution;
using testing_support::HeadlessPublisher;

namespace {

using Kind = HeadlessPublisherAnalytics::Kind;

// Analytics with the app-analytics service up (the dependency check answers on the first frame).
class AnalyticsTest : public testing_support::EngineTest {
protected:
    // Both objects must exist before the frame: it runs the start of Analytics and delivers the
    // dependency answer to the backend. If the assertion fails, GoogleTest skips the test body, so
    // no test runs with the service down by mistake.
    void SetUp() override {
        analytics = Analytics::Instance();
        AnalyticsBackend::Instance();
        Frames(1);
        ASSERT_TRUE(AnalyticsBackend::Instance()->IsInitialized());
    }

    std::vector<std::string> AppEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : HeadlessAppAnalytics().Events()) names.push_back(e.Name);
        return names;
    }

    Analytics* analytics = nullptr;
};

// Finds a parameter by name and expects it to hold a double; std::get throws for another type. A
// missing name is recorded as a failure, and the -1 returned then also fails the caller's
// comparison, as no duration is negative.
double DoubleParameter(const AnalyticsParameters& parameters, const std::string& name) {
    for (const auto& p : parameters)
        if (p.Name == name) return std::get<double>(p.Value);
    ADD_FAILURE() << "no parameter " << name << " in " << Describe(parameters);
    return -1.0;
}

// One Send call with what each service should receive. The parameter lists are separate because
// the services can differ: a shop purchase adds Level for app analytics, while the publisher gets
// the level as a field of the event.
struct CustomEventCase {
    const char* label;
    std::function<void(Analytics&)> send;
    std::string name;
    AnalyticsParameters publisherParameters;
    AnalyticsParameters appParameters;
};

const std::vector<CustomEventCase>& CustomEventCases() {
    // Built once on first use and shared by two tests. Each row must send exactly one event per
    // service, since one test asserts that and another adds the number of rows to its expected
    // total.
    static const std::vector<CustomEventCase> cases = {
        {"retry",
         [](Analytics& a) { a.SendRetryLevelEvent(3); },
         "RetryLevel",
         {{"Retry", 3}},
         {{"Retry", 3}}},
        {"rewarded shown",
         [](Analytics& a) { a.SendRewardedShown("CoinRewardX"); },
         "rw_CoinRewardX_impression",
         {},
         {}},
        {"rewarded given",
         [](Analytics& a) { a.SendRewardedGiven(RewardReason::ExtraDough); },
         "rw_ExtraDough_ad_completed",
         {},
         {}},
        {"rewarded failed",
         [](Analytics& a) { a.SendRewardedFailed(RewardReason::GiftReward); },
         "rw_GiftReward_ad_failed",
         {},
         {}},
        {"rewarded skipped",
         [](Analytics& a) { a.SendRewardedSkipped(RewardReason::OfflineEarningClaim); },
         "rw_OfflineEarningClaim_ad_skipped",
         {},
         {}},
        {"rate later", [](Analytics& a) { a.SendRateCancel(); }, "rate_us_later_tapped", {}, {}},
        {"rate submit",
         [](Analytics& a) { a.SendRateSubmit(4); },
         "rate_us_submitted",
         {{"star", 4}},
         {{"star", 4}}},
        {"shop buy",
         [](Analytics& a) { a.SendShopItemBuy("Hand", 2, "Hand_03"); },
         "ShopBuyItem",
         {{"Item", std::string("Hand_03")}, {"Category", std::string("Hand")}},
         {{"Level", 7}, {"Item", std::string("Hand_03")}, {"Category", std::string("Hand")}}},
        {"shop open", [](Analytics& a) { a.SendShopOpen(); }, "ShopOpen", {}, {}},
        {"bistro", [](Analytics& a) { a.SendBistroOpen(); }, "BistroOpen", {}, {}},
        {"currency",
         [](Analytics& a) { a.SendCurrencyEarned(250); },
         "currencyname_earned",
         {{"currencyname_count", 250}},
         {{"currencyname_count", 250}}},
        {"restart", [](Analytics& a) { a.SendRestartTapped(); }, "ingame_restart_tapped", {}, {}},
        {"settings", [](Analytics& a) { a.SendSettingsTapped(); }, "settings_tapped", {}, {}},
        {"sound off", [](Analytics& a) { a.SendSoundDisabled(); }, "sfx_disabled", {}, {}},
        {"sound on", [](Analytics& a) { a.SendSoundEnabled(); }, "sfx_enabled", {}, {}},
        {"vibration off", [](Analytics& a) { a.SendVibrationDisabled(); }, "vibration_disabled", {}, {}},
        {"vibration on", [](Analytics& a) { a.SendVibrationEnabled(); }, "vibration_enabled", {}, {}},
    };
    return cases;
}

TEST_F(AnalyticsTest, CustomEventsCarryTheirNamesParametersAndTheLevelToBothServices) {
    // Must stay 7, the Level written in the shop purchase row. The 2 passed to SendShopItemBuy
    // does not appear in either expected list; the level comes from Registry.
    Registry::SetCurrentLevelNo(7);
    for (const auto& c : CustomEventCases()) {
        SCOPED_TRACE(c.label);
        // Clearing both records on each round lets the size checks below prove that a single call
        // sends a single event.
        HeadlessPublisher().ClearEvents();
        HeadlessAppAnalytics().ClearEvents();

        c.send(*analytics);

        const auto& published = HeadlessPublisher().Events();
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].EventKind, Kind::Custom);
        EXPECT_EQ(published[0].Name, c.name);
        EXPECT_EQ(published[0].Level, 7);
        EXPECT_EQ(Describe(published[0].Parameters), Describe(c.publisherParameters));

        const auto& logged = HeadlessAppAnalytics().Events();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].Name, c.name);
        EXPECT_EQ(Describe(logged[0].Parameters), Describe(c.appParameters));
    }
}

TEST_F(AnalyticsTest, RetryCounterCountsFailuresUntilAPassAndStartsReportIt) {
    Registry::SetCurrentLevelNo(3);
    analytics->SendStartLevel();
    analytics->SendFailLevel();
    analytics->SendStartLevel();
    analytics->SendFailLevel();
    analytics->SendStartLevel();
    // Two failures give 2, and starting again does not change the count. Only the pass that
    // follows sets it back to 0.
    EXPECT_EQ(analytics->RetryLevelCounter(), 2);
    analytics->SendPassLevel();
    EXPECT_EQ(analytics->RetryLevelCounter(), 0);
    Registry::SetCurrentLevelNo(4);
    analytics->SendStartLevel();

    std::vector<std::string> published;
    for (const auto& e : HeadlessPublisher().Events()) {
        std::string line = e.EventKind == Kind::LevelStarted     ? "started"
                           : e.EventKind == Kind::LevelCompleted ? "completed"
                           : e.EventKind == Kind::LevelFailed    ? "failed"
                                                                 : e.Name;
        // The completion event is listed without its parameters because it carries a duration,
        // which the next test measures.
        if (e.EventKind != Kind::LevelCompleted) line += " " + Describe(e.Parameters);
        published.push_back(line + " @" + std::to_string(e.Level));
    }
    // A start after failures is followed by a RetryLevel event with the count so far, 1 and then
    // 2. The start of level 4 has none because the pass cleared the counter. The double spaces
    // appear where Describe returns nothing for an empty list.
    const std::vector<std::string> expectedPublished = {
        "started  @3",           "failed  @3",   "started  @3",
        "RetryLevel Retry=1 @3", "failed  @3",   "started  @3",
        "RetryLevel Retry=2 @3", "completed @3", "started  @4"};
    EXPECT_EQ(published, expectedPublished);

    const std::vector<std::string> expectedApp = {"level_started", "level_failed",    "RetryLevel",
                                                  "level_started", "level_failed",    "RetryLevel",
                                                  "level_started", "level_completed", "level_started"};
    EXPECT_EQ(AppEventNames(), expectedApp);
    const auto& app = HeadlessAppAnalytics().Events();
    EXPECT_EQ(Describe(app[0].Parameters), "level=3");
    EXPECT_EQ(Describe(app[1].Parameters), "level=3");
    // Index 5 is the second RetryLevel: three events for the first failed round, then start,
    // failure and retry report minus the opening start. Index 8 is the start of level 4.
    EXPECT_EQ(Describe(app[5].Parameters), "Retry=2");
    EXPECT_EQ(Describe(app[8].Parameters), "level=4");
}

TEST_F(AnalyticsTest, PassDurationIsScaledGameTimeSinceTheStartAndReportsTheLevelJustPassed) {
    Registry::SetCurrentLevelNo(5);
    analytics->SendStartLevel();
    // A frame is 1/60 s here, so 60 frames add 1 s and the 30 frames at double speed add 0.5 s x 2
    // = 1 s. The expected duration is 2.0, where unscaled time would give 1.5.
    Frames(60);                        // 1 s
    engine::Time::SetTimeScale(2.0f);  // slow motion and speed-ups count as played time
    Frames(30);                        // 1 s more of game time
    analytics->SendPassLevel();
    Registry::SetCurrentLevelNo(6);  // the game manager moves on after the listeners ran
    // Sent after the level changed, to show that each event takes the level at the moment of
    // sending: 5 for the completion, 6 for this one.
    analytics->SendCurrencyEarned(10);

    const auto& published = HeadlessPublisher().Events();
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[1].EventKind, Kind::LevelCompleted);
    EXPECT_EQ(published[1].Level, 5);
    ASSERT_EQ(published[1].Parameters.size(), 1u);
    EXPECT_NEAR(DoubleParameter(published[1].Parameters, "duration"), 2.0, 1e-4);
    EXPECT_EQ(published[2].Level, 6);

    const auto& completed = HeadlessAppAnalytics().Events()[1];
    EXPECT_EQ(completed.Name, "level_completed");
    ASSERT_EQ(completed.Parameters.size(), 2u);
    // The app-analytics event has the level as its first parameter, where the publisher's event
    // has it as a field and carries just the duration.
    EXPECT_EQ(completed.Parameters[0].Name, "level");
    EXPECT_EQ(completed.Parameters[0].Value, engine::AnalyticsValue(5));
    EXPECT_NEAR(DoubleParameter(completed.Parameters, "duration"), 2.0, 1e-4);
}

// Kept at namespace scope because the clock source is a plain function pointer and cannot reach
// into the fixture.
double s_FakeRealtime = 0.0;
double FakeRealtime() {
    return s_FakeRealtime;
}

TEST_F(AnalyticsTest, ShopCloseReportsTheRealSecondsTheShopWasOpen) {
    engine::Time::SetRealtimeSource(&FakeRealtime);
    s_FakeRealtime = 100.0;
    analytics->SendShopOpen();
    s_FakeRealtime = 130.0;
    analytics->SendShopClose();
    // The engine's own clock is put back before any check runs, so the fake one does not reach the
    // second half or later tests. The shop was open from 100 to 130, hence 30.
    engine::Time::SetRealtimeSource(nullptr);

    const auto& closed = HeadlessPublisher().Events().back();
    EXPECT_EQ(closed.Name, "ShopClose");
    EXPECT_EQ(Describe(closed.Parameters), "duration=30.0000");
    EXPECT_EQ(HeadlessAppAnalytics().Events().back().Name, "ShopClose");
    EXPECT_EQ(Describe(HeadlessAppAnalytics().Events().back().Parameters), "duration=30.0000");

    // A paused game clock does not stop the shop's clock.
    analytics->SendShopOpen();
    engine::Time::SetTimeScale(0.0f);
    Frames(90);
    analytics->SendShopClose();
    // 90 frames of 1/60 s are 1.5 s of real time. With the time scale at 0, a duration taken from
    // game time would be 0.
    EXPECT_NEAR(DoubleParameter(HeadlessPublisher().Events().back().Parameters, "duration"), 1.5, 1e-4);
}

TEST_F(AnalyticsTest, AttributionMilestonesSendTheirTokenAtEachStartOfLevelsTenToFifty) {
    game::AnalyticsSettings settings;
    for (int level : {10, 20, 30, 40, 50})
        settings.SetAttributionToken(level, "tok" + std::to_string(level) + "x");
    AnalyticsBackend::Instance()->Configure(settings);

    // Sixty starts must yield five tokens, in order. Level 60 is included because it is the first
    // multiple of ten that is no milestone.
    for (int level = 1; level <= 60; ++level) {
        Registry::SetCurrentLevelNo(level);
        analytics->SendStartLevel();
    }
    const std::vector<std::string> milestones = {"tok10x", "tok20x", "tok30x", "tok40x", "tok50x"};
    EXPECT_EQ(HeadlessAttribution().Events(), milestones);

    HeadlessAttribution().ClearEvents();
    Registry::SetCurrentLevelNo(10);
    // Failing level 10 sends no token, and neither does starting level 11, so the single expected
    // entry belongs to the restart.
    analytics->SendFailLevel();
    analytics->SendStartLevel();  // a restart of level 10 counts again
    Registry::SetCurrentLevelNo(11);
    analytics->SendStartLevel();
    EXPECT_EQ(HeadlessAttribution().Events(), std::vector<std::string>{"tok10x"});
}

TEST_F(AnalyticsTest, AttributionWithoutATokenOrRefusedIsReportedWithoutTheTokenAndTheStartGoesOn) {
    // Level 20 is a milestone, but no settings have been configured yet; the start must go on and
    // leave just a log line naming the level.
    Registry::SetCurrentLevelNo(20);
    analytics->SendStartLevel();
    EXPECT_TRUE(HeadlessAttribution().Events().empty());
    EXPECT_TRUE(engine::Debug::Contains("no attribution token is set for level 20"));

    game::AnalyticsSettings settings;
    settings.SetAttributionToken(20, "k3ep0t");
    AnalyticsBackend::Instance()->Configure(settings);
    // The token is valid this time, so the call does reach the attribution service and is refused
    // there. The log must name the level and keep the token out.
    HeadlessAttribution().FailNext();
    HeadlessPublisher().ClearEvents();
    HeadlessAppAnalytics().ClearEvents();
    analytics->SendStartLevel();

    EXPECT_TRUE(HeadlessAttribution().Events().empty());
    EXPECT_TRUE(engine::Debug::Contains("attribution event for level 20 was refused"));
    EXPECT_FALSE(engine::Debug::Contains("k3ep0t"));
    // One event in each service shows that the refused attribution did not cut the level start
    // short.
    EXPECT_EQ(HeadlessPublisher().Events().size(), 1u);
    EXPECT_EQ(AppEventNames(), std::vector<std::string>{"level_started"});
}

TEST_F(AnalyticsTest, RefusalsOfOneServiceAreSwallowedAndTheOtherStillHearsTheEvent) {
    Registry::SetCurrentLevelNo(2);
    // Three refusals for the three calls that follow. The retry counter still reaches 1, so it
    // counts the failed level and not a successful delivery.
    HeadlessPublisher().FailNext(3);
    analytics->SendStartLevel();
    analytics->SendFailLevel();
    analytics->SendBistroOpen();
    EXPECT_TRUE(HeadlessPublisher().Events().empty());
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"level_started", "level_failed", "BistroOpen"}));
    EXPECT_EQ(analytics->RetryLevelCounter(), 1);

    HeadlessAppAnalytics().ClearEvents();
    // Now the other service refuses, and the pass still resets the counter and still reaches the
    // publisher.
    HeadlessAppAnalytics().FailNext(2);
    analytics->SendPassLevel();
    analytics->SendSettingsTapped();
    EXPECT_TRUE(HeadlessAppAnalytics().Events().empty());
    ASSERT_EQ(HeadlessPublisher().Events().size(), 2u);
    EXPECT_EQ(HeadlessPublisher().Events()[1].Name, "settings_tapped");
    EXPECT_EQ(analytics->RetryLevelCounter(), 0);
}

TEST_F(AnalyticsTest, AppActivationIsReportedBeforeTheFirstFrameAndOnEveryResume) {
    // SetUp's frame ran Start, which asked to initialise the app-events service; its answer
    // arrives with the next frame's deliveries.
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 0);
    Frames(1);
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 1);

    // Pausing alone reports nothing; the count rises when the application comes back.
    engine.SetApplicationPaused(true);
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 1);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 2);
}

// Has no SetUp of its own, so a test can arrange the services before the first Analytics object
// exists.
class AnalyticsLifeTest : public testing_support::EngineTest {};

TEST_F(AnalyticsLifeTest, AppActivationWaitsForASuccessfulInitialisationAndSwallowsRefusals) {
    // Set ahead of Init, because the object asks for initialisation when it starts, and the answer
    // has to be a failure.
    testing_support::HeadlessAppEvents().SetInitializeSucceeds(false);
    Analytics::Init();
    Frames(3);
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 0);
    EXPECT_FALSE(testing_support::HeadlessAppEvents().IsInitialized());

    // While the service is not initialised, each resume tries to initialise it again. This attempt
    // is made to throw, and the exception must end as a log line.
    testing_support::HeadlessAppEvents().FailNext();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);  // Initialize throws: swallowed
    EXPECT_TRUE(engine::Debug::Contains("app activation not sent"));

    testing_support::HeadlessAppEvents().SetInitializeSucceeds(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    Frames(1);
    // One activation in total: the failed attempts are not saved up and sent together once
    // initialisation succeeds.
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 1);
}

TEST_F(AnalyticsLifeTest, InstanceMakesOneObjectThatOutlivesScenesWhileLaterOnesDestroyThemselves) {
    Analytics* first = Analytics::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Analytics::Instance(), first);
    EXPECT_EQ(first->GetGameObject().GetName(), "Analytics");
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "Analytics"), 1);
    engine::Ref<Analytics> firstRef(first);

    // The scene brings its own Analytics object, as a scene with a placed one would, so that two
    // exist after the load and the newcomer has to give way.
    engine.GetScenes().Register(
        "Later", [] { engine::GameObject::Create("SceneAnalytics")->AddComponent<Analytics>(); });
    ASSERT_TRUE(engine.GetScenes().LoadScene("Later"));
    Frames(2);

    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Analytics::Instance(), firstRef.Get());
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "Analytics"), 1);
    EXPECT_EQ(testing_support::CountRootsNamed(engine, "SceneAnalytics"), 0);
    // Only the instance reported an activation.
    EXPECT_EQ(testing_support::HeadlessAppEvents().Activations(), 1);

    engine::Destroy(&first->GetGameObject());
    Frames(1);
    Analytics* next = Analytics::Instance();
    EXPECT_NE(next, nullptr);
    // The old reference is tested instead of comparing next with first, since a new object may be
    // given the address of the destroyed one.
    EXPECT_FALSE(firstRef);
}

// AnalyticsTest cannot serve here, because its SetUp asserts that the app-analytics service is up.
class AnalyticsServiceDownTest : public testing_support::EngineTest {};

TEST_F(AnalyticsServiceDownTest, EveryPublisherEventIsSentAndNoAppAnalyticsEventIsLogged) {
    HeadlessAppAnalytics().SetDependencies(false, "UnavailableMissing");
    Analytics* analytics = Analytics::Instance();
    Frames(2);
    ASSERT_FALSE(AnalyticsBackend::Instance()->IsInitialized());

    analytics->SendStartLevel();
    analytics->SendFailLevel();
    analytics->SendStartLevel();
    analytics->SendPassLevel();
    analytics->SendShopClose();
    for (const auto& c : CustomEventCases()) c.send(*analytics);

    // The five calls above give six events: the second start adds a RetryLevel after the failure.
    // Each table row adds one more.
    EXPECT_EQ(HeadlessPublisher().Events().size(), 6 + CustomEventCases().size());
    EXPECT_TRUE(HeadlessAppAnalytics().Events().empty());
}

}  // namespace
