#pragma once
// An axe swinging like a pendulum about the world z axis; a component of the level object, dying
// with it (and its swing tweens with it). It does not react to hits.
#include "engine/core/Component.h"

namespace game {

class AxeObstacle : public engine::Component {
public:
    // Set on the scene object. Swing amplitude in degrees.
    float m_MaxAngle = 0.0f;
    // Phase in [-1, 1] at which the swing starts.
    float m_StartPosition = 0.0f;
    // Kept for the scene files; the swing always takes kSwingTime.
    float m_Time = 1.15f;

    static constexpr float kSwingTime = 1.15f;

    // Turns the axe to its starting phase without moving it.
    void SetRotation();

protected:
    void Awake() override;

private:
    // Turns the axe to its starting phase; returns that phase, 0 (at -m_MaxAngle) to 1.
    float PlaceAtPhase();
    void SetAngle(float degrees);
    void SwingForever();

    float m_StartAngle = 0.0f;
};

}  // namespace game
