#pragma once
// Scene data asset with one look per food kind; shared (std::shared_ptr) by the scene that sets it
// on the GameManager. The materials are shared assets too and are never changed through a theme.
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace game {

struct Theme {
    std::shared_ptr<engine::Material> PlatformMaterial;
    std::shared_ptr<engine::Material> PlatformEdgeMaterial;
    std::shared_ptr<engine::Material> Skybox;
    glm::vec4 FogColor{1.0f};
};

struct ThemeSettings {
    // Indexed by the numeric value of the food type (Pizza 0, Donut 1, Hotdog 2, Hamburger 3).
    std::vector<Theme> Themes;
};

}  // namespace game
