/*
 * Places the end platform to suit the level's mode, then sends each food item that touches it to
 * an end box. Start moves the parent object, so everything under that parent moves along. The box
 * counter carries over from one contact to the next and advances only once an item has been sent,
 * so a failed contact uses up no box.
 */
#include "game/endarea/PlatformEnd.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "game/core/GameManager.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBoxBehaviour.h"

namespace game {

void PlatformEnd::Start() {
    engine::GameObject* parent = GetGameObject().GetParent();
    if (!parent) {
        engine::Debug::LogError("PlatformEnd '" + GetGameObject().GetName() +
                                "' has no parent to place; it stays where it is");
        return;
    }
    const GameManager* manager = GameManager::Instance();
    const bool restaurant = manager && manager->UseRestaurant;
    // Written in both cases, so the parent's earlier local position is replaced: z becomes 4 with
    // the restaurant and 0 without.
    parent->GetTransform().SetLocalPosition(restaurant ? glm::vec3(0.0f, 0.0f, kRestaurantShift)
                                                       : glm::vec3(0.0f));
}

void PlatformEnd::OnTriggerEnter(engine::TriggerVolume& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Pizza")) return;
    FoodBehaviour* food = object.GetComponentInParent<FoodBehaviour>();
    if (!food) {
        engine::Debug::LogError("PlatformEnd: '" + object.GetName() +
                                "' is tagged Pizza but is no food item");
        return;
    }
    if (m_EndPizzaBoxes.empty()) {
        engine::Debug::LogError("PlatformEnd '" + GetGameObject().GetName() + "' has no end boxes");
        return;
    }
    // Needs the empty check above: size() - 1 on an empty list would wrap to a huge unsigned
    // value.
    const size_t last = m_EndPizzaBoxes.size() - 1;
    // With 3 boxes last is 2, so an index of 1 picks box 1 and an index of 5 is held at box 2.
    PizzaBoxBehaviour* box = m_EndPizzaBoxes[std::min(static_cast<size_t>(index), last)].Get();
    if (!box) {
        engine::Debug::LogError("PlatformEnd '" + GetGameObject().GetName() + "': end box " +
                                std::to_string(std::min(static_cast<size_t>(index), last)) + " is gone");
        return;
    }
    food->GoToEndPizzaBox(box);
    ++index;
}

}  // namespace game
