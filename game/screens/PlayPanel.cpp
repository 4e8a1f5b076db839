#include "game/screens/PlayPanel.h"

namespace game {

void PlayPanel::UpdatePanel() {}

}  // namespace game
