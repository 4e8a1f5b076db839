/*
 * Opens the rating prompt on chosen levels and acts on the rating that comes back. CheckRateus
 * opens the scene's panel and hands it a receiver; the receiver stores that a rating was given
 * and, for a high one, opens the store page taken from the settings.
 */
#include "game/screens/RateusManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/RateusPanel.h"

namespace game {
namespace {

std::unique_ptr<RateusManager>& Slot() {
    static std::unique_ptr<RateusManager> instance;
    return instance;
}

// Destroys the instance on a static reset; the next Instance call builds a new one with the
// default levels and no store page, so SetSettings has to run again.
const engine::StaticReset s_rateusManagerReset{"game.RateusManager", [] { Slot().reset(); }};

RateusPanel* ScenePanel() {
    GuiManager* gui = GuiManager::Instance();
    return gui ? gui->RateusPanel.Get() : nullptr;
}

}  // namespace

RateusManager* RateusManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<RateusManager>();
    return Slot().get();
}

void RateusManager::SetSettings(const engine::AppSettings& settings) {
    Instance()->m_StorePage = settings.Get(StorePageSetting);
}

void RateusManager::CheckRateus() {
    const int32_t level = Registry::CurrentLevelNo();
    if (std::find(m_RateUsLevels.begin(), m_RateUsLevels.end(), level) == m_RateUsLevels.end()) return;
    if (Registry::RateusGiven()) return;
    RateusPanel* panel = ScenePanel();
    if (!panel) {
        engine::Debug::LogError("RateusManager: no rating prompt in the scene");
        return;
    }
    panel->Open();
    // Assigned after Open, which clears the slot. The receiver looks the manager up when called,
    // so it holds no pointer that a static reset would leave dangling.
    panel->OnRatingGiven = [](int32_t rating) { RateusManager::Instance()->OnRatingGiven(rating); };
}

void RateusManager::UpdateRateusLevels(const std::optional<std::vector<int32_t>>& levels) {
    if (levels) m_RateUsLevels = *levels;
}

void RateusManager::OnRatingGiven(int32_t rating) {
    // Stored before the rating is judged, so a low rating also ends further prompts.
    Registry::SetRateusGiven(true);
    Registry::Save();
    if (rating <= kStorePageAbove) return;
    if (!m_StorePage || m_StorePage->empty()) {
        engine::Debug::LogError("RateusManager: the setting " + std::string(StorePageSetting) +
                                " is missing; no store page opened");
        return;
    }
    engine::Services::Links().Open(*m_StorePage);
}

void RateusManager::CloseRateus() {
    if (RateusPanel* panel = ScenePanel()) panel->Close();
}

}  // namespace game
