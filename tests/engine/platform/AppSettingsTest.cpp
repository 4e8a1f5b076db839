/*
 * Checks how AppSettings::Load turns a JSON file into text values looked up by dotted key, and
 * what it logs when it cannot. Each test uses its own temporary folder, loads a path in it, then
 * looks at the returned settings and the lines held by Debug. Those lines outlive a single load,
 * so they are reset before every test and before each broken-file case; the exact line counts
 * depend on that.
 */
#include "engine/platform/AppSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "S3cr3tSdkKey-DoNotLog_abcdefghijklmnopqrstuvwxyz";

bool AnyLineContains(std::string_view fragment) {
    for (const auto& line : Debug::Lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Reset();
        // The process id and the test name keep this folder apart from those of other tests,
        // including ones running in parallel processes.
        dir = fs::temp_directory_path() / ("kr_settings_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& text) {
        const fs::path path = dir / "settings.json";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the caller loads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir;
};

TEST_F(AppSettingsTest, ReadsTextsNumbersAndNestedKeys) {
    const fs::path path = Write(std::string(R"({"ads": {"sdkKey": ")") + kSecret +
                                R"(", "adUnitId": "0123456789abcdef"}, "storeLink": "https://example.com/app",
        "attributionTokens": ["abc123"], "retries": 3, "verbose": false, "nothing": null})");
    const AppSettings settings = AppSettings::Load(path);
    EXPECT_EQ(settings.Get("ads.sdkKey"), kSecret);
    EXPECT_EQ(settings.Get("ads.adUnitId"), "0123456789abcdef");
    EXPECT_EQ(settings.Get("storeLink"), "https://example.com/app");
    // Numbers and booleans come back as their JSON text, so 3 reads as "3" and false as "false".
    EXPECT_EQ(settings.Get("retries"), "3");
    EXPECT_EQ(settings.Get("verbose"), "false");
    // An object has no value of its own; only its leaves are reachable, as in "ads.sdkKey".
    EXPECT_EQ(settings.Get("ads"), std::nullopt);
    EXPECT_EQ(settings.Get("missing"), std::nullopt);
    // The array and the null are skipped, each with a line that names the key only.
    EXPECT_EQ(settings.Get("attributionTokens"), std::nullopt);
    EXPECT_TRUE(AnyLineContains("attributionTokens"));
    EXPECT_TRUE(AnyLineContains("nothing"));
    EXPECT_FALSE(AnyLineContains("abc123"));
    EXPECT_FALSE(AnyLineContains(kSecret));
}

TEST_F(AppSettingsTest, MissingFileGivesEmptySettingsAndOneLine) {
    const fs::path path = dir / "absent.json";
    const AppSettings settings = AppSettings::Load(path);
    EXPECT_TRUE(settings.Empty());
    // ASSERT stops the test here on an empty log, since the next line indexes the first entry.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines()[0].text.find(path.string()), std::string::npos);
}

TEST_F(AppSettingsTest, BrokenFilesGiveEmptySettingsNamingTheFileButNeverTheSecret) {
    const std::string cases[] = {
        std::string(R"({"ads": {"sdkKey": ")") + kSecret + R"(" "adUnitId": 1}})",  // missing comma
        std::string(R"({"sdkKey": ")") + kSecret,                                   // cut short
        std::string(R"({"sdkKey": )") + kSecret + "}",                              // bare word
        std::string(R"([")") + kSecret + R"("])",                                   // not an object
        "",
    };
    for (const std::string& text : cases) {
        // Without this reset the previous case's line would still be held, and the count of one
        // would fail from the second case on.
        Debug::Reset();
        const fs::path path = Write(text);
        const AppSettings settings = AppSettings::Load(path);
        EXPECT_TRUE(settings.Empty()) << text;
        ASSERT_EQ(Debug::Lines().size(), 1u) << text;
        EXPECT_NE(Debug::Lines()[0].text.find(path.string()), std::string::npos) << text;
        EXPECT_FALSE(AnyLineContains(kSecret)) << text;
        // A message quoting only the start of the value would pass the whole-string check above,
        // so its first characters are searched for as well.
        EXPECT_FALSE(AnyLineContains("S3cr3t")) << text;
    }
}

TEST_F(AppSettingsTest, DirectoryInsteadOfFileIsReported) {
    const AppSettings settings = AppSettings::Load(dir);
    EXPECT_TRUE(settings.Empty());
    EXPECT_TRUE(Debug::Contains("not a regular file"));
}

}  // namespace
}  // namespace engine
