#pragma once
// The models the shop's catalogue names: skin looks for the food of each tier, the hand and the
// shovel, registered as resources ("Skins/Pizza/Type1/Cheesy/Cooked") by RegisterShopTemplates().
// Process-wide through engine::Resources; reset with the engine.
#include <array>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace content {

struct ShopTemplates {
    // Food skins: "Skins/<Kind>/<Tier>/<Look>/<State>" for the kinds below, tiers "Dough", "Type1",
    // "Type2", "Type3" and the states below; the donut has "<State>Filled" and "<State>Hole".
    static constexpr std::array<std::string_view, 3> FoodKinds{"Pizza", "HotDog", "Donut"};
    static constexpr std::array<std::string_view, 3> States{"Uncooked", "Cooked", "Burnt"};
    static constexpr std::array<std::string_view, 4> FoodLooks{"Classic", "Cheesy", "Spicy", "Party"};
    // "Skins/Hand/<Look>" and "Skins/Shovel/<Look>".
    static constexpr std::array<std::string_view, 7> HandLooks{"Classic", "Robot", "Golden", "Zombie",
                                                               "Alien",   "Boxer", "Ninja"};
    static constexpr std::array<std::string_view, 7> ShovelLooks{"Classic", "Golden", "Steel", "Candy",
                                                                 "Ice",     "Lava",   "Royal"};

    static std::string FoodPath(std::string_view kind, std::string_view tier, std::string_view look,
                                std::string_view state);
    static std::string HandPath(std::string_view look);
    static std::string ShovelPath(std::string_view look);
};

void RegisterShopTemplates();

}  // namespace content
