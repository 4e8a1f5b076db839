/*
 * Chooses the player's view by writing priorities to virtual cameras, and remembers the latest
 * pick in m_CurrentVirtualCamera. Switching by index ranks the whole list it picks from and zeroes
 * the other list, while switching by CameraType raises a single camera with a running counter.
 * Awake publishes the instance and finds the brain, Start applies the zoom setting and the main
 * view, and each loaded level goes back to the runner camera and aims the restaurant camera at its
 * finish line.
 */
#include "game/runner/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/deferred/Timers.h"
#include "engine/text/Format.h"
#include "game/core/EventManager.h"
#include "game/core/Registry.h"
#include "game/endarea/FinishLineBehaviour.h"

namespace game {

engine::Ref<CameraManager> CameraManager::m_Instance;

// m_Instance is private, so the reset reaches it through this struct, which the class names as a
// friend.
struct CameraManagerStatics {
    static void Reset() { CameraManager::m_Instance.Reset(); }
};

namespace {

const engine::StaticReset s_cameraManagerReset{"game.CameraManager", &CameraManagerStatics::Reset};

constexpr int32_t kRunnerCamera = 0;
constexpr int32_t kRestaurantCamera = 5;

bool InRange(const std::vector<engine::Ref<engine::VirtualCamera>>& cameras, int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
    return index >= 0 && static_cast<size_t>(index) < cameras.size();
}

}  // namespace

std::string CameraManager::CameraTypeName(CameraType type) {
    switch (type) {
        case CameraType::MainCam:
            return "MainCam";
        case CameraType::LevelpassCam:
            return "LevelpassCam";
        case CameraType::GameOverCam:
            return "GameOverCam";
    }
    // Reached by a value cast from outside the enumerators: 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

CameraManager* CameraManager::Instance() {
    return m_Instance.Get();
}

void CameraManager::Awake() {
    m_Instance = this;
    // A camera set in the editor wins over the scene's main one. This has to come before the brain
    // lookup, which searches the object of whichever camera was settled on.
    if (!MainCamera) MainCamera = engine::Camera::Main();
    if (engine::Camera* main = MainCamera.Get())
        m_CameraBrain = main->GetGameObject().GetComponent<engine::CameraBrain>();
    if (engine::CameraBrain* brain = m_CameraBrain.Get())
        m_DefaultTime = brain->BlendTime;
    else
        engine::Debug::LogError("CameraManager found no CameraBrain on the main camera");
}

void CameraManager::OnEnable() {
    // The handler captures this manager, so the connection is kept in a member for OnDisable to
    // cut.
    m_LevelLoadedConnection =
        EventManager::LevelLoadedEvent().Connect([this](engine::Ref<Level>) { OnLevelLoad(); });
}

void CameraManager::Start() {
    ZoomIn(Registry::CameraZoomed());
    ChangeCamera(CameraType::MainCam);
}

void CameraManager::OnDisable() {
    m_LevelLoadedConnection.Disconnect();
}

void CameraManager::OnDestroy() {
    // Another manager may have made itself the instance in its own Awake; without this test,
    // destroying the older one would clear the newer.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void CameraManager::OnLevelLoad() {
    ChangeCamera(kRunnerCamera);
    // With no finish line found, the restaurant camera keeps the targets it had.
    if (engine::GameObject* finishLine = FindFinishLine())
        ChangeCameraTargets(kRestaurantCamera, &finishLine->GetTransform());
}

engine::GameObject* CameraManager::FindFinishLine() const {
    // The level being replaced still stands until the end of the frame: skip what is going.
    std::vector<FinishLineBehaviour*> lines;
    engine::World::Get().FindObjectsOfType(lines);
    for (FinishLineBehaviour* line : lines) {
        bool leaving = false;
        // Climbs from the line's own object to the root. A destroy request on any of them rules
        // the line out, so one on the level object is enough.
        for (const engine::GameObject* o = &line->GetGameObject(); o && !leaving; o = o->GetParent())
            leaving = o->IsDestroyRequested();
        if (!leaving) return &line->GetGameObject();
    }
    return nullptr;
}

// Gives the wanted camera total + 1 and the rest falling values by position. With 6 world and 2
// shop cameras total is 8: picking index 3 gives it 9, and the others get 8, 7, 6, 4 and 3. As
// total covers both lists, even the last camera stays at 1 or more, above the 0 that Lower writes.
// An index that matches no live camera leaves current as it was.
void CameraManager::Rank(std::vector<engine::Ref<engine::VirtualCamera>>& ranked, int32_t index,
                         int32_t total, engine::Ref<engine::VirtualCamera>& current) {
    for (size_t i = 0; i < ranked.size(); ++i) {
        engine::VirtualCamera* camera = ranked[i].Get();
        if (!camera) continue;
        if (static_cast<int32_t>(i) == index) {
            camera->Priority = total + 1;
            current = camera;
        } else {
            camera->Priority = total - static_cast<int32_t>(i);
        }
    }
}

void CameraManager::Lower(std::vector<engine::Ref<engine::VirtualCamera>>& cameras) {
    for (const engine::Ref<engine::VirtualCamera>& ref : cameras)
        if (engine::VirtualCamera* camera = ref.Get()) camera->Priority = 0;
}

void CameraManager::ChangeCamera(int32_t index) {
    Rank(VirtualCameras, index, TotalVirtualCamCount(), m_CurrentVirtualCamera);
    Lower(ShopVirtualCameras);
    if (!InRange(VirtualCameras, index) || !VirtualCameras[index])
        engine::Debug::LogError(engine::Format("CameraManager has no virtual camera {0}", index));
}

void CameraManager::ChangeShopCamera(int32_t index) {
    Rank(ShopVirtualCameras, index, TotalVirtualCamCount(), m_CurrentVirtualCamera);
    Lower(VirtualCameras);
    if (!InRange(ShopVirtualCameras, index) || !ShopVirtualCameras[index])
        engine::Debug::LogError(engine::Format("CameraManager has no shop camera {0}", index));
}

void CameraManager::ChangeCameraTargets(int32_t index, engine::Transform* target) {
    engine::VirtualCamera* camera = InRange(VirtualCameras, index) ? VirtualCameras[index].Get() : nullptr;
    if (!camera) {
        engine::Debug::LogError(engine::Format("CameraManager has no virtual camera {0} to aim", index));
        return;
    }
    engine::GameObject* object = target ? &target->GetGameObject() : nullptr;
    camera->SetFollow(object);
    camera->SetLookAt(object);
}

void CameraManager::ZoomIn(bool cameraZoomed) {
    engine::VirtualCamera* camera =
        InRange(VirtualCameras, kRunnerCamera) ? VirtualCameras[kRunnerCamera].Get() : nullptr;
    if (!camera) {
        engine::Debug::LogError("CameraManager has no runner camera to zoom");
        return;
    }
    // Both settings are absolute values, so repeated calls do not add up.
    camera->SetFollowOffset(cameraZoomed ? glm::vec3(0.0f, 1.6f, -3.2f) : glm::vec3(0.0f, 1.6f, -2.9f));
    camera->GetTransform().SetLocalEulerAngles(glm::vec3(cameraZoomed ? 17.0f : 17.176f, 0.0f, 0.0f));
}

int32_t CameraManager::ChangeCamera(CameraType cameraType) {
    const int32_t index = static_cast<int32_t>(cameraType);
    engine::VirtualCamera* camera = InRange(VirtualCameras, index) ? VirtualCameras[index].Get() : nullptr;
    if (!camera) {
        engine::Debug::LogError(engine::Format("Camera not found: {0}", CameraTypeName(cameraType)));
        return -1;
    }
    // The counter only rises, so each switch by type outranks the earlier switches by type: the
    // first gives 1, the second 2. A missing camera returns before this and uses up no number.
    ++m_CurrentCameraPriority;
    camera->Priority = m_CurrentCameraPriority;
    m_CurrentVirtualCamera = camera;
    return 1;
}

int32_t CameraManager::ChangeCamera(CameraType cameraType, const glm::vec3& position,
                                    const glm::quat& rotation) {
    const int32_t result = ChangeCamera(cameraType);
    if (result == 1) {
        // A result of 1 means the call above has just stored this type's camera in
        // m_CurrentVirtualCamera, so it can be used without a test.
        engine::Transform& placed = m_CurrentVirtualCamera->GetTransform();
        placed.SetPosition(position);
        placed.SetRotation(rotation);
    }
    return result;
}

int32_t CameraManager::ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay) {
    const int32_t result = ChangeCamera(cameraType);
    if (result == 1) RevertAfter(revertCamera, delay);
    return result;
}

int32_t CameraManager::ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay,
                                    const glm::vec3& position, const glm::quat& rotation) {
    const int32_t result = ChangeCamera(cameraType, position, rotation);
    if (result == 1) RevertAfter(revertCamera, delay);
    return result;
}

// A delay of zero or less sets no timer, and the new view stays. Both callers come here only after
// a successful switch, so a failed one schedules no return.
void CameraManager::RevertAfter(CameraType revertCamera, float delay) {
    // Bound to this manager, so the timer goes with it.
    if (delay > 0.0f)
        engine::Timers::Once(
            delay, [this, revertCamera] { ChangeCamera(revertCamera); }, this);
}

}  // namespace game
