/*
 * Holds one offered amount and pays it out at most once, plain or doubled. GetNotified stores the
 * amount and opens the offer; both ways of taking it end in Pay, which needs the offer open.
 * Separately, Update follows the readiness of the rewarded video and switches the watch control
 * with it.
 */
#include "game/screens/OfflineEarningPanel.h"

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/core/RewardReason.h"
#include "game/screens/GuiManager.h"

namespace game {

void OfflineEarningPanel::OnEnable() {
    // Starts from not ready, so the watch control stays covered until Update sees a ready video.
    m_RewardedReady = false;
    ApplyControls();
}

void OfflineEarningPanel::Update() {
    const GameManager* manager = GameManager::Instance();
    const bool ready = manager && manager->RewardedReady();
    if (ready == m_RewardedReady) return;
    m_RewardedReady = ready;
    ApplyControls();
}

void OfflineEarningPanel::ApplyControls() {
    if (engine::GameObject* cover = m_DisabledImage.Get()) cover->SetActive(!m_RewardedReady);
    if (engine::Button* watch = m_ClaimButton.Get()) watch->SetInteractable(m_RewardedReady);
}

void OfflineEarningPanel::GetNotified(int32_t earning) {
    m_Earnings = earning;
    m_Offering = true;
    if (engine::Text* text = m_RewardText.Get()) text->SetText(engine::ToString(earning, "0"));
}

void OfflineEarningPanel::GetReward() {
    Pay(m_Earnings);
}

void OfflineEarningPanel::WatchToClaimReward() {
    if (GameManager* manager = GameManager::Instance())
        manager->PlayRewardedVideo(RewardReason::OfflineEarningClaim);
    else
        engine::Debug::LogError("OfflineEarningPanel: no GameManager to show the video");
}

void OfflineEarningPanel::GetRewardedResult() {
    // Doubling saturates, so a very large offer cannot wrap to a negative payment.
    Pay(SaturatingMul(m_Earnings, 2));
}

// A video result arriving after the offer was taken must not pay it a second time.
void OfflineEarningPanel::Pay(int32_t coins) {
    if (!m_Offering) {
        engine::Debug::LogError("OfflineEarningPanel: no offer is open; nothing paid");
        return;
    }
    GuiManager* gui = GuiManager::Instance();
    // Returning before the flag is cleared keeps the offer open, so the coins can still be taken
    // later.
    if (!gui) {
        engine::Debug::LogError(engine::Format("OfflineEarningPanel: no GuiManager to pay {0} coins", coins));
        return;
    }
    m_Offering = false;
    gui->UpdateTotalMoney(coins, false, glm::vec3(0.0f), true, false);
    GetGameObject().SetActive(false);
}

}  // namespace game
