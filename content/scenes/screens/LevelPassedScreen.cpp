#include "content/scenes/screens/LevelPassedScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void LevelPassedScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::LevelPassedPanel>(GameScreens::LevelPassedPanel, canvas);
    gui.LevelPassedPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    engine::RectTransform* title =
        Element("Title", *panel, At({0.5f, 0.75f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 140.0f}));
    AddText(*title, "", 96.0f);
}

}  // namespace content
