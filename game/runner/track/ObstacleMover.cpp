/*
 * Places an object at one end of its path and starts an endless tween to the other end and back.
 * The axis is checked first, and after Awake the tween does all the work.
 */
#include "game/runner/track/ObstacleMover.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kLegSeconds = 0.4f;
constexpr float kStartDelay = 0.02f;

}  // namespace

int ObstacleMover::AxisIndex(Axis axis) {
    switch (axis) {
        case Axis::X:
            return 0;
        case Axis::Y:
            return 1;
        case Axis::Z:
            return 2;
    }
    // Reached when the stored number matches no enumerator, which a scoped enum with a fixed
    // underlying type can hold.
    return -1;
}

void ObstacleMover::Awake() {
    const int axis = AxisIndex(m_Axis);
    // Must come before position[axis], where -1 would index outside the vector.
    if (axis < 0) {
        engine::Debug::LogError("ObstacleMover '" + GetGameObject().GetName() + "': axis " +
                                std::to_string(static_cast<int32_t>(m_Axis)) +
                                " is not X (0), Y (1) or Z (2); the object stays where it is");
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.GetLocalPosition();
    // Only the chosen coordinate is overwritten; the other two keep their scene values.
    position[axis] = m_MaxX;
    transform.SetLocalPosition(position);

    engine::Tween move = axis == 0   ? engine::Tweens::LocalMoveX(transform, m_MinX, kLegSeconds)
                         : axis == 1 ? engine::Tweens::LocalMoveY(transform, m_MinX, kLegSeconds)
                                     : engine::Tweens::LocalMoveZ(transform, m_MinX, kLegSeconds);
    // A there-and-back cycle takes two legs, 0.8 s, after a single 0.02 s wait.
    move.SetEase(engine::Ease::InQuart).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(kStartDelay);
}

}  // namespace game
