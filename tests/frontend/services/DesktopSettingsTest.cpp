/*
 * Checks how the desktop settings are located, loaded and reported on. The locate cases turn plain
 * strings into a path, while the load cases write a file into a scratch folder, load it, then
 * compare both the returned settings and the engine's captured log lines. That log is shared
 * static state, so the fixture resets it before a test, and the exact line counts below depend on
 * it starting empty.
 */
#include "frontend/services/DesktopSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "sdk-SECRET-4711-never-logged";

// A substring match over the captured lines, so tests can ask for a key's name or for a piece of a
// value without fixing the full wording of a message.
bool Logged(std::string_view fragment) {
    for (const auto& line : engine::Debug::Lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class DesktopSettingsTest : public ::testing::Test {
protected:
    // The process id and test name in the folder keep parallel runs apart. The folder is removed
    // before it is created, because a run that died early may have left files under the same name.
    void SetUp() override {
        engine::Debug::Reset();
        engine::Debug::SetSink(nullptr);
        dir = fs::temp_directory_path() / ("kr_desktop_settings_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Debug::UseStderr();
    }
    // The stream is a temporary, so it is closed and flushed at the end of its statement, before
    // the caller gets the path to load. A second call in the same test overwrites the first file.
    fs::path Write(const std::string& text) {
        const fs::path path = dir / "settings.json";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir;
};

TEST(DesktopSettingsLocate, CommandLineThenXdgThenHome) {
    struct Case {
        const char* commandLine;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/mine.json", "/xdg", "/home/u", "/tmp/mine.json"},
        {"", "/xdg", "/home/u", "/xdg/kitchen-runner/settings.json"},
        {"", nullptr, "/home/u", "/home/u/.config/kitchen-runner/settings.json"},
        {"", "", "/home/u", "/home/u/.config/kitchen-runner/settings.json"},
        // A relative XDG_CONFIG_HOME does not count.
        {"", "relative/dir", "/home/u", "/home/u/.config/kitchen-runner/settings.json"},
        {"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A null pointer here stands for an unset variable and must not reach the string's
        // operator+, hence the placeholder.
        SCOPED_TRACE(std::string(c.commandLine) + " | " + (c.xdg ? c.xdg : "(unset)"));
        EXPECT_EQ(DesktopSettings::Locate(c.commandLine, c.xdg, c.home), fs::path(c.expected));
    }
}

TEST_F(DesktopSettingsTest, ReadsEveryKeyTheAppAndGameUseWithoutLoggingSecrets) {
    const fs::path path = Write(std::string(R"({
        "ads": {"sdkKey": ")") + kSecret +
                                R"(", "adUnitId": "unit-9",
                "simulated": {"video": "failing", "videoSeconds": 2.5, "loadDelaySeconds": 0.5}},
        "links": {"storePage": "https://example.com/store", "privacyPolicy": "https://example.com/privacy"},
        "attribution": {"level10Token": "abc123"},
        "remoteConfigFile": "remote/values.json"
    })");
    const DesktopSettings s = DesktopSettings::Load(path);
    EXPECT_TRUE(s.Loaded);
    EXPECT_EQ(s.Path, path);
    EXPECT_EQ(s.Values.Get("ads.sdkKey"), kSecret);
    EXPECT_EQ(s.Values.Get("ads.adUnitId"), "unit-9");
    EXPECT_EQ(s.Values.Get("links.storePage"), "https://example.com/store");
    EXPECT_EQ(s.Values.Get("links.privacyPolicy"), "https://example.com/privacy");
    EXPECT_EQ(s.Values.Get("attribution.level10Token"), "abc123");
    EXPECT_EQ(s.Video, VideoMode::Failing);
    EXPECT_DOUBLE_EQ(s.Ads.VideoSeconds, 2.5);
    EXPECT_DOUBLE_EQ(s.Ads.LoadDelaySeconds, 0.5);
    // Relative to the settings file's folder, as the content's boot reads it.
    EXPECT_EQ(s.RemoteConfigFile, dir / "remote/values.json");
    EXPECT_FALSE(Logged(kSecret));
    // Stricter than the check before it: a fully valid file must log nothing at all. The earlier
    // check gives the clearer failure when it is the key that leaks.
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(DesktopSettingsTest, MissingOrMalformedFilesGiveDefaultsAndOneLineNamingTheFile) {
    // In order: no file, an object cut short, well-formed JSON whose root is an array, and an
    // empty file.
    const char* bodies[] = {nullptr, "{ \"ads\": ", "[1, 2]", ""};
    for (const char* body : bodies) {
        SCOPED_TRACE(body ? body : "(no file)");
        // Lines from the previous body would otherwise add up and break the count of exactly one.
        engine::Debug::ClearLines();
        const fs::path path = body ? Write(body) : dir / "absent.json";
        const DesktopSettings s = DesktopSettings::Load(path);
        EXPECT_FALSE(s.Loaded);
        EXPECT_TRUE(s.Values.Empty());
        EXPECT_EQ(s.Video, VideoMode::Available);
        EXPECT_DOUBLE_EQ(s.Ads.VideoSeconds, engine::SimulatedAds::Options{}.VideoSeconds);
        EXPECT_TRUE(s.RemoteConfigFile.empty());
        // An ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(engine::Debug::Lines().size(), 1u);
        EXPECT_NE(engine::Debug::Lines()[0].text.find(path.filename().string()), std::string::npos);
        fs::remove(path);
    }
}

TEST_F(DesktopSettingsTest, BadVideoValuesKeepTheirDefaultsAndNameTheKeyNotTheValue) {
    // One unknown word and one negative number, so both keys fall back to their defaults and both
    // must be named in the log.
    const DesktopSettings s = DesktopSettings::Load(
        Write(R"({"ads": {"simulated": {"video": "sometimes-SECRETISH", "videoSeconds": -3}}})"));
    EXPECT_EQ(s.Video, VideoMode::Available);
    EXPECT_DOUBLE_EQ(s.Ads.VideoSeconds, engine::SimulatedAds::Options{}.VideoSeconds);
    EXPECT_TRUE(Logged(DesktopSettings::VideoModeSetting));
    EXPECT_TRUE(Logged(engine::SimulatedAds::VideoSecondsSetting));
    EXPECT_FALSE(Logged("SECRETISH"));
}

TEST_F(DesktopSettingsTest, NoFolderToLookInIsReportedOnce) {
    // An empty path is what Locate returns when neither a command line, an XDG folder nor a home
    // is given.
    const DesktopSettings s = DesktopSettings::Load({});
    EXPECT_FALSE(s.Loaded);
    EXPECT_EQ(engine::Debug::Lines().size(), 1u);
}

}  // namespace
}  // namespace frontend
