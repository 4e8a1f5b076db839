#pragma once
// Drives the real camera from the virtual cameras. Lives on the Camera's object, which it moves.
// Each LateUpdate it takes the enabled virtual camera with the highest Priority (ties: the one
// enabled last) and, when that changes, blends from the pose the camera had to the new camera's
// live pose over BlendTime seconds of game time with an ease-in-out curve (0 = cut). The very
// first camera is cut to. A switch during a blend starts a fresh blend from the current pose.
// With no virtual camera enabled, the camera stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraPose.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraBrain : public Component {
public:
    float BlendTime = 1.0f;  // seconds; 0 or less cuts

    VirtualCamera* GetActiveVirtualCamera() const { return m_Active.Get(); }
    bool IsBlending() const { return m_Blending; }
    float GetBlendProgress() const;  // 0..1 before easing; 1 when not blending
    const CameraPose& GetCurrentPose() const { return m_Pose; }

    // Picks, blends and writes the transform. LateUpdate calls it with Time::DeltaTime().
    void UpdateCamera(float deltaTime);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    VirtualCamera* PickCamera() const;
    void Apply();

    Ref<VirtualCamera> m_Active;
    Ref<VirtualCamera> m_From;  // the outgoing camera while it is still around
    CameraPose m_FromPose;      // its latest pose, frozen once it is gone
    CameraPose m_Pose;
    float m_BlendElapsed = 0.0f;
    float m_BlendDuration = 0.0f;
    bool m_Blending = false;
    bool m_HasPose = false;
};

}  // namespace engine
