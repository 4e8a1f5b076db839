#pragma once
// Turns its object about its local z axis at a fixed rate, in physics steps; a component of the
// level object, dying with it.
#include "engine/core/Component.h"

namespace game {

class Rotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;

protected:
    void FixedUpdate() override;
};

}  // namespace game
