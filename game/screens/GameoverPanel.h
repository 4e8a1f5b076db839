#pragma once
// The game-over panel and its pulsing restart hint; a component on its panel object under the game
// canvas, living with the scene. The restart tap itself is bound to the screen manager in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GameoverPanel : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> TapToRestartButton;

    // Entering GameOver: the hint pulses between scale 1 and kPulseScale for as long as it lives.
    virtual void AnimateTapToRestart();
    void UpdatePanel();

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.9f;
};

}  // namespace game
