#include "game/screens/MainMenuPanel.h"

namespace game {

void MainMenuPanel::AnimateStart() {}

}  // namespace game
