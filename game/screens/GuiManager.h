#pragma once
// The screen manager of the game scene. One scene component; it is the Instance from its creation
// until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GuiManager : public engine::Component {
public:
    // The live manager, or nullptr when there is none.
    static GuiManager* Instance();

    // The settings panel is on screen; the runner does not move meanwhile.
    bool SettingsPanelActive = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
