#pragma once
// The doors level files can name. Each door is a root carrying its door component and a box
// volume tagged "Door", a frame, a coloured panel and a sign above it whose image is "Icon".
// Registered process-wide (ObjectTemplates, TemplateValues) by RegisterDoorTemplates().
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct DoorTemplates {
    // Raises items one tier, or with "specific" straight to its own "tier". Its icon shows the
    // level's food (UpgradeIcons, by food type) until the first item passes. Values: "specific"
    // (true or false; default false), "tier" ("Type1", "Type2", "Type3"; needed when specific).
    static constexpr std::string_view UpgradeDoor = "UpgradeDoor";
    // Gives pizzas a crust. Values: "thick" (true or false; default true).
    static constexpr std::string_view CrustDoor = "CrustDoor";
    // Bakes: the first pass cooks, later ones burn. No values.
    static constexpr std::string_view BakerDoor = "BakerDoor";
    // Sells items, which slide off sideways. Values: "rightSide" (true or false; default false).
    static constexpr std::string_view SellerDoor = "SellerDoor";
    // Does nothing; stands for its look. No values.
    static constexpr std::string_view DoughDoor = "DoughDoor";

    // One lane of a side-by-side pair at x = +-1.25 on a track 5 wide, with a gap between them.
    static constexpr glm::vec3 VolumeSize{2.3f, 2.0f, 0.4f};
    static constexpr glm::vec3 VolumeCenter{0.0f, 1.0f, 0.0f};
    static constexpr std::string_view IconName = "Icon";
    static constexpr std::array<std::string_view, 4> UpgradeIcons{"IconPizza", "IconDonut", "IconHotdog",
                                                                  "IconHamburger"};
    static constexpr std::string_view ThickCrustIcon = "IconThickCrust";
    static constexpr std::string_view ThinCrustIcon = "IconThinCrust";
    static constexpr std::string_view BakerIcon = "IconOven";
    static constexpr std::string_view SellerIcon = "IconSell";
    static constexpr std::string_view DoughIcon = "IconDough";
};

void RegisterDoorTemplates();

}  // namespace content
