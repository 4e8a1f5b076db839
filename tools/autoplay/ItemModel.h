#pragma once
// What the bot believes about one food item, and how the pieces of the track change it: a plain
// copy of the item's visible state with the game's value rules, so plans can be tried on copies.
// Plain values; no ownership.
#include <array>
#include <cstdint>

namespace game {
class FoodBehaviour;
}

namespace autoplay {

enum class Food : int8_t { Pizza = 0, Donut = 1, Hotdog = 2, Hamburger = 3 };

// What a piece of the track does to an item that touches it.
enum class Effect : uint8_t {
    None,
    Upgrade,  // one tier up, or to Tier with Specific
    Crust,
    Bake,
    Sell,
    Open,
    Tomato,
    Saver,
    Ketchup,
    Mustard,
    Flag,
    Fruit,
    Paper,
    Kill,   // obstacles: the item dies and the runner is set back
    Fall,   // the void beside the track
    Steal,  // a hand: takes the first item of any kind
    Catch,  // the police: takes the first item that is not a pizza
    Collect,
};

struct EffectParams {
    Effect kind = Effect::None;
    bool specific = false;
    int8_t tier = 0;
};

// The price a tier adds per bake state (raw, cooked, burnt), for the pizza and the other kinds.
struct TierPrices {
    std::array<std::array<int32_t, 3>, 4> pizza{{{0, 0, 0}, {2, 3, 1}, {3, 4, 1}, {5, 6, 1}}};
    std::array<int32_t, 4> kinds{0, 3, 5, 8};
    int32_t Addition(Food food, int tier, int bakes) const;
};

struct ItemState {
    Food food = Food::Pizza;
    int8_t tier = 0;
    int8_t bakes = 0;
    bool opened = false;
    bool crust = false;
    bool tomato = false;
    bool saver = false;
    bool ketchup = false;
    bool mustard = false;
    bool flag = false;
    bool fruit = false;
    bool paper = false;
    int32_t price = 0;

    // The item's worth: a burnt item counts negatively.
    int32_t Value() const { return bakes < 2 ? price : -price; }
};

ItemState ReadItem(const game::FoodBehaviour& food);

// Applies an effect that leaves the item in the stack (doors and machines); the item changes as
// the game would change it. Effects that take the item away are the planner's to count.
void Apply(ItemState& item, const EffectParams& effect, const TierPrices& prices);

// True for effects that take the item out of the stack.
bool Removes(Effect effect);

}  // namespace autoplay
