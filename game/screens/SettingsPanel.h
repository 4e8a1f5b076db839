#pragma once
// The settings pop-up; a component on its panel object under the game canvas, living with the scene.
// Issue 7 completes it (switches, entrance tween, privacy link); for now it shows, hides and reports.
#include "engine/core/Component.h"

namespace game {

class SettingsPanel : public engine::Component {
public:
    // At the start of the game. The switches' stored states come with the settings screen.
    virtual void InitPanel();
    void Show();
    void Close();

protected:
    // The screen manager's SettingsPanelActive follows this panel being on screen.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
