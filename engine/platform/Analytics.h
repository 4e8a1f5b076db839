#pragma once
// The analytics services the game reports to: the publisher's analytics, an app-analytics
// service with its crash reporter, an attribution service and a social network's app events.
// Each is owned by Services; calls may throw ServiceError, which callers swallow.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int, double, std::string>;

struct AnalyticsParameter {
    std::string Name;
    AnalyticsValue Value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// Ordered: some dashboards read the parameters in the order they were sent.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The publisher's service: every game event goes here, with the current level number.
class PublisherAnalytics {
public:
    virtual ~PublisherAnalytics() = default;
    virtual void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) = 0;
    virtual void LevelStarted(int level, const AnalyticsParameters& parameters) = 0;
    virtual void LevelCompleted(int level, int score, const AnalyticsParameters& parameters) = 0;
    virtual void LevelFailed(int level, int score, const AnalyticsParameters& parameters) = 0;
    // The player's identifier as the publisher knows it.
    virtual std::string UserId() const = 0;
    virtual void Pump() {}
};

class AppAnalyticsService {
public:
    virtual ~AppAnalyticsService() = default;
    // Asks whether the platform's dependencies are available; `done` runs on the main thread
    // (from Pump) with the answer and a status text for the log.
    virtual void CheckDependencies(std::function<void(bool available, std::string status)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void Pump() {}
};

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void Log(std::string_view message) = 0;
    virtual void RecordError(std::string_view message) = 0;
    virtual void Pump() {}
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(std::string_view appToken) = 0;
    virtual void TrackEvent(std::string_view eventToken) = 0;
    virtual void Pump() {}
};

// The social network's app-events service.
class AppEventsService {
public:
    virtual ~AppEventsService() = default;
    virtual bool IsInitialized() const = 0;
    // `done` runs on the main thread (from Pump) with whether initialisation succeeded.
    virtual void Initialize(std::function<void(bool succeeded)> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogEvent(std::string_view name, std::optional<double> value,
                          const AnalyticsParameters& parameters) = 0;
    virtual void Pump() {}
};

}  // namespace engine
