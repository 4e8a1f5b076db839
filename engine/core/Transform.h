#pragma once
// Position, rotation and scale of one game object, relative to its parent. Lives inside its
// GameObject; the hierarchy itself (who owns whom) is the GameObject's. World values are cached
// and recomputed on demand after this transform, an ancestor or the chain of parents changed.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class GameObject;
class TriggerWorld;

// Euler angles in degrees, applied z, then x, then y (the runner's "yaw, pitch, roll").
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);  // each angle in [0, 360)

class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}

    GameObject& GetGameObject() const { return m_Owner; }
    Transform* GetParent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t GetChildCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& ancestor) const;    // true for itself too

    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const glm::vec3& p) {
        m_LocalPosition = p;
        MovedLocally();
    }
    void SetLocalRotation(const glm::quat& r) {
        m_LocalRotation = glm::normalize(r);
        m_LocalTurned = !IsIdentity(m_LocalRotation);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_LocalScale = s;
        m_LocalScaled = s != glm::vec3(1.0f);
        Touch();
    }
    glm::vec3 GetLocalEulerAngles() const { return QuatToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    glm::vec3 GetPosition() const {
        RefreshPose();
        return m_WorldPosition;
    }
    void SetPosition(const glm::vec3& world);
    // The same, its usual case inline: for loops placing many transforms a frame; include
    // engine/core/TransformInline.h to call it.
    inline void SetPositionInline(const glm::vec3& world);
    glm::quat GetRotation() const {
        RefreshPose();
        return m_WorldRotation;
    }
    void SetRotation(const glm::quat& world);
    glm::vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    glm::vec3 GetLossyScale() const {
        RefreshPose();
        return m_LossyScale;
    }

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

    // Grows whenever this transform or any ancestor changed (or the chain of parents did):
    // the largest change stamp on the way to the root. Lets caches skip unchanged objects.
    uint64_t GetWorldChangeStamp() const {
        RefreshPose();
        return m_WorldStamp;
    }
    // Marks this transform changed; the engine calls it on re-parenting too.
    void Touch();

private:
    friend class TriggerWorld;

    // A node whose matrix is stale has every descendant wholly stale, so marking stops there.
    enum : uint8_t { kPoseStale = 1, kMatrixStale = 2, kInverseStale = 4, kAllStale = 7 };
    void MarkStale();
    inline void QueueVolumes();
    void MarkChildrenStale();
    // World position, rotation, lossy scale and change stamp.
    void RefreshPose() const {
        if ((m_Stale & kPoseStale) != 0) ComputePose();
    }
    void ComputePose() const;
    void SetPositionInFull(const glm::vec3& world);
    // Touch after a change of the local position alone; keeps a fresh pose fresh.
    void MovedLocally();
    static bool IsIdentity(const glm::quat& q) {
        return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
    }
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;

    // Process-wide and only ever increasing, so stamps from different transforms compare.
    static uint64_t s_ChangeCounter;

    GameObject& m_Owner;
    uint64_t m_ChangeStamp = 0;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    // Kept with the local values, so a pose needs no comparisons to take its shortcuts.
    bool m_LocalTurned = false;
    bool m_LocalScaled = false;

    mutable uint8_t m_Stale = kAllStale;
    // Set when a child works out any of its values; while clear every child is wholly stale
    // (it has not been read since this was last marked), so marking need not visit them.
    mutable bool m_FreshBelow = false;
    // The trigger volumes placed by this transform (a chain through the trigger world's slots):
    // the trigger world hears once when the transform goes stale, and places them again.
    bool m_VolumesQueued = false;
    uint32_t m_FirstVolume = UINT32_MAX;
    mutable uint64_t m_WorldStamp = 0;
    // With the pose: the world matrix is a pure translation (no turn, scale 1, up to the root).
    mutable bool m_MovesOnly = false;
    mutable bool m_WorldTurned = false;  // the world rotation is not exactly the identity
    mutable glm::vec3 m_WorldPosition{0.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_LossyScale{1.0f};
    mutable glm::mat4 m_WorldMatrix{1.0f};
    mutable glm::mat4 m_InverseWorldMatrix{1.0f};
};

}  // namespace engine
