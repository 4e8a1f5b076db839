/*
 * Brings the content up in one pass: checks the data root, hands the settings to the classes that
 * use them, registers the loader, templates, shop stage and scenes, then loads the intro if asked.
 * A fault clears one flag and the pass goes on, so the result reports a failure without holding
 * back the later steps. The pizza and food kind registrations return settings that the shop stage
 * takes afterwards.
 */
#include "content/Boot.h"

#include <filesystem>
#include <system_error>

#include "content/levels/LevelLoader.h"
#include "content/scenes/Scenes.h"
#include "content/shop/ShopStage.h"
#include "content/templates/BasicTemplates.h"
#include "content/templates/ChestTemplates.h"
#include "content/templates/CustomerTemplates.h"
#include "content/templates/DoorTemplates.h"
#include "content/templates/EndAreaTemplates.h"
#include "content/templates/FoodKindTemplates.h"
#include "content/templates/MachineTemplates.h"
#include "content/templates/ObstacleTemplates.h"
#include "content/templates/PizzaTemplates.h"
#include "content/templates/RunnerTemplates.h"
#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/FileRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Intro.h"
#include "game/screens/RateusManager.h"
#include "game/screens/SettingsPanel.h"
#include "game/services/AnalyticsBackend.h"
#include "game/services/DebugOptions.h"

namespace content {

// The macro and "/levels" are joined as string literals, so the default folder is fixed when the
// program is built.
std::string BootOptions::DefaultDataRoot() {
    return KR_CONTENT_DIR "/levels";
}

bool Boot(const BootOptions& options) {
    bool ok = true;
    // With an error code the folder test does not throw; a missing or unreadable path simply
    // counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(options.DataRoot, error)) {
        engine::Debug::LogError("Boot: the data root " + options.DataRoot +
                                " is not a folder; no level can load");
        ok = false;
    }
    if (!options.SettingsPath.empty()) {
        // Secrets stay in the settings file; they are handed on, never logged.
        const engine::AppSettings settings = engine::AppSettings::Load(options.SettingsPath);
        game::Intro::SetSettings(settings);
        game::AnalyticsBackend::Instance()->Configure(settings);
        game::RateusManager::SetSettings(settings);
        game::SettingsPanel::SetSettings(settings);
        // Empty when the settings path is a bare file name.
        const auto baseDir = std::filesystem::path(options.SettingsPath).parent_path();
        // Without this key the remote config already in place is left alone.
        if (settings.Get(std::string(engine::FileRemoteConfig::FileSettingKey)))
            engine::Services::SetRemoteConfig(engine::FileRemoteConfig::FromSettings(settings, baseDir));
    }
    engine::Resources::SetDataRoot(options.DataRoot);
    LevelLoader::Register();
    RegisterBasicTemplates();
    const std::shared_ptr<game::PizzaSettings> pizzaSettings = RegisterPizzaTemplates();
    RegisterDoorTemplates();
    const FoodKindSettings foodKinds = RegisterFoodKindTemplates();
    RegisterMachineTemplates();
    RegisterObstacleTemplates();
    RegisterCustomerTemplates();
    RegisterEndAreaTemplates();
    RegisterChestTemplates();
    // Last: the runner looks up the raw item of each food kind by name.
    RegisterRunnerTemplates();
    // Has to follow the pizza and food kind registrations, whose results it passes on.
    ShopStage::Register({pizzaSettings, foodKinds.HotDog, foodKinds.Donut});
    RegisterScenes();
    if (options.LoadIntro) {
        if (!engine::SceneManager::Get().LoadSceneNow(std::string(SceneNames::Intro))) ok = false;
        game::DebugOptions::OnStartup();
    }
    return ok;
}

}  // namespace content
