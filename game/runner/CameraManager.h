#pragma once
// Picks the view the player sees by ranking the scene's virtual cameras. One component in the
// game scene; it is the Instance from its creation until it is destroyed.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraManager : public engine::Component {
public:
    // A type addresses the world camera with the same index.
    enum class CameraType : int32_t { MainCam = 0, LevelpassCam = 1, GameOverCam = 2 };
    // The type's name, or its number when it has none.
    static std::string CameraTypeName(CameraType type);

    static CameraManager* Instance();

    // Set in the editor. Without a MainCamera the scene's main camera is taken at creation.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> MainCamera;
    // Index 0 runner, 1 run to the end, 2 parked, 3 best score, 4 store, 5 restaurant view.
    std::vector<engine::Ref<engine::VirtualCamera>> VirtualCameras;
    std::vector<engine::Ref<engine::VirtualCamera>> ShopVirtualCameras;

    engine::VirtualCamera* CurrentVirtualCamera() const { return m_CurrentVirtualCamera.Get(); }
    engine::CameraBrain* GetCameraBrain() const { return m_CameraBrain.Get(); }
    int32_t TotalVirtualCamCount() const {
        return static_cast<int32_t>(VirtualCameras.size() + ShopVirtualCameras.size());
    }

    // The wanted world camera outranks all others; the shop cameras drop to 0.
    void ChangeCamera(int32_t index);
    // The wanted shop camera outranks all others; the world cameras drop to 0.
    void ChangeShopCamera(int32_t index);
    // A null target clears both targets.
    void ChangeCameraTargets(int32_t index, engine::Transform* target);
    // Runner camera distance and tilt: zoomed sits 0.3 further back and tilts a little less.
    void ZoomIn(bool cameraZoomed);

    // 1 on success, -1 (logged, nothing changes) when the type has no camera.
    int32_t ChangeCamera(CameraType cameraType);
    int32_t ChangeCamera(CameraType cameraType, const glm::vec3& position, const glm::quat& rotation);
    // With a positive delay, switches to revertCamera that many seconds (game time) later.
    int32_t ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay);
    int32_t ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay,
                         const glm::vec3& position, const glm::quat& rotation);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct CameraManagerStatics;
    static engine::Ref<CameraManager> m_Instance;

    void OnLevelLoad();
    engine::GameObject* FindFinishLine() const;
    void RevertAfter(CameraType revertCamera, float delay);
    static void Rank(std::vector<engine::Ref<engine::VirtualCamera>>& ranked, int32_t index, int32_t total,
                     engine::Ref<engine::VirtualCamera>& current);
    static void Lower(std::vector<engine::Ref<engine::VirtualCamera>>& cameras);

    engine::Ref<engine::VirtualCamera> m_CurrentVirtualCamera;
    engine::Ref<engine::CameraBrain> m_CameraBrain;
    float m_DefaultTime = 0.0f;
    int32_t m_CurrentCameraPriority = 0;
    engine::Connection m_LevelLoadedConnection;
};

}  // namespace game
