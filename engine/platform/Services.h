#pragma once
// The platform services the game reaches, one current implementation of each, owned here. Until
// something else is installed (and after every static reset) they are the headless ones.
#include <memory>

#include "engine/platform/AdsService.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DebugOptions.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

class Services {
public:
    static AdsService& Ads();
    static PublisherAnalytics& Analytics();
    static AppAnalyticsService& AppAnalytics();
    static CrashReporter& Crashes();
    static AttributionService& Attribution();
    static AppEventsService& AppEvents();
    static RemoteConfigService& RemoteConfig();
    static HapticsService& Haptics();
    static AudioService& Audio();
    static LinkOpener& Links();
    static DebugOptionsPanel& DebugOptions();
    static PreferenceStore& Preferences();

    // A null implementation is refused with a log line. Replacing a service from inside one of
    // its callbacks is safe: the old one lives until Pump() returns.
    static void SetAds(std::unique_ptr<AdsService> ads);
    static void SetAnalytics(std::unique_ptr<PublisherAnalytics> analytics);
    static void SetAppAnalytics(std::unique_ptr<AppAnalyticsService> appAnalytics);
    static void SetCrashes(std::unique_ptr<CrashReporter> crashes);
    static void SetAttribution(std::unique_ptr<AttributionService> attribution);
    static void SetAppEvents(std::unique_ptr<AppEventsService> appEvents);
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> remoteConfig);
    static void SetHaptics(std::unique_ptr<HapticsService> haptics);
    static void SetAudio(std::unique_ptr<AudioService> audio);
    static void SetLinks(std::unique_ptr<LinkOpener> links);
    static void SetDebugOptions(std::unique_ptr<DebugOptionsPanel> debugOptions);
    static void SetPreferences(std::unique_ptr<PreferenceStore> preferences);

    // Installs fresh headless implementations of every service (an in-memory preference store).
    static void UseHeadless();
    // Delivers every service's queued callbacks on the calling (main) thread; once per frame.
    static void Pump();
    // Registered with the static reset: back to fresh headless services.
    static void Reset() { UseHeadless(); }
};

}  // namespace engine
