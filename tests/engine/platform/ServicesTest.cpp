/*
 * Treats Services as a process-wide registry that starts with headless implementations and lets
 * each one be replaced. A static reset discards both the replacements and the state they held.
 * Callbacks queued by the individual services are delivered together by Services::Pump. The
 * remaining tests cover replacement in awkward moments and connections that outlast their service.
 */
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/HeadlessDebugOptions.h"
#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/HeadlessLinkOpener.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {
namespace {

// The registry is global, so it is reset on both sides of each test to keep state from leaking in
// or out.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Debug::Reset();
    }
    void TearDown() override { Statics::ResetAll(); }
};

TEST_F(ServicesTest, StaticResetBringsBackFreshHeadlessServices) {
    auto* firstAds = dynamic_cast<HeadlessAds*>(&Services::Ads());
    ASSERT_NE(firstAds, nullptr);
    // Leaves marks on two services, a stored level and a muted volume, so that the checks after
    // the reset can tell fresh instances from reused ones.
    Services::Preferences().SetInt("CurrentLevelKey", 7);
    Services::Audio().SetMasterVolume(0.0f);
    Services::SetAds(std::make_unique<HeadlessAds>());
    auto* replaced = &Services::Ads();
    EXPECT_NE(replaced, static_cast<AdsService*>(nullptr));

    Statics::ResetAll();

    // The accessors return interfaces; a dynamic_cast that gives non-null shows which concrete
    // class is behind each.
    EXPECT_NE(dynamic_cast<HeadlessAds*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessPublisherAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAppAnalytics*>(&Services::AppAnalytics()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessCrashReporter*>(&Services::Crashes()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAttribution*>(&Services::Attribution()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAppEvents*>(&Services::AppEvents()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessRemoteConfig*>(&Services::RemoteConfig()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessHaptics*>(&Services::Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessLinkOpener*>(&Services::Links()), nullptr);
    EXPECT_NE(dynamic_cast<HeadlessDebugOptions*>(&Services::DebugOptions()), nullptr);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&Services::Preferences()), nullptr);
    EXPECT_FALSE(Services::Preferences().HasKey("CurrentLevelKey"));
    EXPECT_FLOAT_EQ(Services::Audio().MasterVolume(), 1.0f);
}

TEST_F(ServicesTest, PumpDeliversEveryServicesQueuedCallbacks) {
    // Initialize and MarkLoaded are called on the concrete headless types, while the listeners
    // subscribe through the interfaces that game code would use.
    auto& ads = dynamic_cast<HeadlessAds&>(Services::Ads());
    auto& config = dynamic_cast<HeadlessRemoteConfig&>(Services::RemoteConfig());
    std::vector<std::string> heard;
    auto a = Services::Ads().OnInitialized([&] { heard.push_back("ads"); });
    auto c = Services::RemoteConfig().OnLoaded([&] { heard.push_back("config"); });
    Services::AppAnalytics().CheckDependencies(
        [&](bool ok, std::string) { heard.push_back(ok ? "deps" : "no"); });
    ASSERT_TRUE(ads.Initialize("key", "unit"));
    config.MarkLoaded();
    EXPECT_TRUE(heard.empty());
    Services::Pump();
    // Comparing the whole vector also fixes the order of delivery: ads, then remote config, then
    // app analytics, although the dependency check was requested first.
    EXPECT_EQ(heard, (std::vector<std::string>{"ads", "config", "deps"}));
}

TEST_F(ServicesTest, ReplacingAServiceFromItsOwnCallbackIsSafe) {
    auto& config = dynamic_cast<HeadlessRemoteConfig&>(Services::RemoteConfig());
    int heard = 0;
    auto connection = config.OnLoaded([&] {
        ++heard;
        // Replaces the service whose Pump is on the call stack, and the next line replaces it once
        // more. The old object has to stay alive until its pump returns.
        Services::SetRemoteConfig(std::make_unique<HeadlessRemoteConfig>());
        Services::UseHeadless();
    });
    config.MarkLoaded();
    config.MarkLoaded();
    Services::Pump();  // the old service runs to the end of its pump; ASan would catch a use after free
    // Both queued loads still reach the listener on the old service, even though the first of them
    // had already replaced it.
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(connection.IsConnected());  // its service is gone now
    // The replacement never had a load marked, so it starts out not loaded.
    EXPECT_FALSE(Services::RemoteConfig().IsLoaded());
}

TEST_F(ServicesTest, NullImplementationIsRefusedAndTheCurrentOneStays) {
    AdsService* before = &Services::Ads();
    Services::SetAds(nullptr);
    EXPECT_EQ(&Services::Ads(), before);
    EXPECT_TRUE(Debug::Contains("no implementation given for Ads"));
}

// The connection refers to a service that the reset destroys. It must report itself disconnected,
// and disconnecting it again must do nothing.
TEST_F(ServicesTest, ConnectionHeldAcrossAResetIsHarmless) {
    auto connection = Services::Ads().OnRewardedResult([](RewardedResult) {});
    Statics::ResetAll();
    EXPECT_FALSE(connection.IsConnected());
    connection.Disconnect();
}

}  // namespace
}  // namespace engine
