#pragma once
// The kinds of global game events and their payload records. Each kind is a listener list raised
// synchronously; EventManager owns the one object of each event for the whole process. Objects
// travel as Refs, so a listener may keep a payload and later finds out if its object is gone.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class TriggerVolume;
}  // namespace engine

namespace game {

class CustomerBehaviour;
class FoodBehaviour;
class Level;

struct FoodData {
    engine::Ref<game::FoodBehaviour> FoodBehaviour;
    // Position in the runner's stack when the event was raised; negative ones are ignored.
    int32_t Index = 0;
    bool ShouldSlowDown = false;  // stolen
    bool ShouldSetBack = false;   // hit an obstacle
};

struct MoneyAddedData {
    int32_t Money = 0;  // negative for a loss
    engine::Ref<engine::GameObject> Origin;
    bool AtEnd = false;  // earned in the end area rather than on the track
};

struct FoodStolenData {
    engine::Ref<game::FoodBehaviour> PizzaBehaviour;  // any food kind
    engine::Ref<engine::TriggerVolume> Trigger;       // the thief's own volume
};

using CustomerRefs = std::vector<engine::Ref<CustomerBehaviour>>;

}  // namespace game

// Compiled once, in Events.cpp.
extern template class engine::Signal<engine::Ref<game::Level>>;
extern template class engine::Signal<engine::Ref<game::FoodBehaviour>>;
extern template class engine::Signal<game::FoodData>;
extern template class engine::Signal<game::MoneyAddedData>;
extern template class engine::Signal<game::FoodStolenData>;
extern template class engine::Signal<const game::CustomerRefs&>;

namespace game::Events {

class GameEvent final : public engine::Signal<> {};
class LevelLoadedEvent final : public engine::Signal<engine::Ref<Level>> {};
class FoodCollectedEvent final : public engine::Signal<engine::Ref<FoodBehaviour>> {};
// Records are copied into each listener: one listener's change is not seen by the next.
class FoodDiedEvent final : public engine::Signal<FoodData> {};
class FoodSoldEvent final : public engine::Signal<FoodData> {};
class MoneyAddedEvent final : public engine::Signal<MoneyAddedData> {};
class FoodStolenEvent final : public engine::Signal<FoodStolenData> {};
class ServeButtonReadyEvent final : public engine::Signal<const CustomerRefs&> {};

}  // namespace game::Events
