#pragma once
// The booted "Game" scene in the main menu, with taps on the menu's own elements through the event
// system, for the main-menu and play-panel tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace main_menu_testing {

class MainMenuSceneTest : public testing_support::EngineTest {
protected:
    // Remote settings delivered before the game starts.
    static void Remote(const nlohmann::json& values) {
        auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
        ASSERT_TRUE(remote.SetValues(values));
        remote.MarkLoaded();
    }

    // Boot, "Intro", "Game" and its first frame: the stored level waits in the main menu. Unless
    // `rated` is false the player has rated already, so no rating prompt covers the menu.
    void StartGame(bool rated = true) {
        if (rated) {
            game::Registry::SetRateusGiven(true);
            game::Registry::Save();
        }
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        ASSERT_NE(gui, nullptr);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
        menu = gui->MainMenuPanel.Get();
        play = gui->PlayPanel.Get();
        ASSERT_TRUE(menu && play);
    }

    // A press and release at `pixel` (origin bottom left), then a frame.
    void Tap(glm::vec2 pixel) {
        events.PointerDown(pixel);
        events.PointerUp(pixel);
        Frames(1);
    }

    // A tap on the centre of `element` as it is laid out on the canvas.
    void Press(const engine::Component* element) {
        ASSERT_NE(element, nullptr);
        const auto* rect = element->GetGameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Canvas* canvas = gui->GetGameObject().GetComponent<engine::Canvas>();
        Tap(rect->GetWorldRect(canvas->GetCanvasSize()).Center() * canvas->GetScaleFactor());
    }
    void Press(const engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        Press(element->GetComponent<engine::RectTransform>());
    }

    static bool Shown(const engine::GameObject* object) { return object && object->IsActiveInHierarchy(); }
    static bool Shown(const engine::Component* component) {
        return component && component->GetGameObject().IsActiveInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : "<none>";
    }

    // Errors but the ads' ones: tests run without a settings file, so the ads never start.
    static std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines = testing_support::ErrorLines("Intro: ");
        std::erase_if(lines, [](const std::string& line) { return line.rfind("Ads: ", 0) == 0; });
        return lines;
    }

    engine::EventSystem events;
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::MainMenuPanel* menu = nullptr;
    game::PlayPanel* play = nullptr;
};

}  // namespace main_menu_testing
