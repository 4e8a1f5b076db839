#pragma once
// Recording stand-ins for the analytics services, for tests and headless runs. Each keeps what
// it was sent, in order; FailNext() makes its next calls throw. Owned by Services (or a test).
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/HeadlessFailSwitch.h"

namespace engine {

class HeadlessPublisherAnalytics final : public PublisherAnalytics, public HeadlessFailSwitch {
public:
    enum class Kind { Custom, LevelStarted, LevelCompleted, LevelFailed };
    // One record shape serves custom events and level calls alike, so both share a list and their
    // relative order can be checked. Read Score together with EventKind: CustomEvent and
    // LevelStarted have no score to pass, and 0 is also a possible real score.
    struct Event {
        Kind EventKind = Kind::Custom;
        std::string Name;  // empty for the level calls
        int Level = 0;
        int Score = 0;
        AnalyticsParameters Parameters;
    };

    void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) override;
    void LevelStarted(int level, const AnalyticsParameters& parameters) override;
    void LevelCompleted(int level, int score, const AnalyticsParameters& parameters) override;
    void LevelFailed(int level, int score, const AnalyticsParameters& parameters) override;
    std::string UserId() const override { return m_UserId; }

    // Affects later UserId() calls only. UserId() returns a copy, so a caller that fetched the id
    // earlier keeps the old one.
    void SetUserId(std::string id) { m_UserId = std::move(id); }
    // The reference follows later events, but iterators and element references taken from it can
    // dangle once another event is recorded or ClearEvents() runs. Copy an Event to keep it.
    const std::vector<Event>& Events() const { return m_Events; }
    // The names of the custom events, in order.
    std::vector<std::string> CustomEventNames() const;
    // Drops the record only. The user id and any failures still pending from FailNext() stay in
    // force.
    void ClearEvents() { m_Events.clear(); }

private:
    void Add(Kind kind, std::string_view name, int level, int score, const AnalyticsParameters& parameters);

    std::vector<Event> m_Events;
    std::string m_UserId = "headless-user";
};

class HeadlessAppAnalytics final : public AppAnalyticsService, public HeadlessFailSwitch {
public:
    struct Event {
        std::string Name;
        AnalyticsParameters Parameters;
    };

    void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(std::string_view id) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void Pump() override { m_Deliveries.Run(); }

    // What the next dependency checks answer (available by default).
    void SetDependencies(bool available, std::string status);
    int DependencyChecks() const { return m_DependencyChecks; }
    bool CollectionEnabled() const { return m_CollectionEnabled; }
    const std::string& UserId() const { return m_UserId; }
    const std::vector<Event>& Events() const { return m_Events; }
    void ClearEvents() { m_Events.clear(); }

private:
    DeferredCalls m_Deliveries;
    std::vector<Event> m_Events;
    std::string m_UserId;
    std::string m_DependencyStatus = "Available";
    bool m_DependenciesAvailable = true;
    bool m_CollectionEnabled = false;
    int m_DependencyChecks = 0;
};

class HeadlessCrashReporter final : public CrashReporter, public HeadlessFailSwitch {
public:
    enum class Kind { UserId, Log, Error };
    // User ids, log lines and errors share one list, so a test can check that the log lines
    // leading up to an error came before it.
    struct Entry {
        Kind EntryKind = Kind::Log;
        std::string Text;
    };

    void SetUserId(std::string_view id) override;
    void Log(std::string_view message) override;
    void RecordError(std::string_view message) override;

    // Grows for the life of the object, as this class has no call to empty it. A test that needs a
    // clean record uses a new reporter.
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

class HeadlessAttribution final : public AttributionService, public HeadlessFailSwitch {
public:
    void Start(std::string_view appToken) override;
    void TrackEvent(std::string_view eventToken) override;

    bool IsStarted() const { return m_Started; }
    const std::string& AppToken() const { return m_AppToken; }
    // Event tokens in the order they were tracked (tracked before Start too: tests see them).
    const std::vector<std::string>& Events() const { return m_Events; }
    void ClearEvents() { m_Events.clear(); }

private:
    std::vector<std::string> m_Events;
    std::string m_AppToken;
    bool m_Started = false;
};

class HeadlessAppEvents final : public AppEventsService, public HeadlessFailSwitch {
public:
    struct Event {
        std::string Name;
        // Optional so that an event sent without a value can be told from one sent with 0.
        std::optional<double> Value;
        AnalyticsParameters Parameters;
    };

    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(std::function<void(bool succeeded)> done) override;
    // Before initialisation both refuse with a log line and ServiceError, as the SDK does.
    void ActivateApp() override;
    void LogEvent(std::string_view name, std::optional<double> value,
                  const AnalyticsParameters& parameters) override;
    void Pump() override { m_Deliveries.Run(); }

    void SetInitializeSucceeds(bool succeeds) { m_InitializeSucceeds = succeeds; }
    int Activations() const { return m_Activations; }
    const std::vector<Event>& Events() const { return m_Events; }

private:
    void RequireInitialized(std::string_view operation) const;

    DeferredCalls m_Deliveries;
    std::vector<Event> m_Events;
    int m_Activations = 0;
    bool m_Initialized = false;
    bool m_InitializeSucceeds = true;
};

}  // namespace engine
