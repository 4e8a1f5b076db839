#pragma once
// A camera placement the real camera can take: a priority, optional follow and look-at targets,
// offsets and a field of view. Owned by its GameObject; the CameraBrain on the real camera picks
// the live one among those enabled (kept in a list in enabling order, so ties go to the latest).
//
// Desired pose: position = follow target position + follow offset (world axes) when following,
// else this object's position; rotation looks at the look-at target when set, else this object's
// rotation. The offset extension is then added, along the pose's own axes by default (so (0, 0,
// -2) backs the camera off along its view), without re-aiming. No damping: targets are tracked
// exactly each frame.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraPose.h"

namespace engine {

class CameraBrain;

class VirtualCamera : public Component {
public:
    enum class OffsetSpace { Camera, World };

    int Priority = 10;

    GameObject* GetFollow() const { return m_Follow.Get(); }
    void SetFollow(GameObject* target) { m_Follow = target; }
    GameObject* GetLookAt() const { return m_LookAt.Get(); }
    void SetLookAt(GameObject* target) { m_LookAt = target; }
    const glm::vec3& GetFollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(const glm::vec3& offset) { m_FollowOffset = offset; }
    const glm::vec3& GetOffsetExtension() const { return m_OffsetExtension; }
    void SetOffsetExtension(const glm::vec3& offset) { m_OffsetExtension = offset; }
    OffsetSpace GetOffsetExtensionSpace() const { return m_OffsetSpace; }
    void SetOffsetExtensionSpace(OffsetSpace space) { m_OffsetSpace = space; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);  // clamped to 1..179

    CameraPose GetDesiredPose() const;
    // True while an enabled brain has this as its active camera (also while blending into it).
    bool IsLive() const;

    // Enabled virtual cameras, oldest enable first. Destroyed entries are skipped by readers.
    static const std::vector<Ref<VirtualCamera>>& GetEnabledCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;

    Ref<GameObject> m_Follow;
    Ref<GameObject> m_LookAt;
    Ref<CameraBrain> m_Brain;  // the brain that last made this live
    glm::vec3 m_FollowOffset{0.0f};
    glm::vec3 m_OffsetExtension{0.0f};
    OffsetSpace m_OffsetSpace = OffsetSpace::Camera;
    float m_FieldOfView = 60.0f;
};

}  // namespace engine
