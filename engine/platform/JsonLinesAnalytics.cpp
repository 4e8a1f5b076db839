/*
 * Turns analytics calls into JSON lines in one events file shared by five services. A recorded
 * call starts a line with the frame, service and call name, adds its own fields and appends it, so
 * lines from different services stand in the order the calls were made. Callbacks are queued and
 * run from Pump(), and app events have to be initialised that way before they accept anything.
 * Install() creates the file and puts the services in place.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ServiceError.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps keys in insertion order, so these three lead each line and the caller's
// fields follow. The plain json type would sort the keys by name.
Json Line(const char* service, const char* call) {
    Json line = Json::object();
    line["frame"] = Time::FrameCount();
    line["service"] = service;
    line["call"] = call;
    return line;
}

// An array of pairs keeps repeated names as well as the order, which an object could not: a=1
// followed by a=2 becomes [["a",1],["a",2]].
Json Parameters(const AnalyticsParameters& parameters) {
    Json list = Json::array();
    for (const AnalyticsParameter& p : parameters) {
        Json value;
        // The visitor assigns whichever type the variant holds, so a number stays a JSON number
        // instead of turning into text.
        std::visit([&](const auto& v) { value = v; }, p.Value);
        list.push_back(Json::array({p.Name, std::move(value)}));
    }
    return list;
}

}  // namespace

JsonLinesPublisherAnalytics::JsonLinesPublisherAnalytics(std::shared_ptr<JsonLinesFile> file,
                                                         std::string userId)
    : m_File(std::move(file)), m_UserId(std::move(userId)) {}

void JsonLinesPublisherAnalytics::CustomEvent(std::string_view name, int level,
                                              const AnalyticsParameters& parameters) {
    Json line = Line("publisher", "CustomEvent");
    line["name"] = name;
    line["level"] = level;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

void JsonLinesPublisherAnalytics::LevelStarted(int level, const AnalyticsParameters& parameters) {
    Json line = Line("publisher", "LevelStarted");
    line["level"] = level;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

void JsonLinesPublisherAnalytics::LevelCompleted(int level, int score,
                                                 const AnalyticsParameters& parameters) {
    Json line = Line("publisher", "LevelCompleted");
    line["level"] = level;
    line["score"] = score;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

void JsonLinesPublisherAnalytics::LevelFailed(int level, int score, const AnalyticsParameters& parameters) {
    Json line = Line("publisher", "LevelFailed");
    line["level"] = level;
    line["score"] = score;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

JsonLinesAppAnalytics::JsonLinesAppAnalytics(std::shared_ptr<JsonLinesFile> file) : m_File(std::move(file)) {}

void JsonLinesAppAnalytics::CheckDependencies(std::function<void(bool available, std::string status)> done) {
    // Nothing is written to the file for this check. The callback is moved into the queue because
    // it has to outlive this call, and it may be empty.
    m_Deliveries.Post([done = std::move(done)] {
        if (done) done(true, "Available");
    });
}

void JsonLinesAppAnalytics::SetCollectionEnabled(bool enabled) {
    m_CollectionEnabled = enabled;
    // Written when collection is switched off as well, so a reader of the file can see why the
    // events stop at that point.
    Json line = Line("appAnalytics", "SetCollectionEnabled");
    line["enabled"] = enabled;
    m_File->Append(line);
}

void JsonLinesAppAnalytics::SetUserId(std::string_view id) {
    Json line = Line("appAnalytics", "SetUserId");
    line["userId"] = id;
    m_File->Append(line);
}

void JsonLinesAppAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // Only events depend on the flag. SetUserId() and SetCollectionEnabled() write their lines
    // either way.
    if (!m_CollectionEnabled) return;
    Json line = Line("appAnalytics", "LogEvent");
    line["name"] = name;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

JsonLinesCrashReporter::JsonLinesCrashReporter(std::shared_ptr<JsonLinesFile> file)
    : m_File(std::move(file)) {}

void JsonLinesCrashReporter::SetUserId(std::string_view id) {
    Json line = Line("crashes", "SetUserId");
    line["userId"] = id;
    m_File->Append(line);
}

void JsonLinesCrashReporter::Log(std::string_view message) {
    Json line = Line("crashes", "Log");
    line["message"] = message;
    m_File->Append(line);
}

void JsonLinesCrashReporter::RecordError(std::string_view message) {
    Json line = Line("crashes", "RecordError");
    line["message"] = message;
    m_File->Append(line);
}

JsonLinesAttribution::JsonLinesAttribution(std::shared_ptr<JsonLinesFile> file) : m_File(std::move(file)) {}

std::string JsonLinesAttribution::TokenHash(std::string_view token) {
    uint64_t hash = 14695981039346656037ull;
    // Taking each byte as unsigned keeps values above 127 from being sign-extended into the upper
    // bits, so the hash does not depend on whether char is signed. The XOR comes before the
    // multiplication, as FNV-1a requires, and the product wraps modulo 2^64.
    for (unsigned char c : token) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator. The format pads with zeros so that the length is
    // constant: a hash of 255 would read 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void JsonLinesAttribution::Start(std::string_view /*appToken*/) {
    m_File->Append(Line("attribution", "Start"));
}

void JsonLinesAttribution::TrackEvent(std::string_view eventToken) {
    Json line = Line("attribution", "TrackEvent");
    line["tokenHash"] = TokenHash(eventToken);
    m_File->Append(line);
}

JsonLinesAppEvents::JsonLinesAppEvents(std::shared_ptr<JsonLinesFile> file) : m_File(std::move(file)) {}

void JsonLinesAppEvents::Initialize(std::function<void(bool succeeded)> done) {
    // The flag changes inside the queued call, so ActivateApp() straight after Initialize() still
    // throws until Pump() has run. It is set before done is called, so that the callback can send
    // events itself.
    m_Deliveries.Post([this, done = std::move(done)] {
        m_Initialized = true;
        m_File->Append(Line("appEvents", "Initialized"));
        if (done) done(true);
    });
}

// Both callers run this before they build a line, so a refused call leaves no trace in the events
// file, only in the log.
void JsonLinesAppEvents::RequireInitialized(std::string_view operation) const {
    if (m_Initialized) return;
    const std::string message = "AppEvents: " + std::string(operation) + " before initialisation";
    Debug::LogError(message);
    throw ServiceError(message);
}

void JsonLinesAppEvents::ActivateApp() {
    RequireInitialized("ActivateApp");
    m_File->Append(Line("appEvents", "ActivateApp"));
}

void JsonLinesAppEvents::LogEvent(std::string_view name, std::optional<double> value,
                                  const AnalyticsParameters& parameters) {
    RequireInitialized("LogEvent");
    Json line = Line("appEvents", "LogEvent");
    line["name"] = name;
    // The key is left out when no value was given, so a reader can tell that from a value of 0.
    if (value) line["value"] = *value;
    line["parameters"] = Parameters(parameters);
    m_File->Append(line);
}

// The file is created before any service is replaced, so if that throws, the services already in
// place stay. Each service takes its own share of the file, as does the caller through the
// returned pointer. The user id goes to the publisher service alone, as that is the one asked for
// it through UserId().
std::shared_ptr<JsonLinesFile> JsonLinesAnalytics::Install(const std::filesystem::path& eventsFile,
                                                           std::string userId) {
    auto file = std::make_shared<JsonLinesFile>(eventsFile);
    Services::SetAnalytics(std::make_unique<JsonLinesPublisherAnalytics>(file, std::move(userId)));
    Services::SetAppAnalytics(std::make_unique<JsonLinesAppAnalytics>(file));
    Services::SetCrashes(std::make_unique<JsonLinesCrashReporter>(file));
    Services::SetAttribution(std::make_unique<JsonLinesAttribution>(file));
    Services::SetAppEvents(std::make_unique<JsonLinesAppEvents>(file));
    return file;
}

}  // namespace engine
