#include "content/scenes/Scenes.h"

#include <string>

#include "content/levels/LevelSets.h"
#include "content/scenes/Themes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"

namespace content {
namespace {

void BuildIntro() {
    engine::Instantiate(
        engine::Template("Intro", [](engine::GameObject& root) { root.AddComponent<game::Intro>(); }));
}

// Behind and above the runner's start, looking down the track.
engine::Camera* AddMainCamera() {
    engine::Camera* camera = nullptr;
    engine::Instantiate(engine::Template("Main Camera", [&camera](engine::GameObject& root) {
        root.SetTag(engine::Camera::kMainCameraTag);
        root.GetTransform().SetLocalPosition({0.0f, 9.0f, -9.0f});
        root.GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
        camera = root.AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
    }));
    return camera;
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

// The manager's scene values are set before it wakes: its Awake builds the catalogue from them.
void AddGameManager(engine::Light* light) {
    engine::Instantiate(engine::Template("GameManager", [light](engine::GameObject& root) {
        auto* manager = root.AddComponent<game::GameManager>();
        manager->LevelInfo = std::make_shared<game::LevelInfo>();
        manager->LevelInfo->LevelCount = LevelSets::Count(SceneNames::LevelSet);
        manager->ThemeSettings = MakeThemeSettings();
        manager->DirectionalLight = light;
        manager->SetLoopAllLevels(true);
        manager->SetLoopStartLevel(1);
    }));
}

// The camera comes first: the manager takes the main camera when it wakes.
void BuildGame() {
    AddMainCamera();
    engine::Light* light = AddDirectionalLight();
    AddGameManager(light);
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.Register(std::string(SceneNames::Intro), &BuildIntro);
    scenes.Register(std::string(SceneNames::Game), &BuildGame);
}

}  // namespace content
