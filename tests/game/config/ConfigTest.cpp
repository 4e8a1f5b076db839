/*
 * Drives the Config singleton against a headless remote config service and checks what its getters
 * return after each load. A test delivers values, marks the service loaded and runs a frame;
 * Config then reads its settings, logs errors and notifies its listeners. The service keeps its
 * values from one load to the next, and so does Config, so many tests make several loads in a row
 * to see what a later read replaces, keeps or fails to reach. The singleton, the service and the
 * log are shared state, which makes the order of these steps matter.
 */
#include "game/config/Config.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/ServiceError.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Ints = std::vector<int32_t>;

std::string GeneralError(std::string_view message, std::string_view inner) {
    return engine::Format("Config ReadConfigValues General with exception: {0} --- innerexception: {1}",
                          message, inner);
}

// Takes the expected message from the JSON library itself, so the tests don't depend on its exact
// wording. If the text parses after all, the marker returned matches no real error and the
// comparison fails.
std::string JsonParseError(const std::string& text) {
    try {
        const auto parsed = nlohmann::json::parse(text);
        return "<parsed " + parsed.dump() + ">";
    } catch (const std::exception& e) {
        return e.what();
    }
}

class ConfigTest : public testing_support::EngineTest {
protected:
    // The cast to a reference throws std::bad_cast if another kind of service is installed, so a
    // test that replaces the service has to reach the headless one some other way.
    static engine::HeadlessRemoteConfig& Remote() {
        return dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    }
    // One load of the service, delivered at the start of the next frame.
    void Deliver(const nlohmann::json& values) {
        // This adds to what the service holds: keys from earlier calls stay until Remove(). A
        // failed ASSERT leaves only this helper, and the test itself carries on.
        ASSERT_TRUE(Remote().SetValues(values));
        Remote().MarkLoaded();
        Frames(1);
    }
    Config& Cfg() { return *Config::Instance(); }
    // Counts the notifications of the current instance.
    void Listen() {
        // The listener belongs to the instance that exists now. After a reset, the count stands
        // still until Listen() is called again.
        m_Heard = Cfg().OnRemoteConfigInited.Connect([this] { ++m_Notifications; });
    }
    static Lines TakeLines() {
        Lines texts;
        for (const auto& line : engine::Debug::Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
            texts.push_back(line.text);
        }
        engine::Debug::ClearLines();
        return texts;
    }

    int m_Notifications = 0;
    engine::Connection m_Heard;
};

// Brings float, integer and flag getters to one type so that a single table can hold them; true
// becomes 1 and an absent value stays absent.
template <class T>
std::optional<double> Number(std::optional<T> value) {
    if (!value) return std::nullopt;
    return double(*value);
}

struct ScalarRow {
    const char* key;
    std::function<std::optional<double>(const Config&)> get;
    std::optional<double> fallback;  // present when the service is up but delivers nothing
    const char* delivered;
    // What the getter should return, which can differ from the text delivered: soundsActive is
    // sent "3" and reads back as 1.
    double value;
};

// The forwardSpeed fallback is written as double(2.1f) because 2.1 has no exact float form; the
// widened float differs from the double 2.1 by far more than EXPECT_DOUBLE_EQ tolerates. A row
// without a fallback stays absent until the service delivers a value.
const std::vector<ScalarRow>& ScalarRows() {
    static const std::vector<ScalarRow> rows = {
        {"watchAndRewardCoinMultiplier", [](auto& c) { return Number(c.GetWatchAndRewardCoinMultiplier()); },
         std::nullopt, "2.5", 2.5},
        {"offlineEarningAdditionalFactor",
         [](auto& c) { return Number(c.GetOfflineEarningAdditionalFactor()); }, 1.0, "1.25", 1.25},
        {"offlineEarningReward", [](auto& c) { return Number(c.GetOfflineEarningReward()); }, 8.0, "12", 12},
        {"menuUpgradesActive", [](auto& c) { return Number(c.GetMenuUpgradesActive()); }, std::nullopt, "1",
         1},
        {"showEndFoodUnlock", [](auto& c) { return Number(c.GetShowEndFoodUnlock()); }, std::nullopt, "0", 0},
        {"soundsActive", [](auto& c) { return Number(c.GetSoundsActive()); }, std::nullopt, "3", 1},
        {"showChestPopup", [](auto& c) { return Number(c.GetShowChestPopup()); }, std::nullopt, "1", 1},
        {"maximumExtraDoughCount", [](auto& c) { return Number(c.GetMaximumExtraDoughCount()); }, 15.0, "20",
         20},
        {"initialMoney", [](auto& c) { return Number(c.GetInitialMoney()); }, 0.0, "250", 250},
        {"getButtonDelay", [](auto& c) { return Number(c.GetGetButtonDelay()); }, 1.5, "0.75", 0.75},
        {"useShadowsOnAndroid", [](auto& c) { return Number(c.GetUseOfAndroidShadows()); }, 0.0, "1", 1},
        {"sideSpeed", [](auto& c) { return Number(c.GetSideSpeed()); }, 38.0, "40.5", 40.5},
        {"forwardSpeed", [](auto& c) { return Number(c.GetForwardSpeed()); }, double(2.1f), "3", 3},
        {"restaurantAreaActive", [](auto& c) { return Number(c.GetUseRestaurantArea()); }, std::nullopt, "0",
         0},
        {"giftBoxFrequency", [](auto& c) { return Number(c.GetGiftBoxFrequency()); }, std::nullopt, "4", 4},
        {"giftBoxSkinInterval", [](auto& c) { return Number(c.GetGiftBoxSkinInterval()); }, std::nullopt, "3",
         3},
        {"giftBoxStart", [](auto& c) { return Number(c.GetGiftBoxStart()); }, std::nullopt, "6", 6},
    };
    return rows;
}

void ExpectNoTextSettings(const Config& config) {
    EXPECT_EQ(config.GetLevelData(), nullptr);
    EXPECT_EQ(config.GetRestaurantData(), nullptr);
    EXPECT_EQ(config.GetMenuUpgradeData(), nullptr);
    EXPECT_EQ(config.GetUnlockRandomEconomy(), nullptr);
    EXPECT_EQ(config.GetRateUsLevels(), nullptr);
    EXPECT_EQ(config.GetChestItemSet(), nullptr);
}

TEST_F(ConfigTest, NothingIsPresentUntilTheServiceIsUpThenFallbacksAre) {
    // Created before the service has loaded, so this instance has nothing to read yet and must
    // pick up the load through its subscription.
    Config::Init();
    Listen();
    Frames(2);
    EXPECT_FALSE(Cfg().RemoteConfigInited());
    for (const auto& row : ScalarRows()) EXPECT_EQ(row.get(Cfg()), std::nullopt) << row.key;
    ExpectNoTextSettings(Cfg());
    EXPECT_EQ(m_Notifications, 0);

    // Loaded with no values set: the read succeeds, the fallbacks appear and listeners hear of it,
    // while the settings read from texts stay null because they have no fallback.
    Remote().MarkLoaded();
    Frames(1);
    EXPECT_TRUE(Cfg().RemoteConfigInited());
    EXPECT_EQ(m_Notifications, 1);
    for (const auto& row : ScalarRows()) {
        SCOPED_TRACE(row.key);
        const auto value = row.get(Cfg());
        // Comparing presence first keeps the dereferences below valid, since a row with a value is
        // then known to have a fallback too.
        ASSERT_EQ(value.has_value(), row.fallback.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *row.fallback);
        }
    }
    ExpectNoTextSettings(Cfg());
    EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(ConfigTest, ScalarsStoreWhatIsDeliveredAndANegativeKeepsThePreviousValue) {
    nlohmann::json negatives = nlohmann::json::object();
    for (const auto& row : ScalarRows()) negatives[row.key] = "-4";
    // A negative at the first read leaves even the fallback settings not present.
    Deliver(negatives);
    for (const auto& row : ScalarRows()) EXPECT_EQ(row.get(Cfg()), std::nullopt) << row.key;

    nlohmann::json values = nlohmann::json::object();
    for (const auto& row : ScalarRows()) values[row.key] = row.delivered;
    Deliver(values);
    // The third load sends -4 for each key once more. Getting the delivered values back afterwards
    // shows that a negative is skipped and neither stored nor replaced by the fallback.
    Deliver(negatives);
    for (const auto& row : ScalarRows()) {
        SCOPED_TRACE(row.key);
        const auto value = row.get(Cfg());
        ASSERT_TRUE(value.has_value());
        // Passing the expected value through float gives it the precision of a float setting. The
        // table's values, such as 40.5 and 0.75, are exact in float, so the cast does not change
        // them.
        EXPECT_DOUBLE_EQ(*value, double(float(row.value)));
    }
    EXPECT_TRUE(Cfg().RemoteConfigInited());
    EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(ConfigTest, CreatedWhileTheServiceIsUpItReadsAtOnceAndLaterReadsRefine) {
    Deliver({{"giftBoxStart", "3"}, {"rateUsLevels", "5, 3,3,10"}, {"sideSpeed", "30"}});
    Listen();  // creates the singleton: the service is already up
    EXPECT_TRUE(Cfg().RemoteConfigInited());
    EXPECT_EQ(Cfg().GetGiftBoxStart(), 3);
    ASSERT_NE(Cfg().GetRateUsLevels(), nullptr);
    EXPECT_EQ(*Cfg().GetRateUsLevels(), (Ints{3, 5, 10}));
    // The read took place while the instance was being created, before the listener could connect,
    // so this listener hears nothing of it. Code that connects late has to check
    // RemoteConfigInited() itself.
    EXPECT_EQ(m_Notifications, 0);

    // Without this the service would deliver the old text again, and the check below could not
    // tell a kept setting from one read anew.
    Remote().Remove("rateUsLevels");
    Deliver({{"giftBoxStart", "6"}, {"chestItemSet", "a, b ,a"}});
    EXPECT_EQ(m_Notifications, 1);
    EXPECT_EQ(Cfg().GetGiftBoxStart(), 6);
    EXPECT_EQ(Cfg().GetSideSpeed(), 30.0f);
    ASSERT_NE(Cfg().GetRateUsLevels(), nullptr) << "a setting the read does not deliver stays";
    EXPECT_EQ(*Cfg().GetRateUsLevels(), (Ints{3, 5, 10}));
    ASSERT_NE(Cfg().GetChestItemSet(), nullptr);
    EXPECT_EQ(*Cfg().GetChestItemSet(), (std::vector<std::string>{"a", "b"}));
}

// The two grammars fail independently: a bad LevelOrder leaves only that member without a value
// and the rest of the record is still stored. Members absent from the JSON become an empty
// LevelSet and a LoopStartLevel of 0.
TEST_F(ConfigTest, LevelConfigBuildsLevelDataWhateverTheGrammarsSay) {
    const std::string missing = "Config Parse level exception: the text is missing --- data: ";
    struct Case {
        nlohmann::json model;
        LevelData expected;
        Lines log;
    };
    // In the second row the missing line appears twice, once for LevelOrder and once for
    // FoodStarts. The rows load into the same instance, so its LoopStartLevel of 0 also shows that
    // the 5 from the first row is replaced and not kept.
    const std::vector<Case> cases = {
        {{{"LevelOrder", "1-3, 7, 5-4, 2"},
          {"LevelSet", "Set2"},
          {"FoodStarts", "Donut-11,Hotdog-21"},
          {"LoopStartLevel", 5}},
         LevelData{Ints{1, 2, 3, 7, 5, 4}, "Set2",
                   std::map<std::string, int32_t>{{"Donut", 11}, {"Hotdog", 21}}, 5},
         {}},
        {{{"LevelSet", "Set2"}},
         LevelData{Ints{}, "Set2", std::map<std::string, int32_t>{}, 0},
         {missing, missing}},
        {{{"LevelOrder", "1-3,x"}, {"FoodStarts", ""}},
         LevelData{std::nullopt, "", std::map<std::string, int32_t>{}, 0},
         {"Config ParseLevel SingleNumber Parse Error with data: 1-3,x"}},
        {{{"LevelOrder", "4"}, {"FoodStarts", "Donut-x"}},
         LevelData{Ints{4}, "", std::nullopt, 0},
         {"Config ParseLevel MultiNumber SecondNumber Parse Error with data: Donut-x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.dump());
        Deliver({{"levelConfig", c.model.dump()}});
        ASSERT_NE(Cfg().GetLevelData(), nullptr);
        EXPECT_EQ(*Cfg().GetLevelData(), c.expected);
        EXPECT_EQ(TakeLines(), c.log);
        EXPECT_TRUE(Cfg().RemoteConfigInited()) << "grammar errors do not abort the read";
    }
}

TEST_F(ConfigTest, RecordAndListSettingsAndWhatTheirGrammarErrorsKeep) {
    const nlohmann::json menu = {{"DoughPrice", "100"},
                                 {"DoughPriceAddition", "10"},
                                 {"OfflineEarningPrice", "200"},
                                 {"OfflineEarningPriceAddition", "20"}};
    Deliver({{"restaurantConfig", R"({"Prices":"0-1-0, 500-1.5-2, 1500-2-3"})"},
             {"menuUpgradeConfig", menu.dump()},
             {"newUnlockRandom", R"({"Default":{"Price":600,"PriceIncrease":50},"Hand":{"Price":900}})"},
             {"rateUsLevels", "5, 3,3,10"},
             {"chestItemSet", "a, b ,a"}});
    const RestaurantData restaurant{{0, 500, 1500}, {1.0f, 1.5f, 2.0f}, {0, 2, 3}};
    const MenuUpgradeData upgrades{100, 10, 200, 20};
    ASSERT_NE(Cfg().GetRestaurantData(), nullptr);
    EXPECT_EQ(*Cfg().GetRestaurantData(), restaurant);
    ASSERT_NE(Cfg().GetMenuUpgradeData(), nullptr);
    EXPECT_EQ(*Cfg().GetMenuUpgradeData(), upgrades);
    ASSERT_NE(Cfg().GetUnlockRandomEconomy(), nullptr);
    EXPECT_EQ(*Cfg().GetUnlockRandomEconomy(),
              (UnlockRandomEconomy{
                  UnlockRandomEconomyItem{600, 50}, {}, {}, {}, UnlockRandomEconomyItem{900, {}}, {}}));
    EXPECT_EQ(TakeLines(), Lines{});

    // Restaurant and menu errors keep the old record; rating-levels and chest-set results replace.
    nlohmann::json badMenu = menu;
    // One bad field is enough to reject the update. The other three are still valid numbers, yet
    // the stored record must stay as it was, without being partly overwritten.
    badMenu["DoughPriceAddition"] = "ten";
    Deliver({{"restaurantConfig", R"({"Prices":"x-1-0"})"},
             {"menuUpgradeConfig", badMenu.dump()},
             {"newUnlockRandom", R"({"Food1":{"PriceIncrease":70}})"},
             {"rateUsLevels", "1,x"},
             {"chestItemSet", "-1"}});
    EXPECT_EQ(*Cfg().GetRestaurantData(), restaurant);
    EXPECT_EQ(*Cfg().GetMenuUpgradeData(), upgrades);
    // The new object replaces the old one as a whole and is not merged into it: Default and Hand
    // from the first load are gone because this JSON does not name them.
    EXPECT_EQ(*Cfg().GetUnlockRandomEconomy(),
              (UnlockRandomEconomy{{}, UnlockRandomEconomyItem{{}, 70}, {}, {}, {}, {}}));
    EXPECT_EQ(Cfg().GetRateUsLevels(), nullptr);
    EXPECT_EQ(Cfg().GetChestItemSet(), nullptr);
    // The lines come in the order the settings are read: restaurant, menu upgrade, rating levels.
    // The chest set adds no line, since "-1" is a valid way to say there is none.
    EXPECT_EQ(TakeLines(),
              (Lines{"Config ParseRestaurantPrices SingleNumber Parse Error with data: x-1-0",
                     "Config ParseMenuUpgradeData SingleNumber Parse Error with data: MenuUpgradeConfigModel",
                     "Config ParseRateusLevels SingleNumber Parse Error with data: 1,x"}));

    // Prices missing from the JSON: the empty lists that come back still replace the record.
    for (const char* key : {"menuUpgradeConfig", "rateUsLevels", "chestItemSet"}) Remote().Remove(key);
    Deliver({{"restaurantConfig", "{}"}});
    EXPECT_EQ(*Cfg().GetRestaurantData(), RestaurantData{});
    EXPECT_EQ(TakeLines(), Lines{"Config Parse Restaurant Prices exception: the text is missing --- data: "});
    EXPECT_TRUE(Cfg().RemoteConfigInited());
}

TEST_F(ConfigTest, EmptyOrInvalidTextsAreNotDelivered) {
    Deliver({{"levelConfig", R"({"LevelSet":"Set2","LevelOrder":"1","FoodStarts":""})"},
             {"restaurantConfig", R"({"Prices":"0-1-0"})"},
             {"menuUpgradeConfig", R"({"DoughPrice":"1","DoughPriceAddition":"2","OfflineEarningPrice":"3",
                                     "OfflineEarningPriceAddition":"4"})"},
             {"newUnlockRandom", R"({"Hand":{"Price":900}})"},
             {"rateUsLevels", "4"},
             {"chestItemSet", "a"}});
    TakeLines();
    // A copy, not the pointer, because the loads below could change the stored record and the
    // comparison would then be made against itself.
    const LevelData level = *Cfg().GetLevelData();
    // Both texts count as not delivered: the values of the first load stay and no line is logged,
    // whereas an empty text passed straight to the rating-levels grammar would be a parse error.
    for (const char* text : {"", "_Invalid_"}) {
        SCOPED_TRACE(text);
        nlohmann::json values = nlohmann::json::object();
        for (const char* key : {"levelConfig", "restaurantConfig", "menuUpgradeConfig", "newUnlockRandom",
                                "rateUsLevels", "chestItemSet"})
            values[key] = text;
        Deliver(values);
        EXPECT_EQ(*Cfg().GetLevelData(), level);
        EXPECT_EQ(Cfg().GetRestaurantData()->UnlockPrices, Ints{0});
        EXPECT_EQ(Cfg().GetMenuUpgradeData()->OfflineEarningAdditionalPrice, 4);
        EXPECT_EQ(Cfg().GetUnlockRandomEconomy()->Hand->Price, 900);
        EXPECT_EQ(*Cfg().GetRateUsLevels(), Ints{4});
        EXPECT_EQ(*Cfg().GetChestItemSet(), std::vector<std::string>{"a"});
        EXPECT_EQ(TakeLines(), Lines{});
    }
}

// A setting that does not decode throws and ends the read, unlike a grammar error, which affects
// only its own setting. What was stored before the throw stays, and listeners are still notified,
// so a notification alone does not mean that the read was complete.
TEST_F(ConfigTest, JsonThatDoesNotDecodeStopsTheReadButStillAnnouncesIt) {
    Listen();
    // The first read fails after the level data: scalars after the error are never read.
    Deliver({{"levelConfig", R"({"LevelSet":"Set2","LevelOrder":"1","FoodStarts":""})"},
             {"menuUpgradeConfig", "[1,2]"},
             {"giftBoxStart", "3"}});
    EXPECT_FALSE(Cfg().RemoteConfigInited());
    EXPECT_EQ(m_Notifications, 1);
    ASSERT_NE(Cfg().GetLevelData(), nullptr);
    EXPECT_EQ(Cfg().GetLevelData()->LevelSet, "Set2");
    EXPECT_EQ(Cfg().GetGiftBoxStart(), std::nullopt);
    // This setting has a fallback of 8, yet it is absent: fallbacks are filled in by the read
    // itself, and this one stopped before reaching it.
    EXPECT_EQ(Cfg().GetOfflineEarningReward(), std::nullopt);
    EXPECT_EQ(TakeLines(),
              Lines{GeneralError("the setting menuUpgradeConfig does not decode as MenuUpgradeConfigModel",
                                 "MenuUpgradeConfigModel: expected a JSON object, got array")});

    // With the broken text gone the next read runs to the end. It also finds giftBoxStart, which
    // the service has held since the first load, hence the 3 below.
    Remote().Remove("menuUpgradeConfig");
    Deliver({{"restaurantConfig", R"({"Prices":"0-1-0"})"}, {"rateUsLevels", "9"}});
    EXPECT_TRUE(Cfg().RemoteConfigInited());
    EXPECT_EQ(Cfg().GetGiftBoxStart(), 3);

    // A later broken read keeps everything it did not reach, and the inited flag stays.
    const std::string broken = R"({"Prices":"0-2-0")";
    Deliver({{"levelConfig", R"({"LevelSet":"Set3","LevelOrder":"1","FoodStarts":""})"},
             {"restaurantConfig", broken},
             {"giftBoxStart", "8"},
             {"rateUsLevels", "7"}});
    EXPECT_TRUE(Cfg().RemoteConfigInited());
    EXPECT_EQ(m_Notifications, 3);
    EXPECT_EQ(Cfg().GetLevelData()->LevelSet, "Set3");
    // Still the 1.0 of "0-1-0"; the 2 in the broken text was never stored. Level data is read
    // before this setting and has already moved on to Set3.
    EXPECT_EQ(Cfg().GetRestaurantData()->RewardMultipliers, std::vector<float>{1.0f});
    EXPECT_EQ(Cfg().GetGiftBoxStart(), 3);
    EXPECT_EQ(*Cfg().GetRateUsLevels(), Ints{9});
    EXPECT_EQ(TakeLines(),
              Lines{GeneralError("the setting restaurantConfig does not decode as RestaurantConfigModel",
                                 JsonParseError(broken))});

    // The valid restaurantConfig replaces the broken one. Otherwise the read would stop there
    // again and never get to newUnlockRandom.
    Deliver(
        {{"restaurantConfig", R"({"Prices":"0-1-0"})"}, {"newUnlockRandom", R"({"Hand":{"Price":"much"}})"}});
    EXPECT_EQ(TakeLines(),
              Lines{GeneralError("the setting newUnlockRandom does not decode as UnlockRandomEconomy",
                                 "UnlockRandomEconomyItem.Price: expected a 32-bit integer, got string")});
    EXPECT_EQ(Cfg().GetUnlockRandomEconomy(), nullptr);
    EXPECT_EQ(m_Notifications, 4);
}

// Delegates to a headless service but refuses one key, the way a failing SDK would.
class RefusingRemoteConfig final : public engine::RemoteConfigService {
public:
    explicit RefusingRemoteConfig(std::string refusedKey) : m_RefusedKey(std::move(refusedKey)) {}
    // Only text reads can be refused; the other getters below pass straight through. The refused
    // key throws even when the inner service has no value for it.
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        if (key == m_RefusedKey)
            throw engine::ServiceError("RemoteConfig: GetString " + m_RefusedKey + " failed");
        return m_Inner.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return m_Inner.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return m_Inner.GetFloat(key, fallback);
    }
    bool GetBool(std::string_view key, bool fallback) const override {
        return m_Inner.GetBool(key, fallback);
    }
    bool Has(std::string_view key) const override { return m_Inner.Has(key); }
    bool IsLoaded() const override { return m_Inner.IsLoaded(); }
    // The callback is registered with the inner service, so Pump() and MarkLoaded() have to reach
    // that same object for it to run.
    engine::Connection OnLoaded(std::function<void()> callback) override {
        return m_Inner.OnLoaded(std::move(callback));
    }
    void Pump() override { m_Inner.Pump(); }
    engine::HeadlessRemoteConfig& Inner() { return m_Inner; }

private:
    std::string m_RefusedKey;
    engine::HeadlessRemoteConfig m_Inner;
};

TEST_F(ConfigTest, ServiceAndListenerErrorsAreLoggedAndNeverEscape) {
    auto refusing = std::make_unique<RefusingRemoteConfig>("newUnlockRandom");
    // Taken before the move below. Moving the unique_ptr passes on ownership but leaves the object
    // where it is, so the reference holds for as long as the service stays installed.
    RefusingRemoteConfig& service = *refusing;
    // Must come before Listen(), which is the first to ask for the Config here; the instance
    // subscribes to the service it finds when it is created.
    engine::Services::SetRemoteConfig(std::move(refusing));
    service.Inner().SetValue("restaurantConfig", R"({"Prices":"0-1-0"})");
    service.Inner().SetValue("giftBoxStart", "3");
    Listen();
    bool laterHeard = false;
    auto thrower = Cfg().OnRemoteConfigInited.Connect([] { throw std::runtime_error("listener broke"); });
    auto later = Cfg().OnRemoteConfigInited.Connect([&] { laterHeard = true; });

    service.Inner().MarkLoaded();
    EXPECT_NO_THROW(Frames(1));
    EXPECT_EQ(m_Notifications, 1);
    // Listeners run in the order they connected: the counter, the thrower, then this one. The
    // exception ends the round, so the counter has reached 1 while this listener is not called.
    EXPECT_FALSE(laterHeard) << "the listeners after a throwing one miss this notification";
    EXPECT_FALSE(Cfg().RemoteConfigInited());
    ASSERT_NE(Cfg().GetRestaurantData(), nullptr);
    EXPECT_EQ(Cfg().GetGiftBoxStart(), std::nullopt);
    // The failed read is logged first and the broken listener second, because the notification
    // follows the read even when that has failed. Neither error wraps another one, so the inner
    // text is empty.
    EXPECT_EQ(TakeLines(), (Lines{GeneralError("RemoteConfig: GetString newUnlockRandom failed", ""),
                                  GeneralError("listener broke", "")}));
}

TEST_F(ConfigTest, TheResetDestroysTheSingletonAndItsSubscription) {
    Config* first = Config::Instance();
    EXPECT_EQ(Config::Instance(), first);
    Listen();
    Config::Reset();
    // The connection has outlived the instance it was made on, so this also covers disconnecting
    // after the signal's owner is gone.
    m_Heard.Disconnect();
    Remote().SetValue("giftBoxStart", "4");
    Remote().MarkLoaded();
    Frames(1);  // would reach the destroyed instance if it were still subscribed
    EXPECT_EQ(m_Notifications, 0);

    Config* second = Config::Instance();
    EXPECT_TRUE(second->RemoteConfigInited()) << "a fresh instance reads at once from the service that is up";
    EXPECT_EQ(second->GetGiftBoxStart(), 4);

    // Resets the service along with the Config: the next instance finds it not loaded and without
    // the value 4. Both first and second point to destroyed instances from here on, so the checks
    // below call Instance() again.
    engine::Statics::ResetAll();
    EXPECT_FALSE(Config::Instance()->RemoteConfigInited());
    EXPECT_EQ(Config::Instance()->GetGiftBoxStart(), std::nullopt);
}

}  // namespace
}  // namespace game
