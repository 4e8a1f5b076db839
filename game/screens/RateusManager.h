#pragma once
// Decides when the rating prompt shows and takes its rating. A plain object created on first use
// and owned by its own static slot until the static reset; it holds the store page address.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AppSettings.h"

namespace game {

class RateusManager {
public:
    // Settings key of the game's store page, opened after a good rating. Never logged.
    static constexpr std::string_view StorePageSetting = "links.storePage";

    // Never null: created on first use.
    static RateusManager* Instance();
    // Keeps the store page address from the app's settings (none when missing).
    static void SetSettings(const engine::AppSettings& settings);

    // From the main menu: opens the prompt on a listed level until the player has rated once.
    void CheckRateus();
    // Replaces the listed levels only when a list is given.
    void UpdateRateusLevels(const std::optional<std::vector<int32_t>>& levels);
    // The prompt's receiver: stores that a rating was given; above 3 opens the store page.
    void OnRatingGiven(int32_t rating);
    void CloseRateus();

    const std::vector<int32_t>& RateUsLevels() const { return m_RateUsLevels; }

    static constexpr int32_t kStorePageAbove = 3;

private:
    std::vector<int32_t> m_RateUsLevels{1, 12, 24};
    std::optional<std::string> m_StorePage;
};

}  // namespace game
