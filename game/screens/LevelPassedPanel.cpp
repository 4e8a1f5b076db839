#include "game/screens/LevelPassedPanel.h"

#include "engine/core/Log.h"
#include "game/screens/GuiManager.h"

namespace game {

void LevelPassedPanel::UpdatePanel() {}

void LevelPassedPanel::ProgressPanel() {
    GuiManager* gui = GuiManager::Instance();
    if (!gui) {
        engine::Debug::LogError("LevelPassedPanel: no GuiManager; the game cannot move on");
        return;
    }
    gui->OnLevelPassedClicked();
}

}  // namespace game
