#pragma once
// The raw hamburger, hot dog and donut items level files can name, with the kinds' settings assets
// and models. Registered process-wide (ObjectTemplates, TemplateValues) by
// RegisterFoodKindTemplates(); each registration makes one settings asset per kind, which every
// item of that kind shares and the registration hands back.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace game {
class DonutSettings;
class HamburgerSettings;
class HotDogSettings;
}  // namespace game

namespace content {

struct FoodKindTemplates {
    // An item lying on the track: a volume tagged "Pizza" (every food kind's tag) beside the kind's
    // component, which names the kind's one settings asset. Values: "tier" ("Dough", "Type1",
    // "Type2", "Type3"), "price" (whole coins, not negative, before the tier's additional price),
    // "opened" (true or false: placed opened).
    static constexpr std::string_view Hamburger = "Hamburger";
    static constexpr std::string_view HotDog = "HotDog";
    static constexpr std::string_view Donut = "Donut";

    // The footprint along the stack and the volume match the pizza's, so mixed stacks line up.
    static constexpr float Footprint = 0.8f;
    static constexpr glm::vec3 VolumeSize{0.8f, 0.3f, 0.8f};
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.15f, 0.0f};
    static constexpr int32_t DefaultPrice = 1;
    // Per tier, the same for every bake state and for the donut with its hole.
    static constexpr std::array<int32_t, 4> AdditionalPrices{0, 3, 5, 8};
    static constexpr std::array<int32_t, 4> BonusPercentages{0, 10, 25, 50};

    // Every model is a deformable mesh "<kind>_<tier>" ("DonutHole_<tier>" once the donut is
    // open) whose blend shape 0, "Opened", opens it; its material tells the bake state
    // ("<kind>Raw", "<kind>Cooked", "<kind>Burnt").
    static constexpr std::string_view OpenedShape = "Opened";
};

// The settings assets the registered templates name, for the sprinkle doors (SprinkleColor) and
// the shop's skins to share.
struct FoodKindSettings {
    std::shared_ptr<game::HamburgerSettings> Hamburger;
    std::shared_ptr<game::HotDogSettings> HotDog;
    std::shared_ptr<game::DonutSettings> Donut;
};

FoodKindSettings RegisterFoodKindTemplates();

}  // namespace content
