/*
 * Copies a live food object into a plain ItemState and replays on such copies what doors and
 * machines do, so the planner can weigh routes without touching the game. ReadItem takes the
 * snapshot, and Apply then changes it one effect at a time. The price is a running sum that is
 * never recomputed, so the order of effects matters: a flag adds 2 before the second bake and
 * nothing after it. Effects that Removes reports are left to the planner, which takes the entry
 * out of its stack itself.
 */
#include "tools/autoplay/ItemModel.h"

#include <algorithm>

#include "engine/core/CachedCast.h"

#include "game/runner/food/DonutBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/SaucedFoodBehaviour.h"

namespace autoplay {

int32_t TierPrices::Addition(Food food, int tier, int bakes) const {
    // Both indices are clamped to the tables, so a third bake is priced as burnt. A cooked pizza
    // reaching tier 2 gets pizza[2][1], which is 4; the other kinds ignore the bake state.
    tier = std::clamp(tier, 0, 3);
    const int state = std::clamp(bakes, 0, 2);
    return food == Food::Pizza ? pizza[size_t(tier)][size_t(state)] : kinds[size_t(tier)];
}

ItemState ReadItem(const game::FoodBehaviour& food) {
    ItemState item;
    item.food = static_cast<Food>(food.Type);
    item.tier = static_cast<int8_t>(food.m_FoodTier);
    // Three is also where Bake stops counting.
    item.bakes = static_cast<int8_t>(std::clamp(food.m_BakedCount, 0, 3));
    item.opened = food.m_DoughOpened;
    item.price = food.m_Price;
    if (const auto* pizza = engine::CachedCast<const game::PizzaBehaviour>(&food)) {
        item.crust = pizza->HasCrust();
        item.tomato = pizza->HasTomato();
        item.saver = pizza->HasPizzaSaver();
    } else if (const auto* sauced = engine::CachedCast<const game::SaucedFoodBehaviour>(&food)) {
        item.ketchup = sauced->HasKetchup();
        item.mustard = sauced->HasMustard();
        item.flag = sauced->HasFlag();
    } else if (const auto* donut = engine::CachedCast<const game::DonutBehaviour>(&food)) {
        item.fruit = donut->HasFruit();
        item.paper = donut->HasPaper();
    }
    return item;
}

namespace {

// Value() negates the price from the second bake on, so raising a burnt item's price would lower
// its worth.
bool Fresh(const ItemState& item) {
    return item.bakes <= 1;
}

void AddIfFresh(ItemState& item, int32_t amount) {
    if (Fresh(item)) item.price += amount;
}

void Upgrade(ItemState& item, const EffectParams& effect, const TierPrices& prices) {
    if (!item.opened && item.food != Food::Donut) return;
    // A door to a specific tier never lowers an item or pays twice for the same tier.
    if (item.tier >= 3 || (effect.specific && item.tier >= effect.tier)) return;
    item.tier = effect.specific ? effect.tier : int8_t(item.tier + 1);
    // Only the tier reached is paid for, on top of the old price: a raw pizza going from tier 1 to
    // 2 gains 3, plus 1 for the crust below, even if it had one.
    item.price += prices.Addition(item.food, item.tier, item.bakes);
    // The pizza's new model takes its crust again.
    if (item.food == Food::Pizza) {
        item.crust = true;
        AddIfFresh(item, 1);
    }
}

// The second bake leaves the price alone but flips its sign in Value(): a crusted raw pizza at 5
// becomes 7, then counts as -7.
void Bake(ItemState& item) {
    if (item.bakes > 2) return;
    ++item.bakes;
    if (item.bakes == 1) {
        item.price += 1;
        if (item.food == Food::Pizza && item.crust) item.price += 1;
    }
}

}  // namespace

void Apply(ItemState& item, const EffectParams& effect, const TierPrices& prices) {
    const bool pizza = item.food == Food::Pizza;
    const bool sauced = item.food == Food::Hotdog || item.food == Food::Hamburger;
    switch (effect.kind) {
        case Effect::Upgrade:
            Upgrade(item, effect, prices);
            break;
        case Effect::Crust:
            if (pizza && item.opened && !item.crust) {
                item.crust = true;
                AddIfFresh(item, 1);
            }
            break;
        case Effect::Bake:
            Bake(item);
            break;
        case Effect::Open:
            if (!item.opened) {
                item.opened = true;
                AddIfFresh(item, 1);
            }
            break;
        case Effect::Tomato:
            if (pizza && item.opened && item.crust && !item.tomato) {
                item.tomato = true;
                AddIfFresh(item, 1);
            }
            break;
        case Effect::Saver:
            if (pizza && item.opened && item.crust && !item.saver) {
                item.saver = true;
                AddIfFresh(item, 2);
            }
            break;
        case Effect::Ketchup:
            if (sauced && item.opened && !item.ketchup) {
                item.ketchup = true;
                // Added even when burnt, unlike the flag, so ketchup then costs the item 1 of its
                // worth.
                item.price += 1;
            }
            break;
        case Effect::Mustard:
            if (sauced && item.opened && !item.mustard) {
                item.mustard = true;
                item.price += 1;
            }
            break;
        case Effect::Flag:
            if (sauced && !item.flag) {
                item.flag = true;
                AddIfFresh(item, 2);
            }
            break;
        case Effect::Fruit:
            if (item.food == Food::Donut && !item.fruit) {
                item.fruit = true;
                AddIfFresh(item, 2);
            }
            break;
        case Effect::Paper:
            if (item.food == Food::Donut && !item.paper) {
                item.paper = true;
                AddIfFresh(item, 2);
            }
            break;
        // Removing effects, None and Collect leave the item unchanged.
        default:
            break;
    }
}

bool Removes(Effect effect) {
    switch (effect) {
        // A sale counts as a removal too; callers looking for harm exclude it themselves.
        case Effect::Sell:
        case Effect::Kill:
        case Effect::Fall:
        case Effect::Steal:
        case Effect::Catch:
            return true;
        default:
            return false;
    }
}

}  // namespace autoplay
