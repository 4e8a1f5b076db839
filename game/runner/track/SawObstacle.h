#pragma once
// A saw sliding across the track; a component of the level object, dying with it. Its motion is
// tweens bound to its own object, so they die with it too.
#include "engine/core/Component.h"

namespace game {

class SawObstacle : public engine::Component {
public:
    // Set on the scene object. Phase in [-1, 1]: -1 the left end, 1 the right end.
    float m_StartPosition = 0.0f;
    // Seconds for one sweep from end to end.
    float m_Time = 0.0f;
    // Half the sweep: the saw moves between local x = -m_X and +m_X.
    float m_X = 0.17f;

    // Puts the saw at its starting phase (with the default half sweep) without moving it.
    void SetPosition();

protected:
    void Awake() override;
    // Any item sinks the saw for good.
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    // Places the saw at its starting phase; returns that phase, 0 (left end) to 1 (right end).
    float PlaceAtPhase(float halfSweep);
    void SweepForever();
};

}  // namespace game
