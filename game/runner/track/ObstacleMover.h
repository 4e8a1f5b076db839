#pragma once
// Moves its object back and forth on one local axis; a component of the level object, dying with
// it (and its tween with it).
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ObstacleMover : public engine::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    // Set on the scene object: the two local coordinates on m_Axis the object moves between.
    float m_MinX = 0.0f;
    float m_MaxX = 0.0f;
    Axis m_Axis = Axis::X;

    // The coordinate index of `axis`, or -1 outside the enumeration.
    static int AxisIndex(Axis axis);

protected:
    // A bad axis is reported and the object stays where it is.
    void Awake() override;
};

}  // namespace game
