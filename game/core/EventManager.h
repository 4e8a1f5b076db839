#pragma once
// The global events, one object each, created at first use and never replaced, so listeners
// survive scene changes. The static reset drops every listener. Main thread only.
#include "game/core/Events.h"

namespace game {

class EventManager {
public:
    // Each accessor returns the one event object of its row; keep the reference as long as needed.
    static Events::LevelLoadedEvent& LevelLoadedEvent();
    static Events::FoodCollectedEvent& FoodCollectedEvent();
    static Events::FoodDiedEvent& FoodDiedEvent();
    static Events::FoodSoldEvent& FoodSoldEvent();
    static Events::MoneyAddedEvent& MoneyAddedEvent();
    static Events::GameEvent& LevelEndReached();
    static Events::FoodSoldEvent& FoodReachedEnd();
    static Events::FoodStolenEvent& FoodStolenEvent();
    static Events::ServeButtonReadyEvent& ServeButtonReadyEvent();
    static Events::GameEvent& ServeButtonPressedEvent();
    static Events::GameEvent& TotalMoneyUpdatedEvent();
    static Events::GameEvent& CustomerUpgradedEvent();
    static Events::GameEvent& ItemEquippedEvent();

    // Drops every listener of every event; the event objects stay.
    static void Reset();
};

}  // namespace game
