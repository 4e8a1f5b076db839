#pragma once
// The gift chests the chest-opening view shows: one template per chest look, registered
// process-wide (ObjectTemplates) by RegisterChestTemplates(); each registration makes the
// materials every chest of that look shares.
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct ChestTemplates {
    // Root: Chest and the Animator its timelines play on (states "Idle", "Progress", "Shake",
    // "Open"). Children: "Base" and "Lid" (meshes) and "RewardParent", where the gift appears.
    // Everything sits on the chest view's layer.
    static constexpr std::string_view WoodenChest = "Chest Wooden";
    static constexpr std::string_view GoldenChest = "Chest Golden";
    // The chest looks in rotation order, with their progress-bar icons.
    static constexpr std::array<std::string_view, 2> Looks{WoodenChest, GoldenChest};
    static constexpr std::array<std::string_view, 2> Icons{"ChestIconWooden", "ChestIconGolden"};

    static constexpr std::string_view ProgressState = "Progress";
    static constexpr std::string_view ShakeState = "Shake";
    static constexpr std::string_view OpenState = "Open";
    static constexpr int Layer = 10;
    static constexpr glm::vec3 LidPosition{0.0f, 0.42f, 0.0f};
    // The gift waits small and low inside until the chest opens.
    static constexpr glm::vec3 RewardParentPosition{0.0f, 0.2f, 0.0f};
    static constexpr float RewardParentScale = 0.3f;
};

void RegisterChestTemplates();

}  // namespace content
