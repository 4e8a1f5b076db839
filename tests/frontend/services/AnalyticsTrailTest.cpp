// Reading the analytics file back: each call's key, level and parameters, an expected run of
// events found in order per service, and a clear error for a line that is not a call.
#include "frontend/services/AnalyticsTrail.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace frontend_testing {
namespace {

using frontend::AnalyticsTrail;

// The lines the desktop analytics write, interleaved across services.
constexpr const char* kFile = R"({"frame":1,"service":"appAnalytics","call":"SetUserId","userId":"u"}
{"frame":2,"service":"publisher","call":"CustomEvent","name":"settings_tapped","level":4,"parameters":[]}
{"frame":3,"service":"publisher","call":"LevelStarted","level":4,"parameters":[]}
{"frame":3,"service":"appAnalytics","call":"LogEvent","name":"level_started","parameters":[["level",4]]}

{"frame":9,"service":"publisher","call":"LevelCompleted","level":4,"score":0,"parameters":[["duration",18.5]]}
{"frame":9,"service":"publisher","call":"CustomEvent","name":"ShopBuyItem","level":5,"parameters":[["Item","Pizza2_Hot"],["Category","Pizza"]]}
{"frame":10,"service":"publisher","call":"LevelStarted","level":5,"parameters":[]}
)";

// Parses the sample afresh for each test. A helper that returns a value cannot use ASSERT, so a
// failed parse is recorded with EXPECT and an empty trail is handed back, letting the caller's own
// checks go on without dereferencing nothing.
AnalyticsTrail Trail() {
    std::istringstream in(kFile);
    std::string error;
    auto trail = AnalyticsTrail::Parse(in, error);
    EXPECT_TRUE(trail) << error;
    return trail.value_or(AnalyticsTrail{});
}

TEST(AnalyticsTrailTest, EachCallHasItsKeyLevelAndParameters) {
    const AnalyticsTrail trail = Trail();
    ASSERT_EQ(trail.Events().size(), 7u) << "the blank line is skipped";
    std::vector<std::string> keys;
    // The service is joined on because keys alone do not tell whose call it was. A call with a
    // name is keyed by that name, a level call by call and level, as in "LevelStarted 4", and
    // SetUserId by the call alone. ShopBuyItem carries level 5, but its key leaves it out.
    for (const auto& e : trail.Events()) keys.push_back(e.Service + ":" + e.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"appAnalytics:SetUserId", "publisher:settings_tapped",
                                              "publisher:LevelStarted 4", "appAnalytics:level_started",
                                              "publisher:LevelCompleted 4", "publisher:ShopBuyItem",
                                              "publisher:LevelStarted 5"}));
    const AnalyticsTrail::Event* buy = trail.First("publisher", "ShopBuyItem");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->Level, 5);
    EXPECT_EQ(buy->Parameter("Category"), "Pizza");
    // A parameter the event lacks comes back as false in a condition, not as an error.
    EXPECT_FALSE(buy->Parameter("Tier"));
    EXPECT_DOUBLE_EQ(trail.First("publisher", "LevelCompleted 4")->Parameter("duration")->get<double>(),
                     18.5);
    EXPECT_EQ(trail.Count("publisher", "LevelStarted 4"), 1);
    // The prefix takes in both "LevelStarted 4" and "LevelStarted 5", where the exact count above
    // finds one.
    EXPECT_EQ(trail.CountPrefix("publisher", "LevelStarted"), 2);
    EXPECT_EQ(trail.Count("appAnalytics", "LevelStarted 4"), 0) << "counted per service";
}

TEST(AnalyticsTrailTest, AnExpectedRunMustComeInOrderWithinItsService) {
    const AnalyticsTrail trail = Trail();
    // An expected run and its outcome: found is how many keys were matched before the search
    // stopped, and missing is the first key not matched, empty when the run is complete.
    struct Case {
        std::vector<std::string> keys;
        bool complete;
        size_t found;
        const char* missing;
    };
    // Matches need not be adjacent: "LevelStarted 4" then "ShopBuyItem" passes over the completion
    // between them. In the reversed run the purchase matches at index 5, and the start at index 2
    // is already behind it, so one key is found. A repeated key needs a second event, and an empty
    // run is complete.
    const Case cases[] = {
        {{"settings_tapped", "LevelStarted 4", "LevelCompleted 4", "LevelStarted 5"}, true, 4, ""},
        {{"LevelStarted 4", "ShopBuyItem"}, true, 2, ""},
        // Out of order: the purchase came after the first start, not before it.
        {{"ShopBuyItem", "LevelStarted 4"}, false, 1, "LevelStarted 4"},
        // An event of another service does not count.
        {{"LevelStarted 4", "level_started"}, false, 1, "level_started"},
        {{"LevelStarted 4", "LevelStarted 4"}, false, 1, "LevelStarted 4"},
        {{}, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.empty() ? "(none)" : c.keys.back());
        const AnalyticsTrail::Match match = trail.Follows("publisher", c.keys);
        EXPECT_EQ(match.Complete, c.complete);
        EXPECT_EQ(match.At.size(), c.found);
        EXPECT_EQ(match.Missing, c.missing);
    }
    // Indices count the events of every service: SetUserId from appAnalytics holds 0, so the
    // publisher's first event is 1.
    EXPECT_EQ(trail.Follows("publisher", {"settings_tapped", "LevelStarted 4"}).At,
              (std::vector<size_t>{1, 2}));
}

TEST(AnalyticsTrailTest, ALineThatIsNotACallIsNamedByItsNumber) {
    // Four ways to fail: an object with no call, text that is not JSON, JSON that is not an
    // object, and a service that is not a string.
    for (const char* bad :
         {"{\"service\":\"publisher\"}", "not json", "[1,2]", "{\"service\":3,\"call\":\"x\"}"}) {
        SCOPED_TRACE(bad);
        // A good line goes first, so the number must come from counting lines, and one bad line
        // must fail the whole parse despite it.
        std::istringstream in(
            std::string("{\"service\":\"publisher\",\"call\":\"LevelStarted\",\"level\":1}\n") + bad + "\n");
        std::string error;
        EXPECT_FALSE(AnalyticsTrail::Parse(in, error));
        EXPECT_EQ(error.rfind("line 2 ", 0), 0u) << error;
    }
    std::string error;
    // A file that cannot be read has no line to blame, so the error must carry the path instead.
    EXPECT_FALSE(AnalyticsTrail::Read("/nonexistent/analytics.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/analytics.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace frontend_testing
