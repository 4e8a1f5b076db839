#pragma once
// The clip names of the game's fourteen sound effects, as the audio manager in the "Game" scene
// asks for them; the app's audio back end makes one sound for each.
#include <array>
#include <string_view>

namespace content {

struct SoundClips {
    static constexpr std::string_view Success = "Success";
    static constexpr std::string_view Bake = "Bake";
    static constexpr std::string_view Collect = "Collect";
    static constexpr std::string_view HotdogOpener = "HotdogOpener";
    static constexpr std::string_view MoneyStack = "MoneyStack";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view PizzaSaver = "PizzaSaver";
    static constexpr std::string_view RegularDoughOpen = "RegularDoughOpen";
    static constexpr std::string_view Sell = "Sell";
    static constexpr std::string_view Serve = "Serve";
    static constexpr std::string_view Sprinkler = "Sprinkler";
    static constexpr std::string_view ThumbsUp = "ThumbsUp";
    static constexpr std::string_view Upgrade = "Upgrade";
    static constexpr std::string_view Paper = "Paper";

    static constexpr std::array<std::string_view, 14> All = {
        Success,          Bake, Collect, HotdogOpener, MoneyStack, Obstacle, PizzaSaver,
        RegularDoughOpen, Sell, Serve,   Sprinkler,    ThumbsUp,   Upgrade,  Paper};
};

}  // namespace content
