#pragma once
// Small list helpers shared by the game. Stateless; every random draw goes through engine::Random,
// so a shuffle replays exactly for the same seed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class Extensions {
public:
    // Fisher-Yates in place: for n from the length down to 2, swap element n - 1 with a uniformly
    // drawn k in [0, n). Lists of 0 or 1 element are left untouched (and draw nothing).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n >= 2; --n) {
            const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
            using std::swap;
            swap(list[k], list[n - 1]);
        }
    }
};

extern template void Extensions::Shuffle<int32_t>(std::vector<int32_t>&);
extern template void Extensions::Shuffle<std::string>(std::vector<std::string>&);

}  // namespace game
