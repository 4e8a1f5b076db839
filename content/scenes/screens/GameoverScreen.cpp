/*
 * Builds the game-over panel: a title at 65% of its height and, at 30%, a restart button whose tap
 * calls OnGameOverRestartClicked on the screen manager. The manager receives the panel, and the
 * panel receives the button's rect.
 */
#include "content/scenes/screens/GameoverScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void GameoverScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::GameoverPanel>(GameScreens::GameoverPanel, canvas);
    gui.GameoverPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    engine::RectTransform* title =
        Element("Title", *panel, At({0.5f, 0.65f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 140.0f}));
    AddText(*title, "LEVEL FAILED", 96.0f);
    engine::RectTransform* restart = Element(GameScreens::TapToRestartButton, *panel,
                                             At({0.5f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 160.0f}));
    AddImage(*restart, "Button");
    // The handler belongs to the screen manager and not to the panel, so `gui` has to outlive this
    // button.
    AddButton(*restart, gui, &Gui::OnGameOverRestartClicked);
    AddText(*Element("Label", restart->GetGameObject(), Stretch()), "TAP TO RESTART", 64.0f);
    owner->TapToRestartButton = restart;
}

}  // namespace content
