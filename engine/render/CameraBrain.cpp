#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

CameraPose PoseOf(const Transform& t, const Camera* camera) {
    CameraPose pose;
    pose.position = t.GetPosition();
    pose.rotation = t.GetRotation();
    if (camera) pose.fieldOfView = camera->GetFieldOfView();
    return pose;
}

}  // namespace

void CameraBrain::Start() {
    if (!GetGameObject().GetComponent<Camera>())
        Debug::LogError("CameraBrain on '" + GetGameObject().GetName() + "' has no Camera to drive");
}

void CameraBrain::LateUpdate() {
    UpdateCamera(Time::DeltaTime());
}

float CameraBrain::GetBlendProgress() const {
    if (!m_Blending || m_BlendDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, m_BlendElapsed / m_BlendDuration);
}

VirtualCamera* CameraBrain::PickCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : VirtualCamera::GetEnabledCameras()) {
        VirtualCamera* v = ref.Get();
        if (!v || !v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority >= best->Priority) best = v;  // later enables win ties
    }
    return best;
}

void CameraBrain::UpdateCamera(float deltaTime) {
    VirtualCamera* next = PickCamera();
    VirtualCamera* current = m_Active.Get();

    if (next != current) {
        Camera* camera = GetGameObject().GetComponent<Camera>();
        if (next && m_HasPose && BlendTime > 0.0f) {
            if (current && !m_Blending) {
                m_From = current;
                m_FromPose = current->GetDesiredPose();
            } else {
                // Mid-blend, or the old camera is gone: start from where the camera is now.
                m_From.Reset();
                m_FromPose = PoseOf(GetTransform(), camera);
            }
            m_Blending = true;
            m_BlendElapsed = 0.0f;
            m_BlendDuration = BlendTime;
        } else {
            m_Blending = false;  // the first camera, or blending switched off: cut
            m_From.Reset();
        }
        m_Active = next;
        if (next) next->m_Brain = this;
    }

    if (!next) {
        m_Blending = false;
        m_From.Reset();
        return;
    }

    const CameraPose target = next->GetDesiredPose();
    if (m_Blending) {
        if (VirtualCamera* from = m_From.Get(); from && from->IsActiveAndEnabled()) {
            m_FromPose = from->GetDesiredPose();
        } else {
            m_From.Reset();  // keep its last pose
        }
        m_BlendElapsed += std::max(0.0f, deltaTime);
        // Frame times summed in float fall a hair short of the duration: count that as done.
        const float t = m_BlendElapsed >= m_BlendDuration - 1e-4f ? 1.0f : m_BlendElapsed / m_BlendDuration;
        m_Pose = CameraPose::Lerp(m_FromPose, target, EaseInOut(t));
        if (t >= 1.0f) {
            m_Blending = false;
            m_From.Reset();
        }
    } else {
        m_Pose = target;
    }
    m_HasPose = true;
    Apply();
}

void CameraBrain::Apply() {
    Transform& t = GetTransform();
    t.SetPosition(m_Pose.position);
    // A root takes the normalised rotation as its own: when that is already its rotation to the
    // bit, writing it would change nothing the position did not already mark.
    const glm::quat own = glm::normalize(m_Pose.rotation);
    if (t.GetParent() || std::memcmp(&own, &t.GetLocalRotation(), sizeof own) != 0)
        t.SetRotation(m_Pose.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) camera->SetFieldOfView(m_Pose.fieldOfView);
}

}  // namespace engine
