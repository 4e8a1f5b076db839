/*
 * Turns a constant table of colours into the scene's theme settings. For each row,
 * MakeThemeSettings creates fresh platform, edge and sky materials, copies the fog colour and
 * appends the theme. A row's position is also the food type it dresses, so the table's order
 * decides which food gets which look.
 */
#include "content/scenes/Themes.h"

#include <string>

#include "content/levels/LevelLoader.h"

namespace content {
namespace {

struct Look {
    glm::vec4 platform, edge, sky, fog;
};

// Warm dough, sugar pink, mustard, grill green: each food's fog is its own so a level reads at once.
constexpr Look kLooks[] = {
    {{0.86f, 0.64f, 0.40f, 1}, {0.55f, 0.35f, 0.20f, 1}, {1.00f, 0.86f, 0.62f, 1}, {0.98f, 0.82f, 0.60f, 1}},
    {{0.96f, 0.66f, 0.78f, 1}, {0.70f, 0.35f, 0.52f, 1}, {1.00f, 0.82f, 0.92f, 1}, {0.99f, 0.76f, 0.88f, 1}},
    {{0.95f, 0.80f, 0.30f, 1}, {0.80f, 0.25f, 0.20f, 1}, {1.00f, 0.95f, 0.72f, 1}, {0.96f, 0.90f, 0.56f, 1}},
    {{0.55f, 0.75f, 0.45f, 1}, {0.45f, 0.30f, 0.20f, 1}, {0.72f, 0.88f, 1.00f, 1}, {0.64f, 0.82f, 0.98f, 1}},
};

}  // namespace

std::shared_ptr<game::ThemeSettings> MakeThemeSettings() {
    auto settings = std::make_shared<game::ThemeSettings>();
    int32_t type = 0;
    for (const Look& look : kLooks) {
        // The increment comes after the read, so each row asks for its own index: the first row
        // names type 0, the third type 2. Inserting or swapping rows in kLooks moves the looks to
        // other foods.
        const std::string food = LevelLoader::FoodTypeName(type++);
        game::Theme theme;
        theme.PlatformMaterial = engine::Material::Create(food + "Platform", look.platform);
        theme.PlatformEdgeMaterial = engine::Material::Create(food + "PlatformEdge", look.edge);
        theme.Skybox = engine::Material::Create(food + "Sky", look.sky);
        theme.Skybox->SetShader("Skybox");
        theme.FogColor = look.fog;
        settings->Themes.push_back(std::move(theme));
    }
    return settings;
}

}  // namespace content
