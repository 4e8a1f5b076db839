#pragma once
// The donut-paper machine on the track; a component of the level object, dying with it. Its head
// is an object of the machine; the paper template it hands out is shared.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace game {

class DonutPaperMachineBehaviour : public engine::Component {
public:
    // Set on the scene object: the machine's head, and a deformable-mesh template of the paper.
    engine::Ref<engine::GameObject> m_Header;
    engine::TemplatePtr m_DonutPaper;
    bool m_FirstInteraction = true;
    // Degrees about the up axis the head turns to when the first donut arrives.
    float m_Angle = -90.0f;

    // The paper for a donut; the first call turns the head, once per machine.
    engine::TemplatePtr GetDonutPaper();

private:
    static constexpr float kTurnSeconds = 0.5f;
};

}  // namespace game
