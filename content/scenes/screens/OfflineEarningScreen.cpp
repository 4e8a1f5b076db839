#include "content/scenes/screens/OfflineEarningScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/OfflineEarningPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void OfflineEarningScreen::Build(engine::GameObject& canvas, Gui& gui) {
    gui.OfflineEarningPanel = AddPanel<game::OfflineEarningPanel>(GameScreens::OfflineEarningPanel, canvas);
}

}  // namespace content
