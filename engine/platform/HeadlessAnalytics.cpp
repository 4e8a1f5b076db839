/*
 * Test doubles for analytics, crash reporting, attribution and app events that store what they are
 * given in memory. Each reporting call first consults the fail switch, then records copies of its
 * arguments. The two calls that answer through a callback, CheckDependencies and Initialize, queue
 * the answer in m_Deliveries instead of replying at once. App events also insist on a delivered,
 * successful Initialize before they accept anything.
 */
#include "engine/platform/HeadlessAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

// One record shape serves all kinds, so a field a kind lacks gets a filler: custom events and
// level starts carry score 0, and level events carry an empty name.
void HeadlessPublisherAnalytics::Add(Kind kind, std::string_view name, int level, int score,
                                     const AnalyticsParameters& parameters) {
    m_Events.push_back({kind, std::string(name), level, score, parameters});
}

void HeadlessPublisherAnalytics::CustomEvent(std::string_view name, int level,
                                             const AnalyticsParameters& parameters) {
    // The switch comes before the recording, so a call made to fail leaves no event behind.
    ThrowIfFailing("Analytics", "CustomEvent");
    Add(Kind::Custom, name, level, 0, parameters);
}

void HeadlessPublisherAnalytics::LevelStarted(int level, const AnalyticsParameters& parameters) {
    ThrowIfFailing("Analytics", "LevelStarted");
    Add(Kind::LevelStarted, {}, level, 0, parameters);
}

void HeadlessPublisherAnalytics::LevelCompleted(int level, int score, const AnalyticsParameters& parameters) {
    ThrowIfFailing("Analytics", "LevelCompleted");
    Add(Kind::LevelCompleted, {}, level, score, parameters);
}

void HeadlessPublisherAnalytics::LevelFailed(int level, int score, const AnalyticsParameters& parameters) {
    ThrowIfFailing("Analytics", "LevelFailed");
    Add(Kind::LevelFailed, {}, level, score, parameters);
}

// Names come in recording order with repeats kept: custom "a", a level start, then custom "a"
// again gives "a", "a".
std::vector<std::string> HeadlessPublisherAnalytics::CustomEventNames() const {
    std::vector<std::string> names;
    for (const auto& e : m_Events)
        if (e.EventKind == Kind::Custom) names.push_back(e.Name);
    return names;
}

void HeadlessAppAnalytics::CheckDependencies(std::function<void(bool available, std::string status)> done) {
    ThrowIfFailing("AppAnalytics", "CheckDependencies");
    ++m_DependencyChecks;
    // The answer is captured now, so calling SetDependencies between this check and its delivery
    // does not change what done receives.
    m_Deliveries.Post(
        [done = std::move(done), available = m_DependenciesAvailable, status = m_DependencyStatus] {
            // Calling an empty std::function would throw, so a caller that passes no callback is
            // simply not answered.
            if (done) done(available, status);
        });
}

void HeadlessAppAnalytics::SetDependencies(bool available, std::string status) {
    m_DependenciesAvailable = available;
    m_DependencyStatus = std::move(status);
}

void HeadlessAppAnalytics::SetCollectionEnabled(bool enabled) {
    ThrowIfFailing("AppAnalytics", "SetCollectionEnabled");
    m_CollectionEnabled = enabled;
}

void HeadlessAppAnalytics::SetUserId(std::string_view id) {
    ThrowIfFailing("AppAnalytics", "SetUserId");
    m_UserId = id;
}

void HeadlessAppAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    ThrowIfFailing("AppAnalytics", "LogEvent");
    // Recorded whatever m_CollectionEnabled says; the flag is only stored, so a test has to check
    // it separately.
    m_Events.push_back({std::string(name), parameters});
}

void HeadlessCrashReporter::SetUserId(std::string_view id) {
    ThrowIfFailing("CrashReporter", "SetUserId");
    // User ids, messages and errors share one list, which keeps their relative order; the kind
    // tells them apart.
    m_Entries.push_back({Kind::UserId, std::string(id)});
}

void HeadlessCrashReporter::Log(std::string_view message) {
    ThrowIfFailing("CrashReporter", "Log");
    m_Entries.push_back({Kind::Log, std::string(message)});
}

void HeadlessCrashReporter::RecordError(std::string_view message) {
    ThrowIfFailing("CrashReporter", "RecordError");
    m_Entries.push_back({Kind::Error, std::string(message)});
}

void HeadlessAttribution::Start(std::string_view appToken) {
    ThrowIfFailing("Attribution", "Start");
    m_Started = true;
    // A repeated Start replaces the earlier token.
    m_AppToken = appToken;
}

void HeadlessAttribution::TrackEvent(std::string_view eventToken) {
    ThrowIfFailing("Attribution", "TrackEvent");
    m_Events.emplace_back(eventToken);
}

void HeadlessAppEvents::Initialize(std::function<void(bool succeeded)> done) {
    ThrowIfFailing("AppEvents", "Initialize");
    m_Deliveries.Post([this, done = std::move(done)] {
        // The outcome is read at delivery, unlike in CheckDependencies, so a change made after the
        // call still counts. The flag is set before done runs, letting the callback log events at
        // once. A failed attempt does not undo an earlier success.
        if (m_InitializeSucceeds) m_Initialized = true;
        if (done) done(m_InitializeSucceeds);
    });
}

// Throws ServiceError after logging the same text. LogEvent called after Initialize but before its
// delivery gives "AppEvents: LogEvent before initialisation".
void HeadlessAppEvents::RequireInitialized(std::string_view operation) const {
    if (m_Initialized) return;
    const std::string message = "AppEvents: " + std::string(operation) + " before initialisation";
    Debug::LogError(message);
    throw ServiceError(message);
}

void HeadlessAppEvents::ActivateApp() {
    ThrowIfFailing("AppEvents", "ActivateApp");
    // Either check throws before the counter moves, so m_Activations counts accepted calls only.
    RequireInitialized("ActivateApp");
    ++m_Activations;
}

void HeadlessAppEvents::LogEvent(std::string_view name, std::optional<double> value,
                                 const AnalyticsParameters& parameters) {
    ThrowIfFailing("AppEvents", "LogEvent");
    RequireInitialized("LogEvent");
    // The value stays optional, so an event logged without one can be told from an event with
    // value 0.
    m_Events.push_back({std::string(name), value, parameters});
}

}  // namespace engine
