/*
 * Feeds JSON settings into a remote config and reads them back through typed lookups, each of
 * which takes a fallback. SetValues stores the settings at once, while MarkLoaded only queues the
 * loaded notification until Pump runs. The two steps are independent, so the lookup tests read
 * values without ever pumping.
 */
#include "engine/platform/HeadlessRemoteConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared sample covering the awkward kinds of value: numbers, a real boolean, a nested object, and
// strings that only look numeric.
void Deliver(HeadlessRemoteConfig& config) {
    EXPECT_TRUE(config.SetValues(nlohmann::json::parse(R"({
        "offlineEarningReward": 8, "forwardSpeed": 2.1, "menuUpgradesActive": 1, "soundsActive": 0,
        "flag": true, "negative": -1, "word": "abc", "big": "99999999999", "spaced": " 5",
        "levelConfig": {"LevelSet": "FoodLevels", "LoopStartLevel": 3}, "rateUsLevels": "1,12,24"
    })")));
}

TEST(HeadlessRemoteConfigTest, TypedLookupsFallBackWhenMissingOrUnreadable) {
    HeadlessRemoteConfig config;
    Deliver(config);
    struct IntCase {
        const char* key;
        int fallback, expected;
    };
    // An integer is returned only when the whole value reads as one that fits. 2.1 has a fraction,
    // 99999999999 is beyond the 32-bit maximum of 2147483647, and " 5" starts with a space, so all
    // three give the fallback. A stored -1 is a real value and must win over the fallback of 4.
    for (const IntCase& c :
         {IntCase{"offlineEarningReward", -1, 8}, IntCase{"missing", -1, -1}, IntCase{"forwardSpeed", 7, 7},
          IntCase{"negative", 4, -1}, IntCase{"word", 4, 4}, IntCase{"big", 4, 4}, IntCase{"spaced", 4, 4}})
        EXPECT_EQ(config.GetInt(c.key, c.fallback), c.expected) << c.key;

    struct FloatCase {
        const char* key;
        float fallback, expected;
    };
    // Whole numbers are acceptable as floats, so 8 reads as 8.0; the reverse does not hold for 2.1
    // as an integer.
    for (const FloatCase& c :
         {FloatCase{"forwardSpeed", -1, 2.1f}, FloatCase{"offlineEarningReward", -1, 8.0f},
          FloatCase{"word", 1.5f, 1.5f}, FloatCase{"missing", -1, -1}})
        EXPECT_FLOAT_EQ(config.GetFloat(c.key, c.fallback), c.expected) << c.key;

    struct BoolCase {
        const char* key;
        bool fallback, expected;
    };
    // 1, 0 and true convert, but -1 counts as neither true nor false. It is tried with both
    // fallbacks, since one case alone could not tell a conversion from a fallback.
    for (const BoolCase& c :
         {BoolCase{"menuUpgradesActive", false, true}, BoolCase{"soundsActive", true, false},
          BoolCase{"flag", false, true}, BoolCase{"negative", true, true}, BoolCase{"negative", false, false},
          BoolCase{"word", true, true}, BoolCase{"missing", true, true}})
        EXPECT_EQ(config.GetBool(c.key, c.fallback), c.expected) << c.key << " fallback " << c.fallback;

    EXPECT_EQ(config.GetString("rateUsLevels", "_Invalid_"), "1,12,24");
    EXPECT_EQ(config.GetString("missing", "_Invalid_"), "_Invalid_");
    // JSON settings arrive as their text and read back as the same JSON.
    const auto level = nlohmann::json::parse(config.GetString("levelConfig", "_Invalid_"));
    EXPECT_EQ(level.at("LevelSet"), "FoodLevels");
    EXPECT_EQ(level.at("LoopStartLevel"), 3);
    EXPECT_TRUE(config.Has("negative"));
    EXPECT_FALSE(config.Has("missing"));
}

TEST(HeadlessRemoteConfigTest, LaterValuesMergeAndNonObjectsAreRefused) {
    Debug::Reset();
    HeadlessRemoteConfig config;
    Deliver(config);
    EXPECT_FALSE(config.SetValues(nlohmann::json::array({1, 2})));
    EXPECT_TRUE(Debug::Contains("must be a JSON object"));
    // A later delivery is merged key by key: the reward goes from 8 to 9, null removes word
    // altogether, and menuUpgradesActive, which is not mentioned, keeps its 1.
    EXPECT_TRUE(config.SetValues(nlohmann::json{{"offlineEarningReward", 9}, {"word", nullptr}}));
    EXPECT_EQ(config.GetInt("offlineEarningReward", -1), 9);
    EXPECT_FALSE(config.Has("word"));
    EXPECT_EQ(config.GetInt("menuUpgradesActive", -1), 1);
}

TEST(HeadlessRemoteConfigTest, LoadedNotificationWaitsForThePumpAndFiresPerLoad) {
    HeadlessRemoteConfig config;
    int heard = 0;
    bool loadedWhenHeard = false;
    Connection late;
    int lateHeard = 0;
    auto connection = config.OnLoaded([&] {
        ++heard;
        loadedWhenHeard = config.IsLoaded();
        // Subscribes a second listener from inside the notification, once only thanks to the
        // connection check. It must miss the load being announced and hear the next, so its count
        // runs one behind until the first listener disconnects.
        if (!late.IsConnected()) late = config.OnLoaded([&] { ++lateHeard; });
    });
    config.MarkLoaded();
    // Marking alone changes nothing visible. Pump first turns the loaded state on and then
    // notifies, so a listener that asks IsLoaded gets true.
    EXPECT_FALSE(config.IsLoaded());
    EXPECT_EQ(heard, 0);
    config.Pump();
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_TRUE(loadedWhenHeard);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(lateHeard, 0) << "a subscriber added during the notification heard it";

    // The notification is per load, not once per lifetime, so a second mark and pump reaches the
    // listeners again.
    config.MarkLoaded();
    config.Pump();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(lateHeard, 1);

    connection.Disconnect();
    config.MarkLoaded();
    config.Pump();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(lateHeard, 2);
}

}  // namespace
}  // namespace engine
