#pragma once
// Why a rewarded video was started; a plain value, the one slot of the game manager holds the
// current one until the result arrives.
namespace game {

enum class RewardReason {
    None = 0,
    CoinRewardX = 1,
    WatchAndGetCoin = 2,
    GiftReward = 3,
    ExtraDough = 4,
    CustomerUpgrade = 5,
    OfflineEarningUpgrade = 6,
    OfflineEarningClaim = 7
};

// The reason's name as written in code ("CoinRewardX"), the text analytics reports; "Unknown" for
// a value outside the enumeration.
constexpr const char* RewardReasonName(RewardReason reason) {
    switch (reason) {
        case RewardReason::None:
            return "None";
        case RewardReason::CoinRewardX:
            return "CoinRewardX";
        case RewardReason::WatchAndGetCoin:
            return "WatchAndGetCoin";
        case RewardReason::GiftReward:
            return "GiftReward";
        case RewardReason::ExtraDough:
            return "ExtraDough";
        case RewardReason::CustomerUpgrade:
            return "CustomerUpgrade";
        case RewardReason::OfflineEarningUpgrade:
            return "OfflineEarningUpgrade";
        case RewardReason::OfflineEarningClaim:
            return "OfflineEarningClaim";
    }
    return "Unknown";
}

}  // namespace game
