#pragma once
// The track machines level files can name: the dough press, the sauce and tomato sprinklers and the
// flag, fruit and paper machines, with the parts they hand to items. Registered process-wide
// (ObjectTemplates, TemplateValues) by RegisterMachineTemplates().
#include <string_view>

#include <glm/vec3.hpp>

namespace content {

struct MachineTemplates {
    // A machine is a root placed by the level. The press, flag and fruit machines stamp: their
    // moving part is the child "Head" (local y between "minY" and "maxY"), which carries the
    // machine's component and, for the flag and fruit machines, its tagged volume and its models.
    //
    // Dough press: volume tagged "DoughOpener" on the root (the press itself moves).
    // Values: "size", "center" (the volume), "minY", "maxY".
    static constexpr std::string_view DoughOpener = "DoughOpener";
    // Sauce sprinklers, volume tagged "Sprinkler" on the root. Values: "size", "center", "mobile".
    static constexpr std::string_view KetchupSprinkler = "KetchupSprinkler";
    static constexpr std::string_view MustardSprinkler = "MustardSprinkler";
    // Tomato sauce for pizzas, volume tagged "Tomato" on the root. Values: "size", "center", "mobile".
    static constexpr std::string_view TomatoSprinkler = "TomatoSprinkler";
    // Volume tagged "FlagMachine" / "FruitMachine" on "Head", three models "Model0".."Model2".
    // Values: "size", "center", "minY", "maxY", "order" (model indices, 0 to 2).
    static constexpr std::string_view FlagMachine = "FlagMachine";
    static constexpr std::string_view FruitMachine = "FruitMachine";
    // Volume tagged "PaperMachine" on the root, head "Head". Values: "size", "center", "angle".
    static constexpr std::string_view PaperMachine = "PaperMachine";

    static constexpr glm::vec3 DefaultVolumeSize{2.0f, 2.0f, 0.6f};
    static constexpr glm::vec3 DefaultVolumeCenter{0.0f, 0.5f, 0.0f};
    // The stamping head reaches this far down, so the volume on it always covers the track.
    static constexpr glm::vec3 DefaultHeadVolumeSize{2.0f, 3.0f, 0.6f};
    static constexpr glm::vec3 DefaultHeadVolumeCenter{0.0f, -1.0f, 0.0f};
    static constexpr float DefaultPressMinY = 0.6f;
    static constexpr float DefaultPressMaxY = 1.2f;
    static constexpr float DefaultStampMinY = 0.8f;
    static constexpr float DefaultStampMaxY = 1.0f;
    static constexpr int ShowcaseModels = 3;
};

void RegisterMachineTemplates();

}  // namespace content
