/*
 * Records calls to the analytics, crash, attribution and app event services as lines of JSON and
 * reads the file back to check them. The service objects in a test share one JsonLinesFile, so
 * their lines land in call order and its counters cover them all. Writing happens during the call,
 * whereas completion callbacks wait for a pump. The tests also cover what must stay out of the
 * file, and what happens when it cannot be written.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ServiceError.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Adds the comparison result, 0 or 1, for each log line, which counts the errors logged since the
// last Debug::Reset.
int ErrorCount() {
    int n = 0;
    for (const LogLine& line : Debug::Lines()) n += line.level == LogLevel::Error;
    return n;
}

// Gives each test its own temporary directory and a shared file object inside it. The readers open
// the path afresh on each call, so they see what has reached the disk and not what the writer
// still holds.
class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Reset();
        Debug::SetSink(nullptr);
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable buffer;
        // afterwards the string holds the name of the new directory.
        std::string pattern = (fs::temp_directory_path() / "kr_events_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        m_Path = m_Dir / "events.jsonl";
        m_File = std::make_shared<JsonLinesFile>(m_Path);
    }
    void TearDown() override {
        // Installed services outlive a single test, so they are dropped before the directory they
        // may be writing to is deleted.
        Services::Reset();
        std::error_code ec;
        // The error_code overload reports a failed cleanup through ec instead of throwing out of
        // TearDown.
        fs::remove_all(m_Dir, ec);
        Debug::UseStderr();
        Debug::Reset();
    }
    std::string Text() const {
        std::ifstream in(m_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every line must be one JSON object.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::ifstream in(m_Path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, malformed text yields a discarded value that is not an
            // object, so the check below fails and prints the offending line.
            Json parsed = Json::parse(line, nullptr, false);
            EXPECT_TRUE(parsed.is_object()) << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }

    fs::path m_Dir;
    fs::path m_Path;
    std::shared_ptr<JsonLinesFile> m_File;
};

TEST_F(JsonLinesAnalyticsTest, EachCallIsOneLineWithItsFieldsAndOrderedParameters) {
    JsonLinesPublisherAnalytics publisher(m_File, "player-7");
    JsonLinesAppAnalytics app(m_File);
    JsonLinesCrashReporter crashes(m_File);
    publisher.CustomEvent("ShopBuyItem", 4, {{"item", std::string("Hand2")}, {"price", 300}, {"ratio", 0.5}});
    publisher.LevelStarted(4, {});
    publisher.LevelCompleted(4, 120, {{"duration", 31}});
    publisher.LevelFailed(5, 0, {});
    app.SetUserId("player-7");
    app.LogEvent("level_start", {{"level", 4}});
    crashes.Log("entered level 4");
    crashes.RecordError("no theme");

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(publisher.UserId(), "player-7");
    const Json& custom = lines[0];
    EXPECT_EQ(custom["service"], "publisher");
    EXPECT_EQ(custom["call"], "CustomEvent");
    EXPECT_EQ(custom["name"], "ShopBuyItem");
    EXPECT_EQ(custom["level"], 4);
    // Parameters are stored as name and value pairs in an array, which keeps the caller's order; a
    // default nlohmann object would sort them by key. The string, integer and fraction also keep
    // their JSON types.
    EXPECT_EQ(custom["parameters"], Json::parse(R"([["item", "Hand2"], ["price", 300], ["ratio", 0.5]])"));
    EXPECT_TRUE(custom.contains("frame"));
    // Keys are written in a stable order, so the file diffs well between runs.
    EXPECT_EQ(Text().rfind(R"({"frame":)", 0), 0u);

    struct Expect {
        const char* service;
        const char* call;
        const char* field;
        Json value;
    };
    const Expect expected[] = {
        {"publisher", "LevelStarted", "level", 4},
        {"publisher", "LevelCompleted", "score", 120},
        {"publisher", "LevelFailed", "level", 5},
        {"appAnalytics", "SetUserId", "userId", "player-7"},
        {"appAnalytics", "LogEvent", "name", "level_start"},
        {"crashes", "Log", "message", "entered level 4"},
        {"crashes", "RecordError", "message", "no theme"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& line = lines[i + 1];
        EXPECT_EQ(line["service"], expected[i].service) << i;
        EXPECT_EQ(line["call"], expected[i].call) << i;
        EXPECT_EQ(line[expected[i].field], expected[i].value) << i;
    }
    EXPECT_EQ(lines[2]["parameters"], Json::parse(R"([["duration", 31]])"));
    EXPECT_EQ(m_File->LinesWritten(), 8u);
}

TEST_F(JsonLinesAnalyticsTest, AttributionTokensAreNeverWritten) {
    JsonLinesAttribution attribution(m_File);
    attribution.Start("app-token-s3cr3t");
    attribution.TrackEvent("evt-s3cr3t");
    attribution.TrackEvent("evt-other");

    // Searches the raw text instead of the parsed lines, so a token would be found in whatever
    // field it had ended up.
    const std::string text = Text();
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "Start");
    // Hashing the same token again gives the same value, and the other event gives a different
    // one, so events can be told apart in the file without revealing their tokens.
    EXPECT_EQ(lines[1]["tokenHash"], JsonLinesAttribution::TokenHash("evt-s3cr3t"));
    EXPECT_NE(lines[1]["tokenHash"], lines[2]["tokenHash"]);
    EXPECT_EQ(JsonLinesAttribution::TokenHash("evt-s3cr3t").size(), 16u);
}

TEST_F(JsonLinesAnalyticsTest, CallbacksArriveOnPumpAndTheSdkRulesHold) {
    JsonLinesAppAnalytics app(m_File);
    JsonLinesAppEvents events(m_File);

    // An empty optional means the callback has not run yet, which a plain bool could not
    // distinguish from a reported false.
    std::optional<bool> available;
    app.CheckDependencies([&](bool ok, std::string) { available = ok; });
    EXPECT_FALSE(available);
    app.Pump();
    EXPECT_EQ(available, true);

    // Collection switched off drops events, as the platform does.
    app.SetCollectionEnabled(false);
    app.LogEvent("dropped", {});
    app.SetCollectionEnabled(true);
    app.LogEvent("kept", {});

    // Until Initialize has completed through a pump, activating or logging throws. The refused
    // event must leave no line either, which the search for its name confirms below.
    EXPECT_THROW(events.ActivateApp(), ServiceError);
    EXPECT_THROW(events.LogEvent("early", std::nullopt, {}), ServiceError);
    std::optional<bool> initialised;
    events.Initialize([&](bool ok) { initialised = ok; });
    EXPECT_FALSE(events.IsInitialized());
    events.Pump();
    EXPECT_EQ(initialised, true);
    events.ActivateApp();
    events.LogEvent("fb_mobile_level_achieved", 3.0, {{"level", 3}});
    // An event without a value leaves the field out entirely instead of writing null or 0.
    events.LogEvent("no_value", std::nullopt, {});

    const std::string text = Text();
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    EXPECT_EQ(text.find("early"), std::string::npos);
    const std::vector<Json> lines = Lines();
    // Two lines precede the kept event, which puts it at index 2; then come the completed
    // initialisation, the activation and the two app events.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2]["name"], "kept");
    EXPECT_EQ(lines[3]["call"], "Initialized");
    EXPECT_EQ(lines[4]["call"], "ActivateApp");
    EXPECT_EQ(lines[5]["value"], 3.0);
    EXPECT_FALSE(lines[6].contains("value"));
}

TEST_F(JsonLinesAnalyticsTest, AnUnwritableFileIsLoggedOnceAndWritingResumesWhenItCan) {
    // The parent directory does not exist yet, and the writer does not create it, so opening the
    // file fails.
    const fs::path path = m_Dir / "later" / "events.jsonl";
    auto file = std::make_shared<JsonLinesFile>(path);
    JsonLinesPublisherAnalytics publisher(file, "u");
    // Three failed writes raise the dropped count to 3 but log just one error, and none of them
    // throws into the caller.
    for (int level = 1; level <= 3; ++level) EXPECT_NO_THROW(publisher.LevelStarted(level, {}));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(Debug::Contains(path.string()));
    EXPECT_EQ(file->LinesDropped(), 3u);

    // Once the directory exists the next call succeeds without a new file object. Only that line
    // is written: the three dropped ones are not replayed.
    fs::create_directory(m_Dir / "later");
    publisher.LevelStarted(4, {});
    EXPECT_EQ(file->LinesWritten(), 1u);
    EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(JsonLinesAnalyticsTest, BrokenTextIsWrittenWithoutThrowing) {
    JsonLinesPublisherAnalytics publisher(m_File, "u");
    // The bytes ff and fe never occur in UTF-8, and c3 is a lead byte with nothing after it. By
    // default nlohmann's dump throws on such text, so the writer has to handle it and still
    // produce a line that parses.
    EXPECT_NO_THROW(publisher.CustomEvent("bad\xff\xfename", 1, {{"text", std::string("\xc3")}}));
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 1);
}

TEST_F(JsonLinesAnalyticsTest, InstallPutsEveryServiceOnOneFile) {
    auto file = JsonLinesAnalytics::Install(m_Path, "player-1");
    Services::Analytics().LevelStarted(1, {});
    Services::AppAnalytics().LogEvent("level_start", {});
    Services::Crashes().Log("hello");
    Services::Attribution().TrackEvent("tok");
    bool initialised = false;
    Services::AppEvents().Initialize([&](bool ok) { initialised = ok; });
    // Completes the queued initialisation; without it the ActivateApp call below would throw.
    Services::Pump();
    EXPECT_TRUE(initialised);
    Services::AppEvents().ActivateApp();
    EXPECT_EQ(Services::Analytics().UserId(), "player-1");

    std::vector<std::string> services;
    for (const Json& line : Lines()) services.push_back(line["service"]);
    // appEvents appears twice, for the initialisation and for the activation, which brings the
    // shared file to six lines.
    EXPECT_EQ(services, (std::vector<std::string>{"publisher", "appAnalytics", "crashes", "attribution",
                                                  "appEvents", "appEvents"}));
    EXPECT_EQ(file->LinesWritten(), 6u);
}

}  // namespace
}  // namespace engine
