/*
 * Builds the settings pop-up: a dimmed backdrop, a box with two switches and a privacy link, and a
 * close button. A helper makes each switch row and returns the image and label that show its
 * state, which Build stores on the panel component. Switch and privacy clicks go to that panel,
 * while the close click goes to the GuiManager.
 */
#include "content/scenes/screens/SettingsScreen.h"

#include <string>

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/screens/GuiManager.h"
#include "game/screens/SettingsPanel.h"

namespace content {
namespace {

using namespace ui;
using Gui = game::GuiManager;
using SettingsPanelType = game::SettingsPanel;

// The two parts of a switch that change with its state. The pointers are borrowed; the objects
// belong to the UI tree.
struct Switch {
    engine::Image* image;
    engine::Text* label;
};

// A caption on the left of the row and the switch on its right, its state written on it.
Switch AddSwitchRow(engine::GameObject& container, std::string_view name, const char* caption, float y,
                    SettingsPanelType& panel, void (SettingsPanelType::*onClick)()) {
    // The caption is pinned by its left edge and runs from -330 to 30. The switch spans 80 to 320,
    // which leaves 50 between them.
    AddText(*Element(std::string(name) + "Caption", container,
                     At({0.5f, 0.5f}, {0.0f, 0.5f}, {-330.0f, y}, {360.0f, 110.0f})),
            caption, 60.0f, engine::Text::Alignment::MiddleLeft);
    engine::RectTransform* button =
        Element(name, container, At({0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, y}, {240.0f, 110.0f}));
    // Sprite and label both start as off, so the row is consistent before the panel first updates
    // it.
    engine::Image* image = AddImage(*button, std::string(SettingsScreen::OffSprite));
    AddButton(*button, panel, onClick);
    engine::Text* label = AddText(*Element("Label", button->GetGameObject(), Stretch()), "OFF", 52.0f);
    return {image, label};
}

}  // namespace

void SettingsScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<SettingsPanelType>(GameScreens::SettingsPanel, canvas);
    gui.SettingsPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    // The panel gets its own copies of the sprite names, the same names the rows are built with.
    owner->OnSprite = std::string(OnSprite);
    owner->OffSprite = std::string(OffSprite);
    // The dimmed backdrop takes every touch meant for what lies below.
    AddImage(*panel->GetComponent<engine::RectTransform>(), "", kDim);
    engine::RectTransform* container =
        Element(SettingsContainer, *panel, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 900.0f}));
    AddImage(*container, "Panel");
    // The panel needs the box's transform apart from its own, so that the box can scale while the
    // backdrop keeps covering the screen.
    owner->SettingsContainer = container;
    engine::GameObject& inside = container->GetGameObject();
    AddText(*Element("Title", inside, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 110.0f})),
            "SETTINGS", 72.0f);

    // Rows are 110 high and stand at 160 and -20, so 70 stays free between them. A further row at
    // the same step of 180 would go to -200.
    const Switch sound =
        AddSwitchRow(inside, SoundButton, "SOUND", 160.0f, *owner, &SettingsPanelType::OnSoundClicked);
    owner->SoundButton = sound.image;
    owner->SoundText = sound.label;
    const Switch vibration = AddSwitchRow(inside, VibrationButton, "VIBRATION", -20.0f, *owner,
                                          &SettingsPanelType::OnVibrationClicked);
    owner->VibrationButton = vibration.image;
    owner->VibrationText = vibration.label;

    engine::RectTransform* privacy =
        Element(PrivacyButton, inside, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 70.0f}, {560.0f, 110.0f}));
    // An invisible image gives the plain text link a full-size tap area.
    AddImage(*privacy, "", kClear);
    AddButton(*privacy, *owner, &SettingsPanelType::PrivacyUrl);
    AddText(*Element("Label", privacy->GetGameObject(), Stretch()), "PRIVACY POLICY", 48.0f);

    // On the pop-up's top-right corner but outside the box, so it can be tapped while the box
    // is still scaling in.
    engine::RectTransform* close =
        Element(GameScreens::SettingsCloseButton, *panel,
                At({0.5f, 0.5f}, {0.5f, 0.5f}, {370.0f, 420.0f}, {110.0f, 110.0f}));
    // The box reaches 400 to the right and 450 up from the centre. The icon is centred at 370, 420
    // and is 110 wide, so it extends to 425 and 475 and overhangs the corner by 25 both ways.
    AddImage(*close, "CloseIcon");
    AddButton(*close, gui, &Gui::OnSettingsCloseClicked);
}

}  // namespace content
