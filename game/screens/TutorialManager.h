#pragma once
// Tells whether the level being played teaches the controls. A component on its own scene object,
// made on first use or placed in the scene; it survives scene changes, and a later one destroys itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TutorialManager : public engine::Component {
public:
    // Creates an object named "TutorialManager" with this component when there is none; never null.
    static TutorialManager* Instance();

    // Levels below kFirstPlainLevel and level kExtraTutorialLevel.
    bool IsTutorialActive() const;

    static constexpr int kFirstPlainLevel = 3;
    static constexpr int kExtraTutorialLevel = 6;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct TutorialManagerStatics;

    static engine::Ref<TutorialManager> m_Instance;
};

}  // namespace game
