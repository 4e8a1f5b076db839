// The offline-earnings calculator: the upgrade cost curve, rounding to tens and the coins for a
// time away, with the built-in and the remote reward settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "game/config/Config.h"
#include "game/core/Registry.h"
#include "game/screens/OfflineEarning.h"
#include "support/EngineFixture.h"

namespace {

using game::OfflineEarning;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

class OfflineEarningTest : public testing_support::EngineTest {
protected:
    // Delivered remote settings, read by the configuration on the next frame.
    void Deliver(const nlohmann::json& values) {
        auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
        ASSERT_TRUE(remote.SetValues(values));
        game::Config::Instance();
        remote.MarkLoaded();
        Frames(1);
        ASSERT_TRUE(game::Config::Instance()->RemoteConfigInited());
    }
};

TEST_F(OfflineEarningTest, TheCostCurveRoundsToTheNearestCoinAndSaturates) {
    const struct {
        int32_t level;
        uint64_t cost;
    } cases[] = {{0, 167}, {1, 200}, {2, 240}, {3, 288}, {4, 346}, {5, 415}, {-40, 0}, {300, kMax}};
    for (const auto& c : cases) EXPECT_EQ(OfflineEarning::GetCost(c.level), c.cost) << c.level;
}

TEST_F(OfflineEarningTest, MakeTenTimesRoundsToTensWithHalvesToEven) {
    const struct {
        double value;
        uint64_t result;
    } cases[] = {{-20.0, 0},
                 {0.0, 0},
                 {std::nan(""), 0},
                 {4.0, 0},
                 {5.0, 0},
                 {6.0, 10},
                 {15.0, 20},
                 {25.0, 20},
                 {35.0, 40},
                 {934.2, 930},
                 {1e30, kMax - kMax % 10}};
    for (const auto& c : cases) EXPECT_EQ(OfflineEarning::MakeTenTimes(c.value), c.result) << c.value;
}

TEST_F(OfflineEarningTest, TheFirstHourPaysLinearlyThenLogarithmically) {
    const struct {
        int32_t level;
        double hours;
        uint64_t coins;
    } cases[] = {
        {0, 4.0 / 60.0, 0},  // 4 coins round to nothing
        {0, 6.0 / 60.0, 10},
        {0, 0.5, 30},
        {0, 1.0, 60},
        {0, 2.0, 200},
        {0, 10.0, 540},
        {0, 24.0, 720},
        {3, 10.0, 930},
        {1, 1.0, 70},
        // A pause date after now: the clock was set back.
        {0, -0.5, 0},
        {0, -30.0, 0},
        {3, -1e6, 0},
        {0, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        game::Registry::SetOfflineEarningLevel(c.level);
        EXPECT_EQ(OfflineEarning::GetOfflineResult(c.hours), c.coins) << c.level << " " << c.hours;
    }
}

TEST_F(OfflineEarningTest, RemoteRewardAndFactorScaleTheResult) {
    Deliver({{"offlineEarningReward", "10"}, {"offlineEarningAdditionalFactor", "2"}});
    // (10 * log10(10) + 1) * 2 * 60 coins per effective hour.
    EXPECT_EQ(OfflineEarning::GetOfflineResult(10.0), 1320u);
    // The first hour ignores the reward but not the factor.
    EXPECT_EQ(OfflineEarning::GetOfflineResult(0.5), 60u);
    EXPECT_EQ(OfflineEarning::GetOfflineResult(-2.0), 0u);
}

TEST_F(OfflineEarningTest, AnUpgradeLevelAtTheTopOfTheRangeSaturatesInsteadOfWrapping) {
    game::Registry::SetOfflineEarningLevel(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(OfflineEarning::GetOfflineResult(10.0), kMax - kMax % 10);
    EXPECT_EQ(OfflineEarning::GetOfflineResult(-1.0), 0u);
}

}  // namespace
