/*
 * Builds the canvas that holds the game's screens and connects them to the one Gui component on
 * it. The canvas and Gui are made first, because the builders hang their elements below the one
 * and store pointers to them in the other. The screens come from their own builders; the coin
 * counter, corner buttons, popup and frame rate display are made here. Pieces that should not show
 * at the start are built in full, then set inactive, so Gui already has its pointers to them.
 */
#include "content/scenes/GameScreens.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/scenes/screens/GameoverScreen.h"
#include "content/scenes/screens/LevelPassedScreen.h"
#include "content/scenes/screens/MainMenuScreen.h"
#include "content/scenes/screens/OfflineEarningScreen.h"
#include "content/scenes/screens/RateusScreen.h"
#include "content/scenes/screens/SettingsScreen.h"
#include "content/scenes/screens/ShopScreen.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/MainMenuPanel.h"

namespace content {
namespace {

using namespace ui;
using Gui = game::GuiManager;

// The balance, its icon (where every flying coin lands) and the hidden coin the flights clone,
// all in one holder so the coins' anchored positions share the icon's frame.
void BuildCoinCounter(engine::GameObject& canvas, Gui& gui) {
    // Sits 40 units in from the top right corner of the canvas.
    engine::RectTransform* holder = Element(
        GameScreens::CoinCounter, canvas, At({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {320.0f, 96.0f}));
    AddImage(*holder, "CoinCounterBack", glm::vec4(1.0f), false);
    // Used for both the icon and the flying coin, so the hidden coin lies exactly on the icon.
    const Layout iconPlace = At({0.0f, 0.5f}, {0.5f, 0.5f}, {48.0f, 0.0f}, {84.0f, 84.0f});

    engine::RectTransform* icon = Element(GameScreens::CoinIcon, holder->GetGameObject(), iconPlace);
    AddImage(*icon, "Coin", glm::vec4(1.0f), false);
    gui.m_TargetTransform = icon;

    // The icon is 84 wide and centred on 48, so it ends at 90; the text starts at 100 and ends at
    // 310, inside the holder's 320.
    engine::RectTransform* text = Element(GameScreens::CoinText, holder->GetGameObject(),
                                          At({0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {210.0f, 84.0f}));
    gui.m_CoinTexts.emplace_back(AddText(*text, "0", 56.0f, engine::Text::Alignment::MiddleLeft));

    engine::RectTransform* coin = Element(GameScreens::FlyingCoin, holder->GetGameObject(), iconPlace);
    AddImage(*coin, "Coin", glm::vec4(1.0f), false);
    coin->GetGameObject().SetActive(false);
    gui.m_RectTransform = coin;
}

// The top-left corner: settings outside a run, restart during one.
void BuildCornerButtons(engine::GameObject& canvas, Gui& gui) {
    // Both buttons take this same place, so only one of them should be active at a time; restart
    // starts hidden.
    const Layout corner = At({0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -40.0f}, {110.0f, 110.0f});
    engine::RectTransform* settings = Element(GameScreens::SettingsButton, canvas, corner);
    AddImage(*settings, "SettingsIcon");
    AddButton(*settings, gui, &Gui::OnSettingsPressed);
    gui.SettingsButton = settings;

    engine::RectTransform* restart = Element(GameScreens::RestartButton, canvas, corner);
    AddImage(*restart, "RestartIcon");
    // This listener comes on top of the Gui handler. The manager is looked up at each click, not
    // while building, and a click without one skips the restart.
    AddButton(*restart, gui, &Gui::RestartButtonClick)->OnClick.AddListener([] {
        if (game::GameManager* manager = game::GameManager::Instance()) manager->Restart();
    });
    restart->GetGameObject().SetActive(false);
    gui.RestartButton = restart;
}

// Shown over everything; a tap anywhere on it puts it away.
void BuildBistroPopup(engine::GameObject& canvas, Gui& gui) {
    engine::RectTransform* popup = Element(GameScreens::BistroPopup, canvas, Stretch());
    // No picture and a clear colour: the image is there to take taps across the whole canvas, not
    // to be seen.
    AddImage(*popup, "", kClear);
    engine::GameObject& object = popup->GetGameObject();
    // The listener holds a Ref instead of a bare pointer, so it does nothing if the popup object
    // is gone.
    object.AddComponent<engine::Button>()->OnClick.AddListener(
        [ref = engine::Ref<engine::GameObject>(&object)] {
            if (engine::GameObject* o = ref.Get()) o->SetActive(false);
        });
    engine::RectTransform* box =
        Element("Box", object, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 260.0f}));
    AddImage(*box, "Popup", glm::vec4(1.0f), false);
    AddText(*Element("Message", box->GetGameObject(), Stretch()), "UNLOCK THE TABLES IN ORDER", 56.0f);
    // Stays hidden until something activates it through the pointer stored in Gui.
    object.SetActive(false);
    gui.m_BistroPopup = &object;
}

// An invisible touch area in the bottom-left corner and the display it toggles.
void BuildFrameRate(engine::GameObject& canvas, Gui& gui) {
    engine::RectTransform* button = Element(GameScreens::FpsButton, canvas,
                                            At({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 160.0f}));
    AddImage(*button, "", kClear);
    AddButton(*button, gui, &Gui::FpsButtonPressed);
    // Placed below the corner buttons: they start 40 down and are 110 high, so they end at 150,
    // and this text starts at 170.
    engine::RectTransform* text = Element(GameScreens::FpsText, canvas,
                                          At({0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -170.0f}, {260.0f, 60.0f}));
    gui.m_FpsText = AddText(*text, "", 40.0f, engine::Text::Alignment::MiddleLeft);
    text->GetGameObject().SetActive(false);
}

}  // namespace

// Children are drawn and hit in order: state panels, the corner buttons, then the overlays.
game::GuiManager* BuildGameScreens() {
    // Set inside the build function, which captures it by reference. Instantiate runs that
    // function before it returns, so the pointer is filled in by the return below.
    Gui* gui = nullptr;
    engine::Instantiate(engine::Template(std::string(GameScreens::Canvas), [&gui](engine::GameObject& root) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution(kReferenceResolution);
        canvas->SetMatchWidthOrHeight(0.0f);
        gui = root.AddComponent<Gui>();

        // Has to come first: the level caption below is made a child of gui->MainMenuPanel, which
        // must be set by then.
        MainMenuScreen::Build(root, *gui);
        // The menu's caption; the play panel shows its own in the same place during a run.
        engine::RectTransform* level =
            Element(GameScreens::LevelText, gui->MainMenuPanel->GetGameObject(),
                    At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {520.0f, 96.0f}));
        gui->LevelText = AddText(*level, "", 64.0f);
        LevelPassedScreen::Build(root, *gui);
        GameoverScreen::Build(root, *gui);
        BuildCornerButtons(root, *gui);
        RateusScreen::Build(root, *gui);
        OfflineEarningScreen::Build(root, *gui);
        ShopScreen::Build(root, *gui);
        BuildCoinCounter(root, *gui);
        SettingsScreen::Build(root, *gui);
        BuildBistroPopup(root, *gui);
        BuildFrameRate(root, *gui);
    }));
    // The component belongs to the canvas object; the caller gets a plain pointer and must not
    // delete it.
    return gui;
}

}  // namespace content
