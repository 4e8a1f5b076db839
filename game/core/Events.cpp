/*
 * Compiles the signal types that the header declares extern; a type listed only there can fail to
 * link.
 */
#include "game/core/Events.h"

template class engine::Signal<engine::Ref<game::Level>>;
template class engine::Signal<engine::Ref<game::FoodBehaviour>>;
template class engine::Signal<game::FoodData>;
template class engine::Signal<game::MoneyAddedData>;
template class engine::Signal<game::FoodStolenData>;
template class engine::Signal<const game::CustomerRefs&>;
