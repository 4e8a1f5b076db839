#pragma once
// Turns game happenings into analytics events for the publisher, app-analytics and attribution
// services. A component on its own scene object, created on first use; it survives scene changes.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Analytics.h"
#include "game/core/RewardReason.h"

namespace game {

class Analytics : public engine::Component {
public:
    // Creates an object named "Analytics" with this component when there is none; never null.
    static Analytics* Instance();
    // Makes sure the instance exists.
    static void Init();

    void SendStartLevel();
    void SendRetryLevelEvent(int retryLevel);
    void SendPassLevel();
    void SendFailLevel();
    void SendAttributionLevelEvent(int levelNo);

    void SendRewardedShown(std::string_view rewardType);
    void SendRewardedGiven(RewardReason rewardReason);
    void SendRewardedFailed(RewardReason rewardReason);
    void SendRewardedSkipped(RewardReason rewardReason);

    void SendRateCancel();
    void SendRateSubmit(int rating);
    void SendShopItemBuy(std::string_view category, int tier, std::string_view item);
    void SendShopOpen();
    void SendShopClose();
    void SendBistroOpen();
    void SendCurrencyEarned(int currencyAmount);
    void SendRestartTapped();
    void SendSettingsTapped();
    void SendSoundDisabled();
    void SendSoundEnabled();
    void SendVibrationDisabled();
    void SendVibrationEnabled();

    int RetryLevelCounter() const { return m_RetryLevelCounter; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    friend struct AnalyticsStatics;

    void ReportAppActivation();
    // The same custom event to the publisher and, when it is up, to the app-analytics service.
    void SendEvent(std::string_view name, const engine::AnalyticsParameters& parameters = {});
    void SendRewardedEvent(RewardReason rewardReason, std::string_view outcome);

    static engine::Ref<Analytics> m_Instance;

    int m_RetryLevelCounter = 0;
    float m_LevelStartTime = 0.0f;
    float m_ShopStartTime = 0.0f;
};

}  // namespace game
