#pragma once
// The screen sizes the debug options can switch to, windowed. Plain values and a constant table;
// the chosen preset is a static of GameManager.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ResolutionPreset : int32_t {
    None = 0,
    SS_621x1104 = 1,
    SS_621x1344 = 2,
    SS_1024x1366 = 3,
    P_1200x1600 = 4,
    P_1200x1500 = 5,
    P_1080x1920 = 6,
    P_886x1920 = 7,
    V_768x1024 = 8,
    V_1280x1600 = 9,
};

struct ResolutionSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

struct ResolutionPresets {
    // The shown names, indexed by value.
    static constexpr std::array<std::string_view, 10> Names = {
        "None",        "SS_621x1104", "SS_621x1344", "SS_1024x1366", "P_1200x1600",
        "P_1200x1500", "P_1080x1920", "P_886x1920",  "V_768x1024",   "V_1280x1600"};

    // None for `None` and for a value outside the enumeration.
    static constexpr std::optional<ResolutionSize> Size(ResolutionPreset preset) {
        switch (preset) {
            case ResolutionPreset::None:
                return std::nullopt;
            case ResolutionPreset::SS_621x1104:
                return ResolutionSize{621, 1104};
            case ResolutionPreset::SS_621x1344:
                return ResolutionSize{621, 1344};
            case ResolutionPreset::SS_1024x1366:
                return ResolutionSize{1024, 1366};
            case ResolutionPreset::P_1200x1600:
                return ResolutionSize{1200, 1600};
            case ResolutionPreset::P_1200x1500:
                return ResolutionSize{1200, 1500};
            case ResolutionPreset::P_1080x1920:
                return ResolutionSize{1080, 1920};
            case ResolutionPreset::P_886x1920:
                return ResolutionSize{886, 1920};
            case ResolutionPreset::V_768x1024:
                return ResolutionSize{768, 1024};
            case ResolutionPreset::V_1280x1600:
                return ResolutionSize{1280, 1600};
        }
        return std::nullopt;
    }
};

}  // namespace game
