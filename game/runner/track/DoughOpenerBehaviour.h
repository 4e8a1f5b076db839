#pragma once
// The dough press on the track; a component of the level object, dying with it (its stamping
// tween dies with its object). Items open themselves on its "DoughOpener" volume.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class DoughOpenerBehaviour : public engine::Component {
public:
    // Set on the scene object: the press's lowest and highest local y.
    float m_MinY = 0.0f;
    float m_MaxY = 0.0f;

    // Puts `transform` at `maxY` and moves it down to `minY` and back every 0.2 s, for ever; the
    // flag and fruit machines stamp the same way.
    static void StartStamping(engine::Transform& transform, float minY, float maxY);

protected:
    // Starts stamping between the two heights, for ever.
    void Awake() override;

private:
    static constexpr float kStrokeSeconds = 0.1f;
};

}  // namespace game
