#pragma once
// Releases the scene's confetti effects one after another. One component in the game scene; it is
// the Instance from its creation until it is destroyed. The effects are scene objects it only shows
// and hides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/deferred/Routine.h"

namespace game {

class ConfettiManager : public engine::Component {
public:
    static constexpr float kFirstDelay = 0.2f;
    static constexpr float kInterval = 0.5f;

    static ConfettiManager* Instance();

    // Set in the editor, in release order.
    std::vector<engine::Ref<engine::GameObject>> Confettis;

    // Stops a running release and hides every effect.
    void ResetConfettis();
    // After 0.2 s shows the effects in order, 0.5 s apart, each with a heavy haptic.
    void StartConfetti();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend struct ConfettiManagerStatics;

    engine::Routine ReleaseConfettis();

    static engine::Ref<ConfettiManager> m_Instance;
};

}  // namespace game
