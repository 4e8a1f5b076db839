#include "content/scenes/screens/SettingsScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/SettingsPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void SettingsScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::SettingsPanel>(GameScreens::SettingsPanel, canvas);
    gui.SettingsPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    // The dimmed backdrop takes every touch meant for what lies below.
    AddImage(*panel->GetComponent<engine::RectTransform>(), "", kDim);
    engine::RectTransform* container =
        Element("SettingsContainer", *panel, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 900.0f}));
    AddImage(*container, "Panel");
    AddText(*Element("Title", container->GetGameObject(),
                     At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 110.0f})),
            "SETTINGS", 72.0f);
    engine::RectTransform* close =
        Element(GameScreens::SettingsCloseButton, container->GetGameObject(),
                At({1.0f, 1.0f}, {0.5f, 0.5f}, {-30.0f, -30.0f}, {110.0f, 110.0f}));
    AddImage(*close, "CloseIcon");
    AddButton(*close, gui, &Gui::OnSettingsCloseClicked);
}

}  // namespace content
