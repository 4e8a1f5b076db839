/*
 * Sets the sky and fog from the theme indexed by the level's type; a missing theme is logged and
 * leaves both unchanged.
 */
#include "game/core/Level.h"

#include "engine/core/Log.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/text/Format.h"
#include "game/core/GameManager.h"

namespace game {

void Level::Start() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->ThemeSettings) {
        engine::Debug::LogError("Level: no theme settings to apply");
        return;
    }
    const auto& themes = manager->ThemeSettings->Themes;
    // The negative test comes first because casting -1 to size_t would give a huge index.
    if (Type < 0 || size_t(Type) >= themes.size()) {
        engine::Debug::LogError(engine::Format("Level: no theme for food type {0}", Type));
        return;
    }
    const Theme& theme = themes[size_t(Type)];
    engine::RenderEnvironment::SetSkyMaterial(theme.Skybox);
    engine::RenderEnvironment::SetFogColor(theme.FogColor);
}

}  // namespace game
