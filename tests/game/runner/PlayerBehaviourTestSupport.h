#pragma once
// A headless "Game" scene around the real runner: a GameManager with level templates made in
// code, the runner with its caption, skins and camera, touches and trigger volumes fed through
// real frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"

namespace runner_testing {

class RunnerTest : public game_testing::GameManagerTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr glm::vec2 kFingerStart{540.0f, 900.0f};

    struct RunnerParts {
        game::PlayerBehaviour* player = nullptr;
        engine::GameObject* object = nullptr;
        engine::Animator* animator = nullptr;
        engine::GameObject* handParent = nullptr;
        engine::GameObject* shovelParent = nullptr;
        engine::GameObject* shovel = nullptr;
        engine::GameObject* captionHolder = nullptr;
        engine::RectTransform* canvas = nullptr;
        engine::Text* coinText = nullptr;
        engine::VirtualCamera* camera = nullptr;
    };

    // The runner as the scene holds it; `setup` sets editor fields before its creation hooks.
    RunnerParts& MakeRunner(std::function<void(game::PlayerBehaviour&)> setup = {}) {
        auto* cameraObject = engine::GameObject::Create("RunnerCamera");
        runner.camera = cameraObject->AddComponent<engine::VirtualCamera>();
        engine::Instantiate(engine::Template("Runner", [&](engine::GameObject& root) {
            runner.object = &root;
            root.SetTag("Player");
            engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(1.0f));
            runner.animator = engine::GameObject::Create("Model", &root)->AddComponent<engine::Animator>();
            runner.handParent = engine::GameObject::Create("HandParent", &root);
            engine::GameObject::Create("DefaultHand", runner.handParent);
            runner.shovelParent = engine::GameObject::Create("ShovelParent", &root);
            runner.shovel = engine::GameObject::Create("DefaultShovel", runner.shovelParent);
            runner.captionHolder = engine::GameObject::Create("CaptionHolder", &root);
            auto* canvasObject = engine::GameObject::Create("Canvas", runner.captionHolder);
            runner.canvas = canvasObject->AddComponent<engine::RectTransform>();
            runner.coinText =
                engine::GameObject::Create("CoinText", canvasObject)->AddComponent<engine::Text>();

            auto* player = root.AddComponent<game::PlayerBehaviour>();
            runner.player = player;
            player->m_CameraOffset = runner.camera;
            player->m_CoinText = runner.coinText;
            player->m_Shovel = runner.shovel;
            player->m_HandParent = runner.handParent;
            player->m_ShovelParent = runner.shovelParent;
            player->m_CanvasTransform = runner.canvas;
            player->m_CanvasStartPosition = glm::vec3(0.0f, 2.0f, 0.5f);
            player->m_CanvasStartAngle = 30.0f;
            for (int type = 0; type < 4; ++type) player->m_FoodPrefabs.push_back(RawItem(2));
            if (setup) setup(*player);
        }));
        return runner;
    }

    // Levels of `type`, the manager and the runner; after one frame the first level is loaded.
    RunnerParts& LoadScene(int type = 0, std::function<void(game::PlayerBehaviour&)> setup = {}) {
        RegisterLevels(3, "FoodLevels", type);
        manager = MakeManager(3);
        MakeRunner(std::move(setup));
        Frames(1);
        return runner;
    }

    // MainMenu -> Playing.
    void Play() {
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
        manager->ProgressGame();
    }

    // The first touch of the level, at `position`, seen in the next frame.
    void TouchDown(glm::vec2 position = kFingerStart) {
        engine::Input::PressTouch(0, position);
        Frames(1);
        finger = position;
    }
    // The finger moves by `delta` pixels, seen in the next frame.
    void Drag(glm::vec2 delta) {
        finger += delta;
        engine::Input::MoveTouch(0, finger);
        Frames(1);
    }
    void TouchUp() {
        engine::Input::ReleaseTouch(0);
        Frames(1);
    }

    // A raw item template: a plain food item of `price` with the "Pizza" tag.
    static engine::TemplatePtr RawItem(int32_t price, float size = 0.5f) {
        return std::make_shared<engine::Template>("RawItem", [price, size](engine::GameObject& root) {
            root.SetTag("Pizza");
            engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(size));
            root.AddComponent<game::FoodBehaviour>()->m_Price = price;
        });
    }

    // Pizza models of every tier and bake state, each adding `tier` to the price.
    static std::shared_ptr<game::PizzaSettings> PizzaSettings() {
        auto settings = std::make_shared<game::PizzaSettings>();
        const auto model = std::make_shared<engine::Template>("PizzaModel", [](engine::GameObject& root) {
            auto* mesh = root.AddComponent<engine::SkinnedMesh>();
            mesh->SetBlendShapeNames({"ThickRim", "ThinRim", "Opened"});
            mesh->SetSharedMaterial(engine::Material::Create("Dough"));
        });
        for (int32_t tier = 0; tier < 4; ++tier) {
            const game::PizzaSettings::Pizza record{game::FoodBehaviour::FoodTier(tier), model, tier, 0};
            settings->UncookedPizzas.push_back(record);
            settings->CookedPizzas.push_back(record);
            settings->BurntPizzas.push_back(record);
        }
        return settings;
    }

    // A raw pizza of base `price` and footprint `offset`; `opened` pizzas start opened and crusted.
    static engine::TemplatePtr PizzaItem(int32_t price, float offset = 1.0f, bool opened = false) {
        const auto settings = PizzaSettings();
        return std::make_shared<engine::Template>("Pizza", [=](engine::GameObject& root) {
            root.SetTag("Pizza");
            engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(0.3f));
            auto* pizza = root.AddComponent<game::PizzaBehaviour>();
            pizza->m_PizzaSettings = settings;
            pizza->m_Price = price;
            pizza->m_Offset = offset;
            pizza->m_IsOpened = opened;
        });
    }

    // An uncollected pizza lying on the track under the current level.
    game::PizzaBehaviour* PlacePizza(glm::vec3 position, int32_t price, bool opened = false) {
        engine::GameObject* item = engine::Instantiate(*PizzaItem(price, 1.0f, opened), LevelObject());
        item->GetTransform().SetPosition(position);
        return item->GetComponent<game::PizzaBehaviour>();
    }

    // An uncollected item lying on the track under the current level.
    game::FoodBehaviour* PlaceItem(glm::vec3 position, int32_t price) {
        engine::GameObject* item = engine::Instantiate(*RawItem(price), LevelObject());
        item->GetTransform().SetPosition(position);
        return item->GetComponent<game::FoodBehaviour>();
    }

    // A thin volume across the track at `z` with `tag`.
    static engine::GameObject* PlaceVolume(const std::string& tag, float z,
                                           glm::vec3 size = {8.0f, 2.0f, 0.2f}, float x = 0.0f) {
        auto* object = engine::GameObject::Create(tag + "Volume");
        object->SetTag(tag);
        object->GetTransform().SetPosition(glm::vec3(x, 0.0f, z));
        engine::TriggerVolume::AddBox(*object, glm::vec3(0.0f), size);
        return object;
    }

    engine::GameObject* LevelObject() const {
        game::Level* level = manager->CurrentLevel.Get();
        return level ? &level->GetGameObject() : nullptr;
    }

    glm::vec3 RunnerPosition() const { return runner.object->GetTransform().GetPosition(); }

    // Steps frames until `done` holds (at most `limit` frames); the number stepped, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    game::GameManager* manager = nullptr;
    RunnerParts runner;
    glm::vec2 finger = kFingerStart;
};

}  // namespace runner_testing
