/*
 * Exercises a remote config service backed by a local JSON file. Constructing the object already
 * reads the file, so values can be queried at once, while IsLoaded and the OnLoaded callbacks
 * change only on the next Pump. Read loads the same path again, and FromSettings picks the path
 * from the application settings. Each test writes its files into a fresh folder, and failures are
 * counted through the warnings and errors held by Debug, which setup clears.
 */
#include "engine/platform/FileRemoteConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int WarningOrErrorCount() {
    int n = 0;
    // The comparison adds 1 for every line that is not Info and 0 otherwise.
    for (const LogLine& line : Debug::Lines()) n += line.level != LogLevel::Info;
    return n;
}

class FileRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Reset();
        Debug::SetSink(nullptr);
        std::string pattern = (fs::temp_directory_path() / "kr_remote_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup through it instead of throwing a
        // filesystem error out of the teardown.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
        // Undoes the null sink from SetUp so that it does not carry over into tests that run later
        // in the same process.
        Debug::UseStderr();
        Debug::Reset();
    }
    // The name may include a subfolder, as in "remote/tuning.json", but that folder must exist
    // already because opening the stream does not create it.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = m_Dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path m_Dir;
};

TEST_F(FileRemoteConfigTest, ReadsTheFileAndAnnouncesTheLoadOnTheNextPump) {
    const fs::path file = Write("remote.json", R"({"offlineEarningReward": 8, "forwardSpeed": 2.5,
        "restaurantAreaActive": false, "rateUsLevels": "1,12", "levelConfig": {"LevelSet": "Set2"}})");
    FileRemoteConfig config(file);
    int heard = 0;
    Connection connection = config.OnLoaded([&] { ++heard; });

    // Values are there at once; the load is announced only when the service is pumped.
    EXPECT_EQ(config.GetInt("offlineEarningReward", -1), 8);
    EXPECT_FLOAT_EQ(config.GetFloat("forwardSpeed", -1), 2.5f);
    EXPECT_FALSE(config.GetBool("restaurantAreaActive", true));
    EXPECT_EQ(config.GetString("rateUsLevels", "_Invalid_"), "1,12");
    // A nested object is handed out as JSON text, which the caller parses again to reach its
    // members.
    EXPECT_EQ(nlohmann::json::parse(config.GetString("levelConfig", "{}")).at("LevelSet"), "Set2");
    EXPECT_FALSE(config.Has("missing"));
    EXPECT_FALSE(config.IsLoaded());
    EXPECT_EQ(heard, 0);

    config.Pump();
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(heard, 1);
    // A second pump with no new read in between has nothing to announce, so the count stays at 1.
    config.Pump();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(WarningOrErrorCount(), 0);
}

TEST_F(FileRemoteConfigTest, ABadFileIsReportedOnceAndDeliversNothing) {
    fs::create_directory(m_Dir / "folder.json");
    struct Case {
        const char* label;
        fs::path file;
        const char* fragment;
    };
    // The Write calls run while this array is being built, so the broken and array files exist
    // before the loop starts; absent.json is never created.
    const Case cases[] = {
        {"missing", m_Dir / "absent.json", "file not found"},
        {"folder", m_Dir / "folder.json", "not a regular file"},
        {"broken", Write("broken.json", R"({"adsKey": "s3cr3t-value", )"), "not valid JSON"},
        {"array", Write("array.json", R"(["s3cr3t-value"])"), "does not hold a JSON object"},
    };
    for (const Case& c : cases) {
        // Drops the previous case's lines, so that the count of one and the fragments below belong
        // to this case alone.
        Debug::ClearLines();
        FileRemoteConfig config(c.file);
        int heard = 0;
        Connection connection = config.OnLoaded([&] { ++heard; });
        // Pumping three times shows that the failure is neither logged again nor turned into a
        // late load announcement.
        for (int i = 0; i < 3; ++i) config.Pump();
        EXPECT_EQ(WarningOrErrorCount(), 1) << c.label;
        EXPECT_TRUE(Debug::Contains(c.fragment)) << c.label;
        EXPECT_TRUE(Debug::Contains(c.file.string())) << c.label;
        // The file's text never reaches the log.
        EXPECT_FALSE(Debug::Contains("s3cr3t")) << c.label;
        EXPECT_FALSE(config.IsLoaded()) << c.label;
        EXPECT_EQ(heard, 0) << c.label;
        EXPECT_FALSE(config.Has("adsKey")) << c.label;
    }
}

TEST_F(FileRemoteConfigTest, ARereadReplacesTheValuesAndAFailedOneKeepsThem) {
    const fs::path file = Write("remote.json", R"({"giftBoxStart": 3, "giftBoxFrequency": 7})");
    FileRemoteConfig config(file);
    int heard = 0;
    Connection connection = config.OnLoaded([&] { ++heard; });
    config.Pump();

    // The second key is left out on purpose: its absence after the reread shows that the new
    // values replace the old set rather than being merged into it.
    Write("remote.json", R"({"giftBoxStart": 4})");
    EXPECT_TRUE(config.Read());
    config.Pump();
    // One announcement came from the initial load and one from the successful reread.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(config.GetInt("giftBoxStart", -1), 4);
    EXPECT_FALSE(config.Has("giftBoxFrequency"));

    // The failed reread leaves heard at 2 and giftBoxStart at 4, the state of the last good read.
    Write("remote.json", "not json");
    EXPECT_FALSE(config.Read());
    config.Pump();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(config.GetInt("giftBoxStart", -1), 4);
}

TEST_F(FileRemoteConfigTest, TheSettingsFileNamesTheFileRelativeToItsFolder) {
    fs::create_directory(m_Dir / "remote");
    Write("remote/tuning.json", R"({"initialMoney": 120})");

    auto relative = FileRemoteConfig::FromSettings(
        AppSettings::FromJson(nlohmann::json{{"remoteConfigFile", "remote/tuning.json"}}), m_Dir);
    EXPECT_EQ(relative->File(), m_Dir / "remote/tuning.json");
    EXPECT_EQ(relative->GetInt("initialMoney", -1), 120);

    const fs::path absolute = m_Dir / "remote" / "tuning.json";
    // An absolute path is used as it stands, so the unrelated base folder given here plays no
    // part.
    auto named = FileRemoteConfig::FromSettings(
        AppSettings::FromJson(nlohmann::json{{"remoteConfigFile", absolute.string()}}), "/elsewhere");
    EXPECT_EQ(named->GetInt("initialMoney", -1), 120);
    EXPECT_EQ(WarningOrErrorCount(), 0);

    // Empty settings still yield an object that can be pumped. The count was 0 just above, so the
    // single warning or error comes from this step and mentions the settings key.
    auto none = FileRemoteConfig::FromSettings(AppSettings{}, m_Dir);
    none->Pump();
    EXPECT_FALSE(none->IsLoaded());
    EXPECT_EQ(WarningOrErrorCount(), 1);
    EXPECT_TRUE(Debug::Contains("remoteConfigFile"));
}

}  // namespace
}  // namespace engine
