#pragma once
// The three pieces that end every level: the finish line (with the restaurant's customers), the
// end platform with its end boxes and the end area's tile tower. Registered process-wide
// (ObjectTemplates) by RegisterEndAreaTemplates(); each registration makes the materials and the
// small templates (bill, extra tile) that every instance of it shares. No values.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct EndAreaTemplates {
    // Root: FinishLineBehaviour and a box volume tagged "LevelEnd" across the track (items reaching
    // it raise the level end; the runner crossing it ends the run). Children: "Banner" (its mesh)
    // and "Restaurant" holding the customers, which the line lists in table order.
    static constexpr std::string_view FinishLine = "FinishLine";
    // Root (placed by the level) > "Holder" (moved 4 forward when the restaurant is in use) >
    // "Platform": PlatformEnd with an untagged box volume over the whole platform, and the end
    // boxes "EndBox 01".. in filling order, each a PizzaBoxBehaviour with a "PizzaBox" volume.
    static constexpr std::string_view EndPlatform = "EndPlatform";
    // Root: EndAreaBehaviour and an untagged box volume the runner enters. Children: "HandPosition"
    // (where the runner stands), "MoneyParent" (the top of the bill stack), "Tower" with the base
    // tiles "Tile 00".. (each a mesh with its "Label" text first and its hidden "HighScore" badge
    // second) and the extra tiles added above them, "Area Boxes" and "Area Restaurant".
    static constexpr std::string_view EndArea = "EndArea";

    static constexpr glm::vec3 FinishVolumeSize{5.0f, 2.0f, 0.4f};
    static constexpr glm::vec3 FinishVolumeCenter{0.0f, 1.0f, 0.0f};

    static constexpr int32_t EndBoxCount = 14;
    // The first box sits past the platform's start, so every item meets the platform first.
    static constexpr float FirstBoxZ = 1.5f;
    static constexpr float BoxSpacing = 1.0f;
    static constexpr glm::vec3 BoxVolumeSize{0.9f, 0.5f, 0.9f};
    static constexpr float PlatformLength = FirstBoxZ + BoxSpacing * float(EndBoxCount);

    static constexpr int32_t BaseTileCount = 73;
    static constexpr glm::vec3 AreaVolumeSize{5.0f, 2.0f, 1.0f};
    static constexpr glm::vec3 AreaVolumeCenter{0.0f, 1.0f, 0.5f};
    static constexpr glm::vec3 HandPosition{0.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 MoneyParentPosition{0.0f, 0.0f, 2.6f};
    static constexpr glm::vec3 TowerPosition{0.0f, 0.0f, 3.2f};
    static constexpr float FirstTileHeight = 0.15f;

    // Tile 0 and the title tiles (every ninth from tile 8), bottom to top.
    static constexpr std::array<std::string_view, 9> Titles{
        "START", "GOOD", "GREAT", "SUPER", "AWESOME", "AMAZING", "INCREDIBLE", "LEGENDARY", "MASTER CHEF"};
    static constexpr int32_t ThemeCount = 3;
};

void RegisterEndAreaTemplates();

}  // namespace content
