#include "content/scenes/Scenes.h"

#include <string>
#include <vector>

#include "content/audio/SoundClips.h"
#include "content/levels/LevelSets.h"
#include "content/scenes/GameScreens.h"
#include "content/scenes/Themes.h"
#include "content/shop/ShopStage.h"
#include "content/templates/ObjectTemplates.h"
#include "content/templates/RunnerTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/TutorialManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ShopManager.h"

namespace content {
namespace {

void BuildIntro() {
    engine::Instantiate(
        engine::Template("Intro", [](engine::GameObject& root) { root.AddComponent<game::Intro>(); }));
}

// Behind and above the runner's start, looking down the track, until the brain takes over.
engine::Camera* AddMainCamera() {
    engine::Camera* camera = nullptr;
    engine::Instantiate(engine::Template("Main Camera", [&camera](engine::GameObject& root) {
        root.SetTag(engine::Camera::kMainCameraTag);
        root.GetTransform().SetLocalPosition({0.0f, 9.0f, -9.0f});
        root.GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
        camera = root.AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        root.AddComponent<engine::CameraBrain>()->BlendTime = 0.8f;
    }));
    return camera;
}

// Draws the screen interface over the world.
engine::Camera* AddUICamera() {
    engine::Camera* camera = nullptr;
    engine::Instantiate(engine::Template("UI Camera", [&camera](engine::GameObject& root) {
        camera = root.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetDepth(1);
        camera->SetClearColor({0.0f, 0.0f, 0.0f, 0.0f});
    }));
    return camera;
}

// The scene's one runner; none (logged) when its template was never registered.
game::PlayerBehaviour* AddRunner() {
    const engine::TemplatePtr runner = ObjectTemplates::Find(RunnerTemplates::Runner);
    if (!runner) {
        engine::Debug::LogError("Scene Game: no \"Runner\" template; the scene has no runner");
        return nullptr;
    }
    return engine::Instantiate(*runner)->GetComponent<game::PlayerBehaviour>();
}

// How a virtual camera frames its view. A camera without the runner as target stands at its
// offset until it is given a target, which it then frames from that offset.
struct CameraShot {
    const char* name;
    bool followRunner;
    bool lookAtRunner;
    glm::vec3 offset;
    glm::vec3 rotation;  // used when looking at nothing
};

// In the manager's order: runner (its offset and tilt are the zoom's), run to the end, parked
// at the end, best score (aimed by the end area), store, restaurant view (aimed at the finish
// line on each level load); then the shop's view of its preview stand.
constexpr CameraShot kWorldShots[] = {
    {"VirtualCamera Runner", true, false, {0.0f, 1.6f, -3.2f}, {17.0f, 0.0f, 0.0f}},
    {"VirtualCamera RunToEnd", true, false, {0.0f, 2.4f, -4.2f}, {22.0f, 0.0f, 0.0f}},
    {"VirtualCamera Parked", true, true, {0.0f, 2.2f, -3.6f}, {0.0f, 0.0f, 0.0f}},
    {"VirtualCamera BestScore", false, false, {0.0f, 3.0f, -6.0f}, {15.0f, 0.0f, 0.0f}},
    {"VirtualCamera Store", true, true, {2.6f, 2.4f, -1.6f}, {0.0f, 0.0f, 0.0f}},
    {"VirtualCamera Restaurant", false, false, {0.0f, 6.0f, -8.0f}, {30.0f, 0.0f, 0.0f}},
};
constexpr CameraShot kShopShot{"VirtualCamera Shop", false, false, ShopStage::CameraPosition,
                               ShopStage::CameraAngles};

// Priority 0: the manager ranks them; until then none outranks the runner camera it picks first.
engine::VirtualCamera* AddVirtualCamera(const CameraShot& shot, engine::GameObject* runner) {
    engine::VirtualCamera* camera = nullptr;
    engine::Instantiate(engine::Template(shot.name, [&camera, &shot, runner](engine::GameObject& root) {
        camera = root.AddComponent<engine::VirtualCamera>();
        camera->Priority = 0;
        camera->SetFieldOfView(60.0f);
        root.GetTransform().SetLocalEulerAngles(shot.rotation);
        camera->SetFollowOffset(shot.offset);
        if (shot.followRunner && runner)
            camera->SetFollow(runner);
        else
            root.GetTransform().SetLocalPosition(shot.offset);
        if (shot.lookAtRunner && runner) camera->SetLookAt(runner);
    }));
    return camera;
}

// The runner steers its camera's sideways lag through camera 0's offset extension.
void AddCameraManager(engine::Camera* mainCamera, engine::Camera* uiCamera, game::PlayerBehaviour* runner) {
    engine::GameObject* runnerObject = runner ? &runner->GetGameObject() : nullptr;
    std::vector<engine::VirtualCamera*> world;
    for (const CameraShot& shot : kWorldShots) world.push_back(AddVirtualCamera(shot, runnerObject));
    engine::VirtualCamera* shop = AddVirtualCamera(kShopShot, runnerObject);
    if (runner) runner->m_CameraOffset = world[0];

    engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
        auto* manager = root.AddComponent<game::CameraManager>();
        manager->MainCamera = mainCamera;
        manager->UICamera = uiCamera;
        for (engine::VirtualCamera* camera : world) manager->VirtualCameras.emplace_back(camera);
        manager->ShopVirtualCameras.emplace_back(shop);
    }));
}

template <class Manager>
void AddManager(const char* name) {
    engine::Instantiate(
        engine::Template(name, [](engine::GameObject& root) { root.AddComponent<Manager>(); }));
}

engine::Light* AddDirectionalLight() {
    engine::Light* light = nullptr;
    engine::Instantiate(engine::Template("Directional Light", [&light](engine::GameObject& root) {
        root.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        light = root.AddComponent<engine::Light>();
        light->SetType(engine::Light::Type::Directional);
        light->SetShadows(engine::Light::Shadows::Soft);
    }));
    return light;
}

// The money stack plays softer: it repeats while the tower climbs.
void AddAudioManager() {
    engine::Instantiate(engine::Template("AudioManager", [](engine::GameObject& root) {
        auto* audio = root.AddComponent<game::AudioManager>();
        auto clip = [](std::string_view name, float volume = 1.0f) {
            return game::SoundSource(std::string(name), volume);
        };
        audio->SuccessSound = clip(SoundClips::Success);
        audio->BakeSound = clip(SoundClips::Bake);
        audio->CollectSound = clip(SoundClips::Collect);
        audio->HotdogOpenerSound = clip(SoundClips::HotdogOpener);
        audio->MoneyStackSound = clip(SoundClips::MoneyStack, 0.6f);
        audio->ObstacleSound = clip(SoundClips::Obstacle);
        audio->PizzaSaverSound = clip(SoundClips::PizzaSaver);
        audio->RegularDoughOpenSound = clip(SoundClips::RegularDoughOpen);
        audio->SellSound = clip(SoundClips::Sell);
        audio->ServeSound = clip(SoundClips::Serve);
        audio->SprinklerSound = clip(SoundClips::Sprinkler);
        audio->ThumbsUpSound = clip(SoundClips::ThumbsUp);
        audio->UpgradeSound = clip(SoundClips::Upgrade);
        audio->PaperSound = clip(SoundClips::Paper);
    }));
}

// The manager's scene values are set before it wakes: its Awake builds the catalogue from them.
void AddGameManager(engine::Light* light, game::PlayerBehaviour* runner) {
    engine::Instantiate(engine::Template("GameManager", [light, runner](engine::GameObject& root) {
        auto* manager = root.AddComponent<game::GameManager>();
        manager->PlayerBehaviour = runner;
        manager->LevelInfo = std::make_shared<game::LevelInfo>();
        manager->LevelInfo->LevelCount = LevelSets::Count(SceneNames::LevelSet);
        manager->ThemeSettings = MakeThemeSettings();
        manager->DirectionalLight = light;
        manager->SetLoopAllLevels(true);
        manager->SetLoopStartLevel(1);
    }));
}

// The cameras come first: the managers take the main camera and its brain when they wake; the
// runner comes before the game manager that holds it and the cameras that follow it.
void BuildGame() {
    engine::Camera* mainCamera = AddMainCamera();
    engine::Camera* uiCamera = AddUICamera();
    engine::Light* light = AddDirectionalLight();
    AddAudioManager();
    BuildGameScreens();
    game::PlayerBehaviour* runner = AddRunner();
    AddCameraManager(mainCamera, uiCamera, runner);
    AddGameManager(light, runner);
    ShopStage::Build();
    AddManager<game::TutorialManager>("TutorialManager");
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.Register(std::string(SceneNames::Intro), &BuildIntro);
    scenes.Register(std::string(SceneNames::Game), &BuildGame);
}

}  // namespace content
