#pragma once
// Base component of every food item; lives on the item's object, which the level (or, once
// collected, the level root it is re-parented under) owns. Holds no raw pointers across frames.
//
// The runner, the doors and the end area read and write this item's state directly, so the
// fields keep their own names and stay public.
#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformInline.h"
#include "engine/scene/Template.h"
#include "game/core/Events.h"
#include "game/core/GameState.h"

namespace engine {
class GameObject;
class Transform;
class TriggerVolume;
}  // namespace engine

namespace game {

class Door;
class PizzaBoxBehaviour;

class FoodBehaviour : public engine::Component {
public:
    enum class FoodType : int32_t { Pizza = 0, Donut = 1, Hotdog = 2, Hamburger = 3 };
    enum class FoodTier : int32_t { Dough = 0, Type1 = 1, Type2 = 2, Type3 = 3 };

    // Item further ahead in the stack; empty for the last one and outside the stack.
    engine::Ref<FoodBehaviour> m_Next;
    FoodTier m_FoodTier = FoodTier::Dough;
    // Doors already passed; a door acts on an item at most once.
    std::vector<engine::Ref<Door>> m_Doors;
    FoodType Type = FoodType::Pizza;
    // [0] on the first bake, [1] on every later one.
    std::array<engine::TemplatePtr, 2> m_BakingParticles{};
    float m_Offset = 3.0f;
    float m_Lerp = 0.5f;
    float m_MaxZ = 0.0f;
    int32_t m_BakedCount = 0;
    // -1 outside the stack: an uncollected item's death must not read as the loss of entry 0.
    int32_t m_Index = -1;
    bool m_IsCollected = false;
    int32_t m_Price = 0;
    bool m_EnteredDoor = false;
    bool m_DoughOpened = false;
    bool m_IsOpened = false;
    bool m_AtEnd = false;
    bool m_Fall = false;
    bool m_Overriddden = false;
    glm::vec3 m_OverridePosition{0.0f};
    bool m_LevelEndReached = false;

    bool IsCollected() const { return m_IsCollected; }
    bool IsOpened() const { return m_IsOpened; }
    // A burnt item is worth its price negatively.
    int32_t Price() const { return m_BakedCount < 2 ? m_Price : -m_Price; }

    virtual void LevelEndReached(engine::TriggerVolume& levelEnd);
    virtual void GetOpened();
    virtual void GetInitiallyOpened();
    virtual void GoToTheTable(engine::Transform& target, float multiplier, int32_t index);
    virtual void GetBaked();
    virtual void UpdatePosition(glm::vec3 position, bool overrideLerp, float offset);
    virtual void UpdateNext(glm::vec3 position, bool overrideLerp, float offset, bool isFirst);
    virtual void GetUpgraded(bool specificUpdate, FoodTier foodTier);
    virtual void GoToEndPizzaBox(PizzaBoxBehaviour* box);
    virtual void GetOpenedAtStart();

    void UpdateOrder(int32_t index, FoodBehaviour* next, bool shouldScale, float scaleTime);
    void GetStolen(engine::Transform& target);
    void SetOverridePosition(glm::vec3 position);
    void DeCollect();
    void GetSold(bool isRightSide, float z, bool atEnd);

protected:
    static constexpr float kStackHeight = 0.015f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

    // The base's follow step, not at the end: sideways toward `position`, onto the stack's
    // height, at its depth. Inline: the follow chain takes it for every item on every frame.
    void FollowTo(const glm::vec3& position, bool overrideLerp) {
        engine::Transform& transform = GetTransform();
        const glm::vec3 current = transform.GetPosition();
        const float x = glm::mix(current.x, position.x, overrideLerp ? 1.0f : m_Lerp);
        const float y = overrideLerp ? kStackHeight : 0.0f;
        m_MaxZ = std::max(m_MaxZ, position.z);
        transform.SetPositionInline(glm::vec3(x, y, position.z));
    }

    void OnEnable() override;
    void OnDisable() override;

    // The kinds' level-end step: a burnt item is sold off the platform unless burnt ones may end.
    void SellOffIfBurnt(engine::TriggerVolume& levelEnd);
    void ScalePizza();
    // MoneyAddedEvent with this item as its source.
    void RaiseMoneyAdded(int32_t amount, bool atEnd);

    // Helpers the kinds share. No game manager means no state: neither MainMenu nor Playing.
    static bool IsGameState(GameState state);
    // The current level's object, or null outside a level.
    static engine::GameObject* CurrentLevelObject();
    // `source` under `parent`, its root turned to the template's own rotation in world space.
    // Null (logged, naming `what`) when there is no template.
    engine::GameObject* CreateWithOwnRotation(const engine::TemplatePtr& source, engine::GameObject* parent,
                                              const char* what) const;

private:
    friend class FoodKindBehaviour;

    void GetCollected();
    void ReleaseDoorStatus();
    void OnFoodDiedEvent(const FoodData& data);
    void OnLevelEndReached();
    void OpenDough(bool withSound);
    // The customer owning the table spot (found on it or its parents) reacts to the served item.
    void ReactCustomer(engine::GameObject& table, int32_t index);

    engine::Connection m_FoodDiedConnection;
    engine::Connection m_LevelEndConnection;
    // Set by the kinds whose follow is FoodKindBehaviour's own (it cannot be overridden), so the
    // chain may walk on through them without a virtual call each.
    bool m_FollowsAsKind = false;
};

}  // namespace game
