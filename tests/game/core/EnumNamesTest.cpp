/*
 * Pins the number and the printed name of the game states and reward reasons listed here, and the
 * fallback name for numbers outside them. Reordering or renaming an enumerator makes these checks
 * fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameState.h"
#include "game/core/RewardReason.h"

namespace game {
namespace {

// The names are texts other systems see (analytics), and the numbers are stored and compared.
TEST(EnumNamesTest, ValuesAndNames) {
    const std::pair<GameState, const char*> states[] = {
        {GameState::MainMenu, "MainMenu"}, {GameState::Loading, "Loading"},
        {GameState::Playing, "Playing"},   {GameState::LevelPassed, "LevelPassed"},
        {GameState::GameOver, "GameOver"},
    };
    // The loop index doubles as the expected number, so rows must stay in numeric order from 0.
    // The bound is written by hand: a row added to the table is not checked until the bound is
    // raised too.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(states[i].first), i);
        EXPECT_STREQ(GameStateName(states[i].first), states[i].second);
    }
    // A number with no enumerator must still give printable text, not a null pointer.
    EXPECT_STREQ(GameStateName(static_cast<GameState>(9)), "Unknown");

    const std::pair<RewardReason, const char*> reasons[] = {
        {RewardReason::None, "None"},
        {RewardReason::CoinRewardX, "CoinRewardX"},
        {RewardReason::WatchAndGetCoin, "WatchAndGetCoin"},
        {RewardReason::GiftReward, "GiftReward"},
        {RewardReason::ExtraDough, "ExtraDough"},
        {RewardReason::CustomerUpgrade, "CustomerUpgrade"},
        {RewardReason::OfflineEarningUpgrade, "OfflineEarningUpgrade"},
        {RewardReason::OfflineEarningClaim, "OfflineEarningClaim"},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(static_cast<int>(reasons[i].first), i);
        EXPECT_STREQ(RewardReasonName(reasons[i].first), reasons[i].second);
    }
    EXPECT_STREQ(RewardReasonName(static_cast<RewardReason>(-1)), "Unknown");
}

}  // namespace
}  // namespace game
