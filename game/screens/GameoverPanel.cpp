#include "game/screens/GameoverPanel.h"

namespace game {

void GameoverPanel::AnimateTapToRestart() {}

}  // namespace game
