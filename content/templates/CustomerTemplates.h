#pragma once
// The restaurant's six customers and the characters that sit at their tables. Registered
// process-wide (ObjectTemplates) by RegisterCustomerTemplates(); the finish line's content fills
// its "Restaurant" child with BuildRestaurant(). No values.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/core/Events.h"

namespace engine {
class GameObject;
}

namespace content {

struct CustomerTemplates {
    static constexpr int32_t CustomerCount = 6;
    // Root: CustomerBehaviour. Children: "Table" (shown once unlocked: the table mesh, "Chair 1"..,
    // the food spots "Spot 1".. on the table top, their hidden "MoneyBlast 1".. effects and the prop
    // sets "Props 1".."Props 3"), "UnlockOffer" and "LevelUpOffer" (world-space canvases; the
    // level-up offer starts hidden). Both offer buttons call Upgrade.
    static constexpr std::array<std::string_view, CustomerCount> Names{"Customer1", "Customer2", "Customer3",
                                                                       "Customer4", "Customer5", "Customer6"};
    // Persistent identities: never change one, or that customer's stored level is lost.
    static constexpr std::array<std::string_view, CustomerCount> UniqueIds{
        "Bistro01", "Bistro02", "Bistro03", "Bistro04", "Bistro05", "Bistro06"};
    // Editor values, used when the remote restaurant table does not replace them.
    static constexpr std::array<int32_t, CustomerCount> BasePrices{200, 500, 1000, 2000, 3500, 5000};
    static constexpr std::array<float, CustomerCount> Multipliers{1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f};
    static constexpr std::array<int32_t, CustomerCount> RequiredVideos{1, 1, 2, 2, 3, 3};
    static constexpr std::array<int32_t, CustomerCount> CharacterCounts{2, 2, 3, 3, 4, 4};

    // Each a model with an Animator: "Sit" at first, "Cheer" on "Positive", "Upset" on "Negative".
    static constexpr std::array<std::string_view, 4> Characters{"CharacterChefHat", "CharacterTourist",
                                                                "CharacterFoodie", "CharacterGrandma"};

    static constexpr int32_t ChairCount = 4;
    static constexpr int32_t PropLevelCount = 3;
    static constexpr float TableTop = 0.75f;
    // Tables alternate left and right of the track, three rows from just past the finish line.
    static constexpr float TableSideX = 3.6f;
    static constexpr float FirstRowZ = 2.0f;
    static constexpr float RowSpacing = 3.0f;
    static constexpr glm::vec3 OfferPosition{0.0f, 1.7f, 0.0f};
    static constexpr float VideoBadgeScale = 0.2f;

    // Local place of customer `index` (table order) under the restaurant.
    static glm::vec3 TablePosition(int32_t index);
};

void RegisterCustomerTemplates();

// Builds the registered customers under `restaurant` in table order and returns them, for the
// finish line's m_Customers. A customer whose template is not registered is reported and skipped.
game::CustomerRefs BuildRestaurant(engine::GameObject& restaurant);

}  // namespace content
