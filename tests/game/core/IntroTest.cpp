/*
 * Checks that creating the Intro component brings up the services, starts the ads at most once and
 * replaces the intro scene with the game scene. Ads settings are handed over through the static
 * SetSettings before InitAds reads them, and the headless ads service counts the calls that reach
 * it. The captured log is searched both for the errors that must appear and for the keys that must
 * not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Intro.h"
#include "game/services/Analytics.h"
#include "tests/game/core/GameManagerFixture.h"

namespace {

using game::Intro;

class IntroTest : public game_testing::GameManagerTest {
protected:
    static engine::AppSettings AdsSettings(const std::string& key, const std::string& unit) {
        return engine::AppSettings::FromJson(nlohmann::json{{"ads", {{"sdkKey", key}, {"adUnitId", unit}}}});
    }
    void MakeIntro() { engine::GameObject::Create("Intro")->AddComponent<Intro>(); }
    // Looks through all captured lines whatever their level, so a key leaked in a plain message is
    // found as well as one in an error.
    static bool LogMentions(const std::string& text) {
        for (const auto& line : engine::Debug::Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(IntroTest, CreationBringsTheServicesUpAndStartsTheAdsOnce) {
    Intro::SetSettings(AdsSettings(SdkKey(), kAdUnitId));
    MakeIntro();
    EXPECT_TRUE(Intro::AdsStarted());
    EXPECT_EQ(Ads().CallCount("Initialize"), 1u);
    EXPECT_EQ(Ads().SdkKey(), SdkKey());
    EXPECT_EQ(Ads().AdUnitId(), kAdUnitId);
    EXPECT_NE(engine::World::Get().FindObjectOfType<game::Analytics>(), nullptr);
    // The cast to a reference throws if another back end is installed, which fails the test.
    auto& appAnalytics = dynamic_cast<engine::HeadlessAppAnalytics&>(engine::Services::AppAnalytics());
    EXPECT_EQ(appAnalytics.DependencyChecks(), 1);  // the analytics back end exists

    // Two more requests, one direct and one from the game manager; the count of Initialize calls
    // must stay at 1.
    Intro::InitAds();
    RegisterLevels(1);
    StartManager(1);  // the game manager's start asks again
    EXPECT_EQ(Ads().CallCount("Initialize"), 1u);
    EXPECT_FALSE(LogMentions(SdkKey()));
    EXPECT_FALSE(LogMentions(kAdUnitId));
}

// The bad values are near misses: a key one character short, the same key padded to full length
// with a blank, a unit whose last character is g, and a unit of 17 digits. The error has to name
// the setting without quoting its value.
TEST_F(IntroTest, BadAdsSettingsAreReportedByNameAndLeaveTheAdsUnstarted) {
    const struct {
        const char* name;
        engine::AppSettings settings;
        const char* reported;
    } cases[] = {
        {"no settings", engine::AppSettings{}, "ads.sdkKey is missing"},
        {"no ad unit", engine::AppSettings::FromJson(nlohmann::json{{"ads", {{"sdkKey", SdkKey()}}}}),
         "ads.adUnitId is missing"},
        {"short key", AdsSettings(SdkKey().substr(1), kAdUnitId), "ads.sdkKey is not"},
        {"key with a blank", AdsSettings(SdkKey().substr(1) + " ", kAdUnitId), "ads.sdkKey is not"},
        {"unit not hexadecimal", AdsSettings(SdkKey(), "0123456789abcdeg"), "ads.adUnitId is not"},
        {"unit too long", AdsSettings(SdkKey(), "0123456789abcdef0"), "ads.adUnitId is not"},
    };
    for (const auto& c : cases) {
        // Without this, an error logged by an earlier case could satisfy the check for a later
        // one.
        engine::Debug::ClearLines();
        Intro::SetSettings(c.settings);
        Intro::InitAds();
        EXPECT_FALSE(Intro::AdsStarted()) << c.name;
        EXPECT_TRUE(LogHasError(c.reported)) << c.name;
        // These 15 characters begin both malformed units, so one search covers the two cases.
        EXPECT_FALSE(LogMentions("0123456789abcde")) << c.name;
        // The shortened keys lack the first character, so searching for the full key would miss
        // them; a stretch from the second character on finds either.
        EXPECT_FALSE(LogMentions(SdkKey().substr(1, 40))) << c.name;
    }
    EXPECT_EQ(Ads().CallCount("Initialize"), 0u);

    // Settings given later still start the service.
    Intro::SetSettings(AdsSettings(SdkKey(), kAdUnitId));
    // The failures above must not count as a start, otherwise this call would do nothing.
    Intro::InitAds();
    EXPECT_TRUE(Intro::AdsStarted());
    EXPECT_EQ(Ads().CallCount("Initialize"), 1u);
}

// AdsStarted records that a start was requested, not that it worked. It stays true after the
// refusal, and only IsInitialized on the service tells the difference.
TEST_F(IntroTest, AnAdsServiceThatRefusesToStartIsSwallowed) {
    Intro::SetSettings(AdsSettings(SdkKey(), kAdUnitId));
    Ads().FailNext(1);
    Intro::InitAds();
    EXPECT_TRUE(Intro::AdsStarted());
    Frames(1);
    EXPECT_FALSE(Ads().IsInitialized());
}

TEST_F(IntroTest, TheGameSceneIsLoadedAsynchronouslyBeforeTheFirstFrame) {
    int built = 0;
    engine.GetScenes().Register("Game", [&] {
        ++built;
        engine::GameObject::Create("GameRoot");
    });
    // The component is created by a scene, so that switching to Game removes it again, as the last
    // check expects.
    engine.GetScenes().Register("Intro", [this] { MakeIntro(); });
    ASSERT_TRUE(engine.GetScenes().LoadSceneNow("Intro"));
    // The first frame leaves the builder uncalled and the second has run it, so the load does not
    // block the intro.
    Frames(1);
    EXPECT_EQ(built, 0);  // nothing waits for the load
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "Game");
    EXPECT_NE(engine::World::Get().Find("GameRoot"), nullptr);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<Intro>(), nullptr);
}

// No scene named Game is registered here, so the load has nothing to build.
TEST_F(IntroTest, AMissingGameSceneIsReported) {
    MakeIntro();
    Frames(1);
    EXPECT_TRUE(LogHasError("Intro: the scene Game could not be loaded"));
}

}  // namespace
