/*
 * Builds a tween that reads and writes a camera's lens angle through two lambdas; the camera is
 * also its target, which ties the raw pointer to the camera's life.
 */
#include "game/runner/VirtualCameraExtensions.h"

#include "engine/tween/Tweens.h"

namespace game {

engine::Tween VirtualCameraExtensions::DOFieldOfView(engine::VirtualCamera& virtualCam, float endValue,
                                                     float duration) {
    engine::VirtualCamera* camera = &virtualCam;
    return engine::Tweens::To([camera] { return camera->GetFieldOfView(); },
                              [camera](float value) { camera->SetFieldOfView(value); }, endValue, duration,
                              camera);
}

}  // namespace game
