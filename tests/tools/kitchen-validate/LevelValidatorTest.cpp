// The validator's report: every fault of a level file with its entry and template, what a level
// needs beyond what the loader checks, the files of a set folder in order, and whether the bot
// finishes a level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "support/EngineFixture.h"
#include "tools/kitchen-validate/LevelValidator.h"

namespace validate {
namespace {

namespace fs = std::filesystem;
using Severity = Problem::Severity;

// Feeds level texts to the validator and checks what it reports, first for single texts through
// Check, then for a folder of files through Run. These entries are the sound end that most test
// levels share, so a problem found there comes from what the test put in front. They come last to
// keep the tested piece's entry number low, and they start without a comma, which the caller adds.
// The track pieces cover z 0 to 40 and 40 to 80, and the platform stands 24 past the line.
constexpr const char* kEnd = R"(
    {"template": "Track", "position": [0, 0, 0], "values": {"length": 40}},
    {"template": "Track", "position": [0, 0, 40], "values": {"length": 40}},
    {"template": "FinishLine", "position": [0, 0, 20]},
    {"template": "EndPlatform", "position": [0, 0, 44]},
    {"template": "EndArea", "position": [0, 0, 66]})";

// Plain joining of text with no check, so a case can pass broken entries on to the validator as
// they are.
std::string Level(const std::string& objects, const char* type = "Pizza") {
    return std::string(R"({"type": ")") + type + R"(", "objects": [)" + objects + "]}";
}

class LevelValidatorCheckTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::BootOptions options;
        options.LoadIntro = false;
        // Check is tested with the content booted; if that fails, gtest skips the test body.
        ASSERT_TRUE(content::Boot(options));
    }
};

TEST_F(LevelValidatorCheckTest, EachFaultNamesItsEntryAndTemplate) {
    struct Case {
        const char* what;
        std::string text;
        Severity severity;
        int entry;
        std::string templateName;
        std::string message;
    };
    // Entries count from 0 in the order of the text, and -1 marks a fault of the whole file, with
    // no template name. Cases about the end pieces or the track spell out the whole level, since
    // the shared end would fill what they leave out. The platform at 30 is 30 - 20 = 10 past the
    // line. Track of length 10 from 0, followed by a piece at 20, leaves 10 to 20 bare.
    const Case cases[] = {
        {"bad JSON", R"({"type": "Pizza", "objects": [)", Severity::Error, -1, "", "not valid JSON"},
        {"an unknown template", Level(R"({"template": "Pizza"}, {"template": "Sawx"},)" + std::string(kEnd)),
         Severity::Error, 1, "Sawx", "unknown template"},
        {"a value out of range",
         Level(R"({"template": "Saw", "values": {"startPosition": 3}},)" + std::string(kEnd)),
         Severity::Error, 0, "Saw", R"(value "startPosition" must be from -1 to 1)"},
        {"a missing finish line", Level(R"({"template": "EndPlatform", "position": [0, 0, 44]},
                                             {"template": "EndArea", "position": [0, 0, 66]})"),
         Severity::Error, -1, "", R"(missing end piece "FinishLine")"},
        {"another food's item", Level(R"({"template": "Donut", "position": [0, 0, 5]},)" + std::string(kEnd)),
         Severity::Error, 0, "Donut", "a Donut item on a Pizza level"},
        {"another food's machine",
         Level(R"({"template": "FruitMachine", "position": [0, 0, 8]},)" + std::string(kEnd)),
         Severity::Warning, 0, "FruitMachine", "serves no item of a Pizza level"},
        {"a platform the waiting stack reaches",
         Level(
             R"({"template": "Track", "values": {"length": 90}}, {"template": "FinishLine", "position": [0, 0, 20]},
                  {"template": "EndPlatform", "position": [0, 0, 30]}, {"template": "EndArea", "position": [0, 0, 60]})"),
         Severity::Warning, 2, "EndPlatform", "only 10 past the finish line"},
        {"a seller next to a void",
         Level(R"({"template": "SellerDoor", "position": [1.25, 0, 10], "values": {"rightSide": true}},
                  {"template": "EmptyArea", "position": [5, -1, 10], "values": {"size": [5, 3, 20]}},)" +
               std::string(kEnd)),
         Severity::Warning, 0, "SellerDoor", "a sold item falls and takes another from the stack"},
        {"a gap in the track", Level(R"({"template": "Track", "values": {"length": 10}},
                  {"template": "Track", "position": [0, 0, 20], "values": {"length": 60}},
                  {"template": "FinishLine", "position": [0, 0, 20]}, {"template": "EndPlatform", "position": [0, 0, 44]},
                  {"template": "EndArea", "position": [0, 0, 66]})"),
         Severity::Warning, -1, "", "no track from z = 10 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Problem> problems = LevelValidator::Check("Set/Level001", c.text);
        bool found = false;
        for (const Problem& p : problems) {
            // A level may have other problems too, and they are passed over. Each one whose text
            // contains the expected words must match in severity, entry and template.
            if (p.message.find(c.message) == std::string::npos) continue;
            found = true;
            EXPECT_EQ(p.severity, c.severity);
            EXPECT_EQ(p.entry, c.entry);
            EXPECT_EQ(p.templateName, c.templateName);
            if (c.entry >= 0) {
                // Searching backwards from position 0 can only match at the very start, so this
                // checks that the description begins with the entry and its template.
                EXPECT_EQ(p.Describe().rfind(
                              "entry " + std::to_string(c.entry) + " (\"" + c.templateName + "\"): ", 0),
                          0u);
            }
        }
        EXPECT_TRUE(found) << "no problem reads \"" << c.message << "\"; first: "
                           << (problems.empty() ? std::string("none") : problems.front().Describe());
    }
    // The counterpart to the cases: the shared end alone gives no problem, not even a warning.
    EXPECT_TRUE(LevelValidator::Check("Set/Level001", Level(kEnd)).empty());
}

// Works on real files in a temporary folder of its own. Unlike the fixture above it boots nothing,
// so Run is called without any content set up by the test.
class LevelValidatorRunTest : public ::testing::Test {
protected:
    LevelValidatorRunTest() {
        std::string pattern = (fs::temp_directory_path() / "kr_validate_XXXXXX").string();
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string, and the path is taken only after the call.
        if (mkdtemp(pattern.data())) m_Root = pattern;
        fs::create_directories(m_Root / "FoodLevels");
        fs::create_directories(m_Root / "Notes");
    }
    ~LevelValidatorRunTest() override {
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing a filesystem
        // error, which must not leave a destructor.
        fs::remove_all(m_Root, ec);
    }
    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next step. It creates no folders: the path must lie in one made by the
        // constructor.
        std::ofstream(m_Root / path, std::ios::binary) << text;
    }
    fs::path m_Root;
};

TEST_F(LevelValidatorRunTest, TheFilesOfEachSetAreReportedInOrderAndTheBotPlaysTheSoundOnes) {
    // A short level with a row to collect and an upgrade door in the middle lane.
    const std::string good = Level(R"(
        {"template": "Pizza", "position": [0, 0, 4], "values": {"opened": true}},
        {"template": "Pizza", "position": [0, 0, 5.2], "values": {"opened": true}},
        {"template": "UpgradeDoor", "position": [0, 0, 10]},)" +
                                   std::string(kEnd));
    Write("FoodLevels/Level001.json", good);
    // The broken level keeps number 2 in use, so the first missing number is 3.
    Write("FoodLevels/Level002.json", Level(R"({"template": "Sawx"},)" + std::string(kEnd)));
    Write("FoodLevels/Level004.json", good);
    Write("FoodLevels/readme.txt", "not a level");
    Write("Notes/todo.txt", "no levels here");
    // Notes holds no level file and so is not a set.
    ASSERT_EQ(LevelValidator::Sets(m_Root.string()), std::vector<std::string>{"FoodLevels"});

    ValidateOptions options;
    options.DataRoot = m_Root.string();
    const std::vector<FileReport> reports = LevelValidator::Run(options);
    // Three level files, three reports; readme.txt is passed over.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].path, "FoodLevels/Level001");
    EXPECT_EQ(reports[0].file, (m_Root / "FoodLevels/Level001.json").string());
    // gtest evaluates the streamed text only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(reports[0].problems.empty()) << reports[0].problems.front().Describe();
    ASSERT_TRUE(reports[0].played);
    EXPECT_TRUE(reports[0].play.Finished) << reports[0].play.Failure;
    // Both pizzas of the row, at z = 4 and 5.2, must be picked up.
    EXPECT_EQ(reports[0].play.ItemsCollected, 2);
    EXPECT_TRUE(reports[0].Passed());

    ASSERT_EQ(reports[1].problems.size(), 1u);
    EXPECT_EQ(reports[1].problems[0].Describe(), R"(entry 0 ("Sawx"): unknown template)");
    // A level with an error is not given to the bot.
    EXPECT_FALSE(reports[1].played);
    EXPECT_FALSE(reports[1].Passed());

    // After the gap: sound, but the game never reaches it.
    EXPECT_EQ(reports[2].number, 4);
    // The gap is reported as a problem that is not an error, yet it still keeps the level from
    // being played.
    EXPECT_FALSE(reports[2].HasErrors());
    EXPECT_FALSE(reports[2].played);
    ASSERT_EQ(reports[2].problems.size(), 1u);
    EXPECT_NE(reports[2].problems[0].message.find("FoodLevels/Level003"), std::string::npos);
}

}  // namespace
}  // namespace validate
