#pragma once
// The runner at the end of a level: the headless "Game" scene of the runner tests plus the camera
// rig, the screen manager with its two buttons, a floating money text template shaped like the
// content's (the text two levels below the popup's root), and finish pieces built in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/endarea/PlatformEnd.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/food/PizzaBoxBehaviour.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/SellerDoor.h"
#include "game/screens/GuiManager.h"

namespace runner_testing {

class RunnerEndTest : public RunnerTest {
protected:
    static constexpr glm::vec4 kGreen{0.2f, 0.9f, 0.3f, 0.9f};
    static constexpr glm::vec4 kRed{0.9f, 0.2f, 0.2f, 0.8f};
    // The popup template's own placement: its offset from the item and its turn.
    static constexpr glm::vec3 kPopupOffset{0.0f, 0.8f, 0.0f};
    static constexpr float kPopupTilt = 20.0f;
    static constexpr glm::vec3 kCanvasStore{0.0f, 2.6f, 1.2f};
    static constexpr float kCanvasStoreAngle = 5.0f;

    // A floating money text: root placed and turned, a canvas under it, the text under that.
    static engine::TemplatePtr CoinPopup() {
        return std::make_shared<engine::Template>("CoinPopup", [](engine::GameObject& root) {
            root.GetTransform().SetLocalPosition(kPopupOffset);
            root.GetTransform().SetLocalEulerAngles({kPopupTilt, 0.0f, 0.0f});
            engine::GameObject* canvas = engine::GameObject::Create("Canvas", &root);
            canvas->AddComponent<engine::RectTransform>();
            engine::GameObject* text = engine::GameObject::Create("Text", canvas);
            text->AddComponent<engine::RectTransform>();
            text->AddComponent<engine::Text>()->SetText("+1");
        });
    }

    // Cameras, screen manager, levels of `type` (restaurant as asked), the runner with its end
    // fields; after one frame the first level is loaded.
    void LoadEndScene(bool restaurant, int type = 0) {
        MakeCameras();
        MakeGui();
        RegisterLevels(3, "FoodLevels", type);
        manager = MakeManager(3, [restaurant](game::GameManager& m) { m.UseRestaurant = restaurant; });
        MakeRunner([this](game::PlayerBehaviour& p) {
            // The text sits on a panel of its own, so its pulse never stops the canvas' moves.
            captionPanel = engine::GameObject::Create("CaptionPanel", &runner.canvas->GetGameObject());
            runner.coinText->GetGameObject().SetParent(captionPanel, false);
            p.m_CoinTextPrefab = CoinPopup();
            p.m_Green = kGreen;
            p.m_Red = kRed;
            p.m_CanvasEndPosition = kCanvasStore;
            p.m_CanvasEndAngle = kCanvasStoreAngle;
        });
        Frames(1);
    }

    void MakeCameras() {
        auto* main = engine::GameObject::Create("Main Camera");
        main->SetTag(engine::Camera::kMainCameraTag);
        main->GetTransform().SetPosition({0.0f, 3.0f, -6.0f});
        main->AddComponent<engine::Camera>();
        main->AddComponent<engine::CameraBrain>()->BlendTime = 0.0f;
        for (int i = 0; i < 6; ++i)
            worldCameras.push_back(engine::GameObject::Create("VCam " + std::to_string(i))
                                       ->AddComponent<engine::VirtualCamera>());
        engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
            cameras = root.AddComponent<game::CameraManager>();
            for (auto* camera : worldCameras) cameras->VirtualCameras.emplace_back(camera);
            cameras->ShopVirtualCameras.emplace_back(
                engine::GameObject::Create("ShopCam")->AddComponent<engine::VirtualCamera>());
        }));
    }

    void MakeGui() {
        auto* canvas = engine::GameObject::Create("Canvas");
        gui = canvas->AddComponent<game::GuiManager>();
        settingsButton = engine::GameObject::Create("SettingsButton", canvas);
        restartButton = engine::GameObject::Create("RestartButton", canvas);
        gui->SettingsButton = settingsButton->AddComponent<engine::RectTransform>();
        gui->RestartButton = restartButton->AddComponent<engine::RectTransform>();
    }

    // The index of the world camera shown, or -1.
    int CurrentCamera() const {
        for (size_t i = 0; i < worldCameras.size(); ++i)
            if (cameras->CurrentVirtualCamera() == worldCameras[i]) return int(i);
        return -1;
    }

    // MainMenu -> Playing, and the first touch: the runner runs.
    void Run() {
        Play();
        TouchDown();
    }

    // A gate across the track at `z`, under the level.
    template <class DoorKind>
    DoorKind* PlaceDoor(float z) {
        engine::GameObject* volume = PlaceVolume("Door", z, {8.0f, 2.0f, 0.2f});
        volume->SetParent(LevelObject(), true);
        return volume->AddComponent<DoorKind>();
    }

    // The finish line at `z` with the given customers, under the level.
    game::FinishLineBehaviour* PlaceFinishLine(float z, const game::CustomerRefs& customers = {}) {
        game::FinishLineBehaviour* line = nullptr;
        engine::Instantiate(
            engine::Template("FinishLine",
                             [&](engine::GameObject& root) {
                                 root.SetTag("Finish");
                                 root.GetTransform().SetPosition({0.0f, 0.0f, z});
                                 engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), {8.0f, 2.0f, 0.2f});
                                 line = root.AddComponent<game::FinishLineBehaviour>();
                                 line->m_Customers = customers;
                             }),
            LevelObject());
        return line;
    }

    // The end platform at `z` with `count` boxes one unit apart further on, under the level.
    game::PlatformEnd* PlaceEndPlatform(float z, int count) {
        game::PlatformEnd* platform = nullptr;
        engine::Instantiate(
            engine::Template(
                "EndPlatform",
                [&](engine::GameObject& root) {
                    engine::GameObject* body = engine::GameObject::Create("Platform", &root);
                    body->SetTag("EndPlatform");
                    body->GetTransform().SetPosition({0.0f, 0.0f, z});
                    engine::TriggerVolume::AddBox(*body, glm::vec3(0.0f), {8.0f, 2.0f, 0.2f});
                    platform = body->AddComponent<game::PlatformEnd>();
                    for (int i = 0; i < count; ++i) {
                        auto* box = engine::GameObject::Create("Box " + std::to_string(i), &root);
                        box->GetTransform().SetPosition({0.0f, 0.0f, z + 2.0f + float(i)});
                        auto* behaviour = box->AddComponent<game::PizzaBoxBehaviour>();
                        behaviour->m_Animator =
                            engine::GameObject::Create("Lid", box)->AddComponent<engine::Animator>();
                        behaviour->m_Target = engine::GameObject::Create("Spot", box);
                        platform->m_EndPizzaBoxes.emplace_back(behaviour);
                    }
                }),
            LevelObject());
        return platform;
    }

    // Live floating money texts under the level, in creation order, by their shown string.
    std::vector<engine::Text*> Popups() const {
        std::vector<engine::Text*> texts;
        engine::GameObject* level = LevelObject();
        if (!level) return texts;
        for (size_t i = 0; i < level->GetChildCount(); ++i) {
            engine::GameObject* child = level->GetChild(i);
            if (child->GetName() != "CoinPopup" || child->IsDestroyRequested()) continue;
            if (auto* text = child->GetComponentInChildren<engine::Text>()) texts.push_back(text);
        }
        return texts;
    }
    engine::Text* PopupShowing(const std::string& shown) const {
        for (engine::Text* text : Popups())
            if (text->GetText() == shown) return text;
        return nullptr;
    }
    // The popup object holding `text`.
    static engine::GameObject& PopupOf(engine::Text& text) {
        return *text.GetGameObject().GetParent()->GetParent();
    }

    game::CameraManager* cameras = nullptr;
    std::vector<engine::VirtualCamera*> worldCameras;
    game::GuiManager* gui = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* captionPanel = nullptr;
};

}  // namespace runner_testing
