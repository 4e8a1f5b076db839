#pragma once
// The runner's object template: the "Game" scene makes its one runner from it (level files don't
// place runners). Registered process-wide (ObjectTemplates) by RegisterRunnerTemplates().
#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Template.h"

#include "content/templates/FoodKindTemplates.h"
#include "content/templates/PizzaTemplates.h"

namespace content {

struct RunnerTemplates {
    // The root carries PlayerBehaviour and a box volume tagged "Player". Children: "HandParent"
    // with the hand model (its Animator enters "ShovelIdle" and takes "EndIdle" and "Dance"),
    // "ShovelParent" with the shovel model, and the caption: "Caption" (world-space canvas, the
    // holder) > "CaptionPanel" (the caption's rectangle) > "CoinText". No values.
    static constexpr std::string_view Runner = "Runner";
    // The raw item the runner takes per food type, in food-type order, looked up by name when a
    // runner is built; an unregistered kind leaves its entry empty (the runner reports it when
    // asked for that food). Boot registers every template before it builds a scene.
    static constexpr std::array<std::string_view, 4> FoodPrefabs{
        PizzaTemplates::Pizza, FoodKindTemplates::Donut, FoodKindTemplates::HotDog,
        FoodKindTemplates::Hamburger};

    // Hand and shovel models, the runner's own and the shop's skins alike, named `name` with a
    // material of that name and colour. The hand's animator enters "ShovelIdle" and also takes
    // "EndIdle", "Dance" and, on the shop's stand, "ThumbsUp".
    static engine::TemplatePtr HandModel(const std::string& name, const glm::vec4& color);
    static engine::TemplatePtr ShovelModel(const std::string& name, const glm::vec4& color);
    static constexpr glm::vec4 DefaultHandColor{0.98f, 0.80f, 0.68f, 1.0f};
    static constexpr glm::vec4 DefaultShovelColor{0.62f, 0.42f, 0.22f, 1.0f};

    static constexpr std::string_view HandParent = "HandParent";
    static constexpr std::string_view ShovelParent = "ShovelParent";
    static constexpr std::string_view Caption = "Caption";
    static constexpr std::string_view CaptionPanel = "CaptionPanel";
    static constexpr std::string_view CoinText = "CoinText";

    // Editor values: the runner keeps its items on a track 5 wide.
    static constexpr float ForwardSpeed = 10.0f;
    static constexpr float RecoveryDuration = 1.0f;
    static constexpr float ClampX = 2.0f;
    static constexpr float CameraSpeed = 5.0f;
    static constexpr glm::vec3 VolumeSize{0.8f, 1.6f, 0.6f};
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.8f, 0.0f};
};

void RegisterRunnerTemplates();

}  // namespace content
