#include "content/scenes/screens/MainMenuScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void MainMenuScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::MainMenuPanel>(GameScreens::MainMenuPanel, canvas);
    gui.MainMenuPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    // The whole screen starts the level; the shop button lies on top of it.
    engine::RectTransform* tap = Element(GameScreens::TapToStart, *panel, Stretch());
    AddImage(*tap, "", kClear);
    AddButton(*tap, gui, &Gui::OnMainMenuStartClicked);
    engine::RectTransform* hint =
        Element("TapToStartText", *panel, At({0.5f, 0.25f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f}));
    AddText(*hint, "TAP TO START", 86.0f);
    engine::RectTransform* shop = Element(GameScreens::ShopButton, *panel,
                                          At({1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 260.0f}, {180.0f, 180.0f}));
    AddImage(*shop, "ShopIcon");
    AddButton(*shop, gui, &Gui::ShopOpenClick);

    gui.PlayPanel = AddPanel<game::PlayPanel>(GameScreens::PlayPanel, canvas);
}

}  // namespace content
