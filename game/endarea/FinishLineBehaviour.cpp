/*
 * Sets up a level's customers at the start and signals the end of the run when the player crosses
 * the trigger. Start reads the restaurant flag once into m_StoreIsOpen, and that stored value
 * decides both whether the customers are set up and whether the serve event follows the level-end
 * event. With no manager the store counts as closed.
 */
#include "game/endarea/FinishLineBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/endarea/CustomerBehaviour.h"

namespace game {

void FinishLineBehaviour::Start() {
    const GameManager* manager = GameManager::Instance();
    m_StoreIsOpen = manager && manager->UseRestaurant;
    if (m_StoreIsOpen) SetupCustomers();
}

void FinishLineBehaviour::SetupCustomers() {
    // Not tested for null here: Start calls this only after it has found a manager.
    const GameManager* manager = GameManager::Instance();
    if (!manager->RestaurantData) {
        for (size_t i = 0; i < m_Customers.size(); ++i)
            if (CustomerBehaviour* customer = m_Customers[i].Get()) customer->Setup(static_cast<int32_t>(i));
        return;
    }
    const RestaurantData& data = *manager->RestaurantData;
    // Customers past the shortest of these lists get no setup: 5 customers with 4 prices and 4
    // multipliers give a count of 4.
    const size_t count =
        std::min({m_Customers.size(), data.UnlockPrices.size(), data.RewardMultipliers.size()});
    for (size_t i = 0; i < count; ++i) {
        CustomerBehaviour* customer = m_Customers[i].Get();
        if (!customer) continue;
        // The three lists are written together; a short video list is a broken setting.
        if (i >= data.RewardedCounts.size()) {
            engine::Debug::LogError("FinishLine: no rewarded count for customer " + std::to_string(i) +
                                    "; it keeps its own values");
            continue;
        }
        customer->Setup(data.UnlockPrices[i], data.RewardMultipliers[i], data.RewardedCounts[i],
                        static_cast<int32_t>(i));
    }
}

void FinishLineBehaviour::OnTriggerEnter(engine::TriggerVolume& other) {
    if (m_Ended || !other.GetGameObject().CompareTag("Player")) return;
    // Set before the events go out, so a further contact, even one while a listener runs, raises
    // nothing more.
    m_Ended = true;
    EventManager::LevelEndReached().Raise();
    if (!m_StoreIsOpen) return;
    // A copy: a listener may change the level while the event runs.
    const CustomerRefs customers = m_Customers;
    EventManager::ServeButtonReadyEvent().Raise(customers);
}

}  // namespace game
