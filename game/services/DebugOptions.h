#pragma once
// The options and actions the game offers the platform's debug-options panel. One container,
// Current(), lives for the process; it holds no game state of its own but reads and writes the
// game manager and the registry. Its listeners are cleared by the static reset.
#include <cstdint>
#include <string_view>

#include "engine/core/Signal.h"
#include "game/services/DebugOptionsResolutionPreset.h"

namespace game {

class DebugOptions {
public:
    // Shown names of the options, as the panel lists them and as ranges are looked up.
    struct Names {
        static constexpr std::string_view Level = "Level";
        static constexpr std::string_view ProgressGame = "ProgressGame";
        static constexpr std::string_view ResetData = "Reset Data";
        static constexpr std::string_view Restart = "Restart";
        static constexpr std::string_view SwitchCamera = "SwitchCamera";
        static constexpr std::string_view BurntCanBoxed = "BurntCanBoxed";
        static constexpr std::string_view Speed = "Speed";
        static constexpr std::string_view ResolutionPreset = "ResolutionPreset";
        static constexpr std::string_view Coins = "Coins";
    };
    struct Categories {
        static constexpr std::string_view SetLevel = "Set Level";
        static constexpr std::string_view Level = "Level";
        static constexpr std::string_view Settings = "Settings";
        static constexpr std::string_view Screen = "Screen";
        static constexpr std::string_view Economy = "Economy";
    };
    // Declared ranges; a range registered under the shown name replaces them.
    static constexpr int32_t LevelNoMin = 1;
    static constexpr int32_t LevelNoMax = 75;
    static constexpr int32_t SpeedMin = 25;
    static constexpr int32_t SpeedMax = 100;

    static DebugOptions& Current();
    // Once at start, after the first scene is built: registers Current() with the panel of
    // the installed services and takes the panel's range lookups.
    static void OnStartup();

    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // The actions and writes reach the game manager; without one they log and change nothing.
    int32_t LevelNo() const;
    void SetLevelNo(int32_t value);
    void ProgressGame();
    // Deletes every key of the preference store; what is held in memory stays.
    void ResetData();
    void Restart();
    void SwitchCamera();
    void BurntCanBoxed();
    int32_t Speed() const;
    void SetSpeed(int32_t value);
    game::ResolutionPreset ResolutionPreset() const;
    void SetResolutionPreset(game::ResolutionPreset value);
    // 0 without a game manager.
    int32_t Coins() const;
    void SetCoins(int32_t value);

    // Raised with the property's name ("LevelNo", "Speed"...) after each write.
    engine::Signal<std::string_view> PropertyChanged;
    void OnPropertyChanged(std::string_view propertyName);

private:
    DebugOptions() = default;
};

}  // namespace game
