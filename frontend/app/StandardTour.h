#pragma once
// The tour the app runs with --tour, a person's first minutes with the game: the menu, the
// settings, a level steered to the finish and served, the multiplied reward with a video watched
// to the end, the debug panel (coins, the camera switch), the shop (a tier tab, a random unlock),
// a second level with the plain reward and the chest it fills opened with a video, then the debug
// panel's level range and its data reset. Shoots "menu", "claim", "debug", "shop" and "chest".
// It must start one level before a chest level (level 4 with the default chest rule).
#include <vector>

#include "frontend/app/Tour.h"

namespace frontend {

class StandardTour {
public:
    static constexpr int kCoins[] = {500, 2500};  // typed into the debug panel, in order

    static std::vector<Tour::Step> Steps();
};

}  // namespace frontend
