#pragma once
// Tween shortcuts for virtual cameras. Stateless; each tween is owned by the engine's tween
// manager and bound to its camera, so it dies with the camera.
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"

namespace game {

class VirtualCameraExtensions {
public:
    // The lens field of view from its current value (read when the tween starts) to endValue.
    static engine::Tween DOFieldOfView(engine::VirtualCamera& virtualCam, float endValue, float duration);
};

}  // namespace game
