#pragma once
// The booted "Game" scene brought to the level-passed screen: a level number to start on, remote
// settings, earnings carried over the finish, and the screen's parts found by their names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/scenes/screens/LevelPassedScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/ChestOpenLevelPassedPanel.h"
#include "game/screens/ClaimScaleBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainLevelPassedPanel.h"
#include "game/shop/ShopManager.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace level_passed_testing {

using State = game::LevelPassedPanel::LevelPassedPanelState;

// Errors but the ads' start-up one: tests run without a settings file.
inline std::vector<std::string> ErrorLines() {
    return testing_support::ErrorLines("Intro: ");
}

inline engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
        if (engine::GameObject* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

class LevelPassedSceneTest : public testing_support::EngineTest {
protected:
    // Boots on level `levelNo` with `remote` settings delivered; the game waits in the main menu.
    void StartGame(int32_t levelNo = 1, const nlohmann::json& remote = nlohmann::json::object()) {
        game::Registry::SetCurrentLevelNo(levelNo);
        // No rating prompt over the screens.
        game::Registry::SetRateusGiven(true);
        game::Registry::Save();
        // Intro brings the ads service up, so rewarded videos can be shown.
        std::string sdkKey = "Kr-Test_Key-";
        while (sdkKey.size() < 86) sdkKey += char('a' + sdkKey.size() % 26);
        game::Intro::SetSettings(engine::AppSettings::FromJson(
            nlohmann::json{{"ads", {{"sdkKey", sdkKey}, {"adUnitId", "0123456789abcdef"}}}}));
        if (!remote.empty()) {
            auto& config = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
            ASSERT_TRUE(config.SetValues(remote));
            config.MarkLoaded();
        }
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        ASSERT_NE(gui, nullptr);
        panel = gui->LevelPassedPanel.Get();
        ASSERT_NE(panel, nullptr);
        mainView = panel->m_MainMenuPanel.Get();
        chestView = panel->ChestOpenPanel();
        ASSERT_TRUE(mainView && chestView);
        claim = mainView->GetGameObject().GetComponentInChildren<game::ClaimScaleBehaviour>(true);
        ASSERT_NE(claim, nullptr);
        runner = manager->PlayerBehaviour.Get();
        ASSERT_NE(runner, nullptr);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    }

    // Runs the level and crosses the end with `earnings` carried, then passes it.
    void PassLevel(int32_t earnings = 0) {
        manager->ProgressGame();
        ASSERT_EQ(manager->GameState(), game::GameState::Playing);
        if (earnings != 0) {
            game::EventManager::MoneyAddedEvent().Raise(
                game::MoneyAddedData{earnings, &runner->GetGameObject(), false});
            game::EventManager::LevelEndReached().Raise();
            // Through the end boxes' rule, with no box filled: the earnings are what was carried.
            const bool restaurant = manager->UseRestaurant;
            manager->UseRestaurant = false;
            game::EventManager::FoodReachedEnd().Raise(game::FoodData{});
            manager->UseRestaurant = restaurant;
            ASSERT_EQ(runner->EndMoney(), earnings);
        }
        manager->ProgressGame();
        ASSERT_EQ(manager->GameState(), game::GameState::LevelPassed);
    }

    void OwnEverything() {
        game::ShopManager* shop = game::ShopManager::Instance();
        ASSERT_NE(shop, nullptr);
        for (const game::ShopItemPtr& item : shop->Items()) shop->SetOwnedItem(item->UniqueName);
        ASSERT_TRUE(shop->IsAllOwned());
    }

    engine::GameObject& Named(std::string_view name) {
        engine::GameObject* found = FindByName(gui->GetGameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : gui->GetGameObject();
    }

    engine::HeadlessAds& Ads() { return dynamic_cast<engine::HeadlessAds&>(engine::Services::Ads()); }

    static bool Shown(const engine::GameObject* object) { return object && object->IsActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component && component->GetGameObject().IsActiveSelf();
    }
    // A press and release at `pixel` (origin bottom left), then a frame.
    void Tap(glm::vec2 pixel) {
        events.PointerDown(pixel);
        events.PointerUp(pixel);
        Frames(1);
    }

    // Frames at 60 fps for `seconds` of game time.
    void Wait(float seconds) { Frames(int(seconds * 60.0f + 0.5f)); }

    engine::EventSystem events;
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::LevelPassedPanel* panel = nullptr;
    game::MainLevelPassedPanel* mainView = nullptr;
    game::ChestOpenLevelPassedPanel* chestView = nullptr;
    game::ClaimScaleBehaviour* claim = nullptr;
    game::PlayerBehaviour* runner = nullptr;
};

}  // namespace level_passed_testing
