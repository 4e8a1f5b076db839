/*
 * Hands out the process-wide event objects. They all live in one function-local static, which the
 * accessors reach through All(). Reset clears their listener lists in place, and a static reset
 * hook is registered to run it.
 */
#include "game/core/EventManager.h"

#include "engine/core/Statics.h"

namespace game {
namespace {

// Events of the same type are still separate lists: foodSold and foodReachedEnd carry the same
// record, but a listener on one does not hear the other.
struct AllEvents {
    Events::LevelLoadedEvent levelLoaded;
    Events::FoodCollectedEvent foodCollected;
    Events::FoodDiedEvent foodDied;
    Events::FoodSoldEvent foodSold;
    Events::MoneyAddedEvent moneyAdded;
    Events::GameEvent levelEndReached;
    Events::FoodSoldEvent foodReachedEnd;
    Events::FoodStolenEvent foodStolen;
    Events::ServeButtonReadyEvent serveButtonReady;
    Events::GameEvent serveButtonPressed;
    Events::GameEvent totalMoneyUpdated;
    Events::GameEvent customerUpgraded;
    Events::GameEvent itemEquipped;
};

// Built on the first call, so another file's static initialiser may connect a listener before this
// file's own statics are ready.
AllEvents& All() {
    static AllEvents events;
    return events;
}

const engine::StaticReset s_eventManagerReset{"game.EventManager", &EventManager::Reset};

}  // namespace

Events::LevelLoadedEvent& EventManager::LevelLoadedEvent() {
    return All().levelLoaded;
}
Events::FoodCollectedEvent& EventManager::FoodCollectedEvent() {
    return All().foodCollected;
}
Events::FoodDiedEvent& EventManager::FoodDiedEvent() {
    return All().foodDied;
}
Events::FoodSoldEvent& EventManager::FoodSoldEvent() {
    return All().foodSold;
}
Events::MoneyAddedEvent& EventManager::MoneyAddedEvent() {
    return All().moneyAdded;
}
Events::GameEvent& EventManager::LevelEndReached() {
    return All().levelEndReached;
}
Events::FoodSoldEvent& EventManager::FoodReachedEnd() {
    return All().foodReachedEnd;
}
Events::FoodStolenEvent& EventManager::FoodStolenEvent() {
    return All().foodStolen;
}
Events::ServeButtonReadyEvent& EventManager::ServeButtonReadyEvent() {
    return All().serveButtonReady;
}
Events::GameEvent& EventManager::ServeButtonPressedEvent() {
    return All().serveButtonPressed;
}
Events::GameEvent& EventManager::TotalMoneyUpdatedEvent() {
    return All().totalMoneyUpdated;
}
Events::GameEvent& EventManager::CustomerUpgradedEvent() {
    return All().customerUpgraded;
}
Events::GameEvent& EventManager::ItemEquippedEvent() {
    return All().itemEquipped;
}

// Clearing in place keeps references handed out earlier valid. A field added to AllEvents needs
// its own Clear here, or its listeners would outlive the reset.
void EventManager::Reset() {
    AllEvents& e = All();
    e.levelLoaded.Clear();
    e.foodCollected.Clear();
    e.foodDied.Clear();
    e.foodSold.Clear();
    e.moneyAdded.Clear();
    e.levelEndReached.Clear();
    e.foodReachedEnd.Clear();
    e.foodStolen.Clear();
    e.serveButtonReady.Clear();
    e.serveButtonPressed.Clear();
    e.totalMoneyUpdated.Clear();
    e.customerUpgraded.Clear();
    e.itemEquipped.Clear();
}

}  // namespace game
