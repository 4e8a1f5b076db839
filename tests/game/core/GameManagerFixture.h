#pragma once
// A headless "Game" scene around a real GameManager: level templates registered in code, the real
// Registry, Config and services, frames stepped through the engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "game/core/Level.h"
#include "support/EngineFixture.h"

namespace game_testing {

class GameManagerTest : public testing_support::EngineTest {
protected:
    // Templates 1..count of `levelSet`, each a root with a Level of `type`, named after its path.
    static void RegisterLevels(int count, const std::string& levelSet = "FoodLevels", int type = 0) {
        for (int t = 1; t <= count; ++t) {
            const std::string path = game::LevelCatalogue::LevelPath(levelSet, t);
            engine::Resources::Register(path, engine::Template(path, [type](engine::GameObject& root) {
                                            root.AddComponent<game::Level>()->Type = type;
                                        }));
        }
    }

    // The "Game" scene's manager with a LevelInfo of `levelCount`; `setup` sets editor fields
    // before Awake. No frame is stepped.
    game::GameManager* MakeManager(int levelCount, std::function<void(game::GameManager&)> setup = {}) {
        game::GameManager* made = nullptr;
        engine::Instantiate(engine::Template("GameManager", [&](engine::GameObject& root) {
            made = root.AddComponent<game::GameManager>();
            made->LevelInfo = std::make_shared<game::LevelInfo>(game::LevelInfo{levelCount, 0});
            if (setup) setup(*made);
        }));
        return made;
    }

    // The manager after its first frame: the first level is in the scene.
    game::GameManager* StartManager(int levelCount, std::function<void(game::GameManager&)> setup = {}) {
        game::GameManager* made = MakeManager(levelCount, std::move(setup));
        Frames(1);
        return made;
    }

    static engine::HeadlessAds& Ads() { return dynamic_cast<engine::HeadlessAds&>(engine::Services::Ads()); }
    static engine::HeadlessRemoteConfig& Remote() {
        return dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    }
    static engine::HeadlessPublisherAnalytics& Publisher() {
        return dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics());
    }

    // Path of the template the current level was made from, or "" when there is none.
    static std::string CurrentPath(const game::GameManager& manager) {
        const game::Level* level = manager.CurrentLevel.Get();
        return level && level->SourcePrefab ? level->SourcePrefab->GetName() : std::string();
    }
    // Catalogue index of the current level, or -1.
    static int CurrentIndex(const game::GameManager& manager) {
        const std::string path = CurrentPath(manager);
        const auto& levels = manager.ActiveLevels();
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == path) return int(i);
        return -1;
    }

    // One full passed level: MainMenu -> Playing -> LevelPassed -> MainMenu, a frame after each.
    void PassLevel(game::GameManager& manager) {
        for (int i = 0; i < 3; ++i) {
            manager.ProgressGame();
            Frames(1);
        }
    }

    // An SDK key of the right shape: 86 letters, digits, '-' and '_'.
    static std::string SdkKey() {
        std::string key = "Kr-Test_Key-";
        while (key.size() < 86) key += char('a' + key.size() % 26);
        return key;
    }
    static constexpr const char* kAdUnitId = "0123456789abcdef";
    // Settings for Intro, so the manager's start brings the ads service up.
    static void GiveAdsSettings() {
        game::Intro::SetSettings(engine::AppSettings::FromJson(
            nlohmann::json{{"ads", {{"sdkKey", SdkKey()}, {"adUnitId", kAdUnitId}}}}));
    }

    static bool LogHasError(const std::string& fragment) {
        for (const auto& line : engine::Debug::Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
};

}  // namespace game_testing
