#pragma once
// The shop screen: tabs, preview texts and drag area, the paged grid with its templates, the two
// offers and the input blocker. Built under the game canvas by BuildGameScreens; the scene owns it.
#include <array>
#include <string_view>

namespace engine {
class GameObject;
}
namespace game {
class GuiManager;
}

namespace content {

struct ShopScreen {
    // Object names, for the scene's readers and its tests.
    static constexpr std::string_view Tabs = "Tabs";
    // The top-level tabs in order: pizza, hot dog, donut (each with tier tabs), hand, shovel.
    static constexpr std::array<std::string_view, 5> TabNames{"PizzaTab", "HotdogTab", "DonutTab", "HandTab",
                                                              "ShovelTab"};
    // A food tab's row of tier tabs is "<tab>Tiers", holding "Tier1", "Tier2", "Tier3".
    static constexpr std::string_view TierRowSuffix = "Tiers";
    static constexpr std::array<std::string_view, 3> TierNames{"Tier1", "Tier2", "Tier3"};
    // Shown on a tab while it is active.
    static constexpr std::string_view TabHighlight = "Highlight";
    static constexpr std::string_view NameText = "NameText";
    static constexpr std::string_view BonusText = "BonusText";
    static constexpr std::string_view PreviewArea = "PreviewArea";
    static constexpr std::string_view ElementContainer = "ElementContainer";
    static constexpr std::string_view UnlockButton = "UnlockButton";
    static constexpr std::string_view UnlockText = "UnlockText";
    static constexpr std::string_view WatchButton = "WatchButton";
    static constexpr std::string_view WatchWinText = "WatchWinText";
    static constexpr std::string_view YouNeedMoreText = "YouNeedMoreText";
    static constexpr std::string_view IgnoreClickImage = "IgnoreClickImage";
    // What the grid builds from its templates.
    static constexpr std::string_view Pager = "Pager";
    static constexpr std::string_view PagerContent = "Content";
    static constexpr std::string_view Page = "Page";
    static constexpr std::string_view Cell = "Cell";
    static constexpr std::string_view ToggleRow = "PageToggles";
    static constexpr std::string_view Toggle = "PageToggle";
    static constexpr std::string_view LeftPageButton = "LeftPageButton";
    static constexpr std::string_view RightPageButton = "RightPageButton";

    // A page: two rows of cells 280 wide, 24 apart, 90 in from each side: three columns on the
    // 1080-wide canvas, so six cells per page and page buttons 72 wide.
    static constexpr float CellSize = 280.0f;
    static constexpr float CellSpacing = 24.0f;
    static constexpr float PageSidePadding = 90.0f;

    // Builds the screen under `canvas` and hands its panels to `gui`.
    static void Build(engine::GameObject& canvas, game::GuiManager& gui);
};

}  // namespace content
