#pragma once
// The shop's side of the "Game" scene: the preview stage (stand, backdrop, turntable with one
// model holder per slot) and the ShopManager wired to it, the catalogue and the food settings.
// Register() keeps the settings and the catalogue file for the process (reset with the engine);
// Build() makes the objects in the active scene, which owns them.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace game {
class DonutSettings;
class HotDogSettings;
class PizzaSettings;
class ShopManager;
}  // namespace game

namespace content {

struct ShopStage {
    // The settings assets the equipped food skins are written into.
    struct FoodSettings {
        std::shared_ptr<game::PizzaSettings> Pizza;
        std::shared_ptr<game::HotDogSettings> HotDog;
        std::shared_ptr<game::DonutSettings> Donut;
    };

    static constexpr std::string_view Root = "ShopStage";
    static constexpr std::string_view Stand = "Stand";
    static constexpr std::string_view Backdrop = "BGPlane";
    static constexpr std::string_view Pattern = "PatternPlane";
    static constexpr std::string_view Turntable = "Turntable";
    static constexpr std::string_view Manager = "ShopManager";
    // Well behind the runner's start: every world view looks down the track, away from it.
    static constexpr glm::vec3 Place{0.0f, 0.0f, -12.0f};
    // The shop's camera: low in front of the stand, turned back towards it, so the turntable's
    // model sits in the shop screen's preview area above the grid, wherever the runner is.
    static constexpr glm::vec3 CameraPosition{0.0f, 0.5f, -5.5f};
    static constexpr glm::vec3 CameraAngles{5.0f, 180.0f, 0.0f};

    // Also registers the shop's model templates, which the catalogue names.
    static void Register(FoodSettings settings, std::string catalogueFile);
    static void Register(FoodSettings settings);
    // The stage and the manager, with the registered catalogue read afresh; a scene built without
    // Register() gets an empty shop (reported).
    static game::ShopManager* Build();
};

}  // namespace content
