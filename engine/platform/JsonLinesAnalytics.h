#pragma once
// The analytics services as local stand-ins that append one JSON object per call to a shared
// events file (see JsonLinesFile). Each is owned by Services; the file lives as long as any of them.
// Lines: {"frame": N, "service": "...", "call": "...", ...call fields}; parameters are written as
// an array of [name, value] pairs, in the order they were sent. Secrets (the attribution app
// token, event tokens) are never written: an event token appears only as "tokenHash".
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine {

class JsonLinesPublisherAnalytics final : public PublisherAnalytics {
public:
    JsonLinesPublisherAnalytics(std::shared_ptr<JsonLinesFile> file, std::string userId);
    void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) override;
    void LevelStarted(int level, const AnalyticsParameters& parameters) override;
    void LevelCompleted(int level, int score, const AnalyticsParameters& parameters) override;
    void LevelFailed(int level, int score, const AnalyticsParameters& parameters) override;
    std::string UserId() const override { return m_UserId; }

private:
    std::shared_ptr<JsonLinesFile> m_File;
    std::string m_UserId;
};

// Collection starts enabled, as the platform's does; events logged while it is off are dropped.
class JsonLinesAppAnalytics final : public AppAnalyticsService {
public:
    explicit JsonLinesAppAnalytics(std::shared_ptr<JsonLinesFile> file);
    // Answers "available" on the next Pump().
    void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(std::string_view id) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void Pump() override { m_Deliveries.Run(); }

private:
    std::shared_ptr<JsonLinesFile> m_File;
    DeferredCalls m_Deliveries;
    bool m_CollectionEnabled = true;
};

class JsonLinesCrashReporter final : public CrashReporter {
public:
    explicit JsonLinesCrashReporter(std::shared_ptr<JsonLinesFile> file);
    void SetUserId(std::string_view id) override;
    void Log(std::string_view message) override;
    void RecordError(std::string_view message) override;

private:
    std::shared_ptr<JsonLinesFile> m_File;
};

class JsonLinesAttribution final : public AttributionService {
public:
    explicit JsonLinesAttribution(std::shared_ptr<JsonLinesFile> file);
    void Start(std::string_view appToken) override;
    void TrackEvent(std::string_view eventToken) override;

    // The fingerprint written for an event token (FNV-1a, 16 hex digits), for readers of the file.
    static std::string TokenHash(std::string_view token);

private:
    std::shared_ptr<JsonLinesFile> m_File;
};

// Like the platform's SDK, refuses ActivateApp and LogEvent before initialisation (a log line and
// ServiceError); initialisation succeeds on the next Pump().
class JsonLinesAppEvents final : public AppEventsService {
public:
    explicit JsonLinesAppEvents(std::shared_ptr<JsonLinesFile> file);
    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(std::function<void(bool succeeded)> done) override;
    void ActivateApp() override;
    void LogEvent(std::string_view name, std::optional<double> value,
                  const AnalyticsParameters& parameters) override;
    void Pump() override { m_Deliveries.Run(); }

private:
    void RequireInitialized(std::string_view operation) const;

    std::shared_ptr<JsonLinesFile> m_File;
    DeferredCalls m_Deliveries;
    bool m_Initialized = false;
};

class JsonLinesAnalytics {
public:
    // Installs all five services in Services, writing to one events file; returns that file.
    static std::shared_ptr<JsonLinesFile> Install(const std::filesystem::path& eventsFile,
                                                  std::string userId = "local-user");
};

}  // namespace engine
