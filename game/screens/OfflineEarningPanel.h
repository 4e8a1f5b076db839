#pragma once
// The offline-earnings offer; a component on its panel object under the game canvas, living with the
// scene. Inactive until an offer is made; taking the coins either way closes it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class OfflineEarningPanel : public engine::Component {
public:
    // Set in the scene: the offered amount, the cover over the watch control while no video is
    // ready, and the watch-for-double control.
    engine::Ref<engine::Text> m_RewardText;
    engine::Ref<engine::GameObject> m_DisabledImage;
    engine::Ref<engine::Button> m_ClaimButton;

    // Shows an offer; a second one while open replaces the amount.
    void GetNotified(int32_t earning);
    // The take control: the plain amount, coins flying from the origin.
    void GetReward();
    // The watch control; the panel stays open until the video's result.
    void WatchToClaimReward();
    // A finished video: twice the amount. Only an open offer pays, and it pays once.
    void GetRewardedResult();

    int32_t Earnings() const { return m_Earnings; }
    bool IsOffering() const { return m_Offering; }
    bool RewardedReady() const { return m_RewardedReady; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ApplyControls();
    void Pay(int32_t coins);

    bool m_RewardedReady = false;
    int32_t m_Earnings = 0;
    bool m_Offering = false;
};

}  // namespace game
