/*
 * Keeps a process-wide list of enabled virtual cameras and works out the pose each one asks for.
 * OnEnable appends and OnDisable removes, which gives the list its enabling order. GetDesiredPose
 * settles position, then rotation, then the extension, and each step uses the result of the one
 * before.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/CameraBrain.h"

namespace engine {
namespace {

std::vector<Ref<VirtualCamera>>& Enabled() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}

StaticReset s_virtualCameraReset{"engine.VirtualCamera", [] { Enabled().clear(); }};

}  // namespace

const std::vector<Ref<VirtualCamera>>& VirtualCamera::GetEnabledCameras() {
    return Enabled();
}

void VirtualCamera::OnEnable() {
    Enabled().emplace_back(this);
}

void VirtualCamera::OnDisable() {
    // Entries whose camera is gone are swept out along with this one.
    std::erase_if(Enabled(), [&](const Ref<VirtualCamera>& r) { return !r || r.Get() == this; });
}

void VirtualCamera::SetFieldOfView(float degrees) {
    if (!(degrees == degrees)) {
        Debug::LogError("VirtualCamera field of view is not a number");
        return;
    }
    m_FieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

CameraPose VirtualCamera::GetDesiredPose() const {
    const Transform& own = GetTransform();
    CameraPose pose;
    pose.fieldOfView = m_FieldOfView;
    GameObject* follow = m_Follow.Get();
    pose.position = follow ? follow->GetTransform().GetPosition() + m_FollowOffset : own.GetPosition();
    pose.rotation = own.GetRotation();
    if (GameObject* target = m_LookAt.Get()) {
        // Aiming starts from the followed position, with the follow offset but without the
        // extension.
        const glm::vec3 dir = target->GetTransform().GetPosition() - pose.position;
        const float len = glm::length(dir);
        // A target at the camera's own position gives no direction, and dividing by that length
        // would yield NaN, so the object's rotation stays.
        if (len > 1e-5f) {
            const glm::vec3 forward = dir / len;
            // Looking straight up or down: any up works, keep the pose's own.
            const glm::vec3 up =
                std::fabs(forward.y) > 0.9999f ? pose.rotation * glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            pose.rotation = glm::quatLookAtLH(forward, up);
        }
    }
    // This uses the rotation after aiming: a camera at the origin looking along +X with extension
    // (0, 0, -2) ends at (-2, 0, 0).
    pose.position +=
        m_OffsetSpace == OffsetSpace::Camera ? pose.rotation * m_OffsetExtension : m_OffsetExtension;
    return pose;
}

bool VirtualCamera::IsLive() const {
    const CameraBrain* brain = m_Brain.Get();
    return brain && brain->IsActiveAndEnabled() && brain->GetActiveVirtualCamera() == this;
}

}  // namespace engine
