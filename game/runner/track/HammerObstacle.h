#pragma once
// A hammer beating from side to side about its local z axis; a component of the level object,
// dying with it. Its beat is one sequence bound to its object, rebuilt every cycle.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

class HammerObstacle : public engine::Component {
public:
    // Set on the scene object: the two extreme angles in degrees.
    float m_MinRotation = 0.0f;
    float m_MaxRotation = 0.0f;
    // After a hit the hammer swings back to rest.
    bool m_ReturnToMiddle = false;
    // The running beat cycle; empty once stopped.
    engine::Sequence m_Sequence;

    // Builds and starts one beat cycle (2.0 s); it starts the next one when it completes.
    void Rotate();

protected:
    void Awake() override;
    // Any item stops the beat for good.
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    engine::Tween TurnTo(float degrees);
};

}  // namespace game
