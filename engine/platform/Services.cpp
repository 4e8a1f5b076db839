/*
 * Holds the current implementation of each platform service in one process-wide state and hands
 * out references to them. Accessors and setters go through Current(), which installs the headless
 * set on first use, so a slot can be dereferenced without a null check. Setters pass through
 * Replace and Install, which decide whether the old object dies at once or waits in the retired
 * list. Pump drives the services in a fixed order and empties that list when it ends.
 */
#include "engine/platform/Services.h"

#include <string>
#include <vector>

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

// Once installed is set and UseHeadless has finished, no service slot is null again: Replace
// refuses null and Install fills the slot it empties.
struct State {
    std::unique_ptr<AdsService> ads;
    std::unique_ptr<PublisherAnalytics> analytics;
    std::unique_ptr<AppAnalyticsService> appAnalytics;
    std::unique_ptr<CrashReporter> crashes;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AppEventsService> appEvents;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<DebugOptionsPanel> debugOptions;
    std::unique_ptr<PreferenceStore> preferences;
    // Services replaced while pumping; destroyed when the pump returns.
    std::vector<std::shared_ptr<void>> retired;
    // Becomes true in the first UseHeadless and is never cleared.
    bool installed = false;
    bool pumping = false;
};

// Gives the state without installing anything. UseHeadless and Install need this form, because
// Current() itself calls UseHeadless. The local static is built on first call, so it does not
// depend on the initialisation order of other files.
State& Raw() {
    static State state;
    return state;
}

State& Current() {
    State& s = Raw();
    if (!s.installed) Services::UseHeadless();
    return s;
}

template <class T>
void Install(std::unique_ptr<T>& slot, std::unique_ptr<T> next) {
    State& s = Raw();
    // While pumping, the old service may be the one whose callback is running, so it is parked
    // rather than destroyed. The shared_ptr<void> list can hold every service type and still
    // deletes each as its own T. Outside a pump the assignment below destroys the old one at once.
    if (s.pumping && slot) s.retired.push_back(std::shared_ptr<T>(std::move(slot)));
    slot = std::move(next);
}

template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> next, const char* name) {
    Current();  // the other slots must not stay empty
    if (!next) {
        Debug::LogError(std::string("Services: no implementation given for ") + name +
                        "; the current one stays");
        return;
    }
    Install(slot, std::move(next));
}

const StaticReset s_servicesReset{"Services", &Services::Reset};

}  // namespace

// The reference is good only until the service is replaced, or until the running pump ends if it
// is replaced during one. Fetch it again rather than keeping it.
AdsService& Services::Ads() {
    return *Current().ads;
}
PublisherAnalytics& Services::Analytics() {
    return *Current().analytics;
}
AppAnalyticsService& Services::AppAnalytics() {
    return *Current().appAnalytics;
}
CrashReporter& Services::Crashes() {
    return *Current().crashes;
}
AttributionService& Services::Attribution() {
    return *Current().attribution;
}
AppEventsService& Services::AppEvents() {
    return *Current().appEvents;
}
RemoteConfigService& Services::RemoteConfig() {
    return *Current().remoteConfig;
}
HapticsService& Services::Haptics() {
    return *Current().haptics;
}
AudioService& Services::Audio() {
    return *Current().audio;
}
LinkOpener& Services::Links() {
    return *Current().links;
}
DebugOptionsPanel& Services::DebugOptions() {
    return *Current().debugOptions;
}
PreferenceStore& Services::Preferences() {
    return *Current().preferences;
}

void Services::SetAds(std::unique_ptr<AdsService> v) {
    Replace(Current().ads, std::move(v), "Ads");
}
void Services::SetAnalytics(std::unique_ptr<PublisherAnalytics> v) {
    Replace(Current().analytics, std::move(v), "Analytics");
}
void Services::SetAppAnalytics(std::unique_ptr<AppAnalyticsService> v) {
    Replace(Current().appAnalytics, std::move(v), "AppAnalytics");
}
void Services::SetCrashes(std::unique_ptr<CrashReporter> v) {
    Replace(Current().crashes, std::move(v), "Crashes");
}
void Services::SetAttribution(std::unique_ptr<AttributionService> v) {
    Replace(Current().attribution, std::move(v), "Attribution");
}
void Services::SetAppEvents(std::unique_ptr<AppEventsService> v) {
    Replace(Current().appEvents, std::move(v), "AppEvents");
}
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> v) {
    Replace(Current().remoteConfig, std::move(v), "RemoteConfig");
}
void Services::SetHaptics(std::unique_ptr<HapticsService> v) {
    Replace(Current().haptics, std::move(v), "Haptics");
}
void Services::SetAudio(std::unique_ptr<AudioService> v) {
    Replace(Current().audio, std::move(v), "Audio");
}
void Services::SetLinks(std::unique_ptr<LinkOpener> v) {
    Replace(Current().links, std::move(v), "Links");
}
void Services::SetDebugOptions(std::unique_ptr<DebugOptionsPanel> v) {
    Replace(Current().debugOptions, std::move(v), "DebugOptions");
}
void Services::SetPreferences(std::unique_ptr<PreferenceStore> v) {
    Replace(Current().preferences, std::move(v), "Preferences");
}

// Also replaces services the app installed itself, and may run during a pump, when the old ones
// are retired like any other.
void Services::UseHeadless() {
    State& s = Raw();
    // Set before the constructors run, so that one of them reaching Current() does not enter
    // UseHeadless again. On the first install the slots further down are still null at that point.
    s.installed = true;
    Install(s.ads, std::unique_ptr<AdsService>(std::make_unique<HeadlessAds>()));
    Install(s.analytics, std::unique_ptr<PublisherAnalytics>(std::make_unique<HeadlessPublisherAnalytics>()));
    Install(s.appAnalytics, std::unique_ptr<AppAnalyticsService>(std::make_unique<HeadlessAppAnalytics>()));
    Install(s.crashes, std::unique_ptr<CrashReporter>(std::make_unique<HeadlessCrashReporter>()));
    Install(s.attribution, std::unique_ptr<AttributionService>(std::make_unique<HeadlessAttribution>()));
    Install(s.appEvents, std::unique_ptr<AppEventsService>(std::make_unique<HeadlessAppEvents>()));
    Install(s.remoteConfig, std::unique_ptr<RemoteConfigService>(std::make_unique<HeadlessRemoteConfig>()));
    Install(s.haptics, std::unique_ptr<HapticsService>(std::make_unique<HeadlessHaptics>()));
    Install(s.audio, std::unique_ptr<AudioService>(std::make_unique<HeadlessAudio>()));
    Install(s.links, std::unique_ptr<LinkOpener>(std::make_unique<HeadlessLinkOpener>()));
    Install(s.debugOptions, std::unique_ptr<DebugOptionsPanel>(std::make_unique<HeadlessDebugOptions>()));
    // The new store starts empty, so values held by a previous memory store are gone after a
    // reset.
    Install(s.preferences, std::unique_ptr<PreferenceStore>(std::make_unique<MemoryPreferenceStore>()));
}

void Services::Pump() {
    State& s = Current();
    // A nested pump's guard would clear the retired list on its way out and destroy services whose
    // callbacks are still on the stack.
    if (s.pumping) {
        Debug::LogError("Services: Pump called from inside a service callback; skipped");
        return;
    }
    struct Pumping {
        State& s;
        explicit Pumping(State& state) : s(state) { s.pumping = true; }
        // Runs also when a callback throws, so later pumps are not refused. The flag drops before
        // the list is cleared: a service destructor that replaces another service then destroys it
        // directly instead of adding to the list being emptied.
        ~Pumping() {
            s.pumping = false;
            s.retired.clear();
        }
    } pumping(s);
    // Each slot is re-read: a callback of an earlier service may have replaced a later one.
    s.ads->Pump();
    // If an ads callback calls SetLinks, the new link opener is pumped in this same pass; a new
    // ads service waits for the next one.
    s.remoteConfig->Pump();
    s.analytics->Pump();
    s.appAnalytics->Pump();
    s.crashes->Pump();
    s.attribution->Pump();
    s.appEvents->Pump();
    s.haptics->Pump();
    s.audio->Pump();
    s.links->Pump();
    // Preferences are left out: PreferenceStore has no Pump.
    s.debugOptions->Pump();
}

}  // namespace engine
