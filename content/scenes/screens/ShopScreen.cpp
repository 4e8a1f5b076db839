#include "content/scenes/screens/ShopScreen.h"

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanel.h"

namespace content {

using namespace ui;
using Gui = game::GuiManager;

void ShopScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::ShopPanel>(GameScreens::ShopPanel, canvas);
    gui.ShopPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    AddImage(*panel->GetComponent<engine::RectTransform>(), "ShopBackground");
    engine::RectTransform* exit =
        Element(GameScreens::ShopExitButton, *panel,
                At({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -170.0f}, {110.0f, 110.0f}));
    AddImage(*exit, "CloseIcon");
    AddButton(*exit, gui, &Gui::CloseShop);
}

}  // namespace content
