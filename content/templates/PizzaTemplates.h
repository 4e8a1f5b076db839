#pragma once
// The pizza's object templates: the raw dough item with its settings asset (a model per tier and
// bake state), the pizza saver, the tomato layer and the stand that hands out savers. Registered
// process-wide (ObjectTemplates, TemplateValues) by RegisterPizzaTemplates(); each registration
// makes one settings asset that every pizza of that registration shares.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game/runner/food/FoodBehaviour.h"

namespace game {
class PizzaSettings;
}

namespace content {

struct PizzaTemplates {
    // The raw dough item: PizzaBehaviour and a box volume tagged "Pizza" on the root; its model
    // (a child) comes from the settings at creation. Values: "tier" ("Dough", "Type1", "Type2",
    // "Type3"; default "Dough"), "opened" (true or false; default false: a closed dough ball),
    // "crust" ("Thick" or "Thin"; default "Thick": the crust an opened pizza starts with).
    static constexpr std::string_view Pizza = "Pizza";
    // The saver put on a crusted pizza: one mesh. No values.
    static constexpr std::string_view PizzaSaver = "PizzaSaver";
    // A sauce layer: a deformable mesh whose shape 0 spreads it, with a TomatoAdjuster. No values.
    static constexpr std::string_view TomatoLayer = "TomatoLayer";
    // A box volume tagged "PizzaSaver" with its stand mesh: crusted pizzas passing it take a
    // saver. Values: "size" ([x, y, z], positive), "center" ([x, y, z]).
    static constexpr std::string_view PizzaSaverStand = "PizzaSaverStand";

    // The tiers as level files and model names write them, Dough first.
    static constexpr std::array<const char*, 4> TierNames{"Dough", "Type1", "Type2", "Type3"};

    // Blend shapes of every pizza model, by index: 0 thick rim, 1 thin rim, 2 flattened dough.
    static constexpr std::array<std::string_view, 3> ModelShapes{"ThickRim", "ThinRim", "Flat"};
    // The material float the crust raises from 0 to 1.
    static constexpr std::string_view BlendProperty = "_Blend";
    // The pizza's footprint along the stack and its price before the tier's addition.
    static constexpr float Footprint = 0.8f;
    static constexpr int32_t BasePrice = 1;
    static constexpr glm::vec3 VolumeSize{0.8f, 0.3f, 0.8f};
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.15f, 0.0f};
    static constexpr glm::vec3 StandVolumeSize{2.3f, 2.0f, 0.6f};
    static constexpr glm::vec3 StandVolumeCenter{0.0f, 1.0f, 0.0f};

    // "Dough", "Type1", "Type2", "Type3".
    static std::optional<game::FoodBehaviour::FoodTier> ParseTier(std::string_view name);
    // For appliers: reads `key` of `values` into `out` when present; an error text for a bad name.
    static std::optional<std::string> ReadTier(const nlohmann::json& values, const char* key,
                                               game::FoodBehaviour::FoodTier& out);
};

// Returns the settings asset every registered pizza shares, for the shop's skins to write into.
std::shared_ptr<game::PizzaSettings> RegisterPizzaTemplates();

}  // namespace content
