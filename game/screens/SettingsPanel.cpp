#include "game/screens/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "game/screens/GuiManager.h"

namespace game {

void SettingsPanel::InitPanel() {}

void SettingsPanel::Show() {
    GetGameObject().SetActive(true);
}

void SettingsPanel::Close() {
    GetGameObject().SetActive(false);
}

void SettingsPanel::OnEnable() {
    if (GuiManager* gui = GuiManager::Instance()) gui->SettingsPanelActive = true;
}

void SettingsPanel::OnDisable() {
    if (GuiManager* gui = GuiManager::Instance()) gui->SettingsPanelActive = false;
}

}  // namespace game
