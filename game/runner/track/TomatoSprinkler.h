#pragma once
// The tomato-sauce machine on the track; a component of the level object, dying with it. It only
// supplies the sauce template: each pizza applies the layer to itself.
#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace game {

class TomatoSprinkler : public engine::Component {
public:
    // Set on the scene object: a deformable-mesh template of the sauce layer.
    engine::TemplatePtr m_TomatoPrefab;
    bool m_IsMobile = false;

    const engine::TemplatePtr& TomatoPrefab() const { return m_TomatoPrefab; }

protected:
    // A mobile sprinkler sways like the other sauce machines.
    void Start() override;
};

}  // namespace game
