#pragma once
// The runner: moves along the track, steers from touches and drives the stack of collected items.
// One component on the runner object of the game scene, living as long as that scene; it keeps
// its items and doors as Refs, since the level that owns them may go first.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Template.h"
#include "game/core/Events.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
class TriggerVolume;
class VirtualCamera;
}  // namespace engine

namespace game {

class CustomerBehaviour;
class Door;
class FoodBehaviour;
class Level;

class PlayerBehaviour : public engine::Component {
public:
    // Set in the editor.
    engine::Ref<engine::VirtualCamera> m_CameraOffset;
    engine::Ref<engine::Text> m_CoinText;
    // One raw item per food type, indexed by the type's value.
    std::vector<engine::TemplatePtr> m_FoodPrefabs;
    // The current shovel model; replaced by ChangeShovel.
    engine::Ref<engine::GameObject> m_Shovel;
    engine::TemplatePtr m_CoinTextPrefab;
    glm::vec4 m_Green{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 m_Red{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::GameObject> m_HandParent;
    engine::Ref<engine::GameObject> m_ShovelParent;
    engine::Ref<engine::RectTransform> m_CanvasTransform;
    // Units per second; negative while sliding back.
    float m_ForwardSpeed = 10.0f;
    // Seconds to regain the full speed from standstill.
    float m_RecoveryDuration = 1.0f;
    // Half-width of the track.
    float m_ClampX = 3.0f;
    // Fastest sideways camera movement, units per second.
    float m_CameraSpeed = 5.0f;
    float m_CanvasStartAngle = 0.0f;
    float m_CanvasEndAngle = 0.0f;
    glm::vec3 m_CanvasStartPosition{0.0f};
    glm::vec3 m_CanvasEndPosition{0.0f};

    // World position of the last stack entry still alive, or the runner's own.
    glm::vec3 GetTargetPosition() const;
    void AddFoods(const std::vector<engine::Ref<FoodBehaviour>>& foodBehaviours);
    // The steering gain.
    void SetSpeed(int32_t speed);
    // One raw item of the level's food joins the stack.
    void GetExtraDough();
    void ChangeHand(const engine::TemplatePtr& handPrefab);
    void ChangeShovel(const engine::TemplatePtr& shovelPrefab);

    // The end area hands over the spot where the runner is parked; it walks there 0.1 s later.
    void FinishLevel(engine::Transform& target);
    // The end area's score display is done: dance, and the level is passed 0.8 s later.
    void EndGame();
    // The level's earnings: the carried money after the store, or as the end boxes multiply it.
    int32_t EndMoney() const { return m_EndMoney; }

    static constexpr float kEnterStoreDelay = 0.2f;
    static constexpr float kExitStoreDelay = 1.5f;
    static constexpr float kFinishLevelDelay = 0.1f;
    static constexpr float kProgressGameDelay = 0.8f;

    // Index 0 is nearest the runner; entries may have died since.
    const std::vector<engine::Ref<FoodBehaviour>>& FoodBehaviours() const { return m_FoodBehaviours; }
    const std::vector<engine::Ref<Door>>& Doors() const { return m_Doors; }
    Level* CurrentLevel() const;
    int32_t Money() const { return m_Money; }
    float LateralSpeed() const { return m_LateralSpeed; }
    float MaxSpeed() const { return m_MaxSpeed; }
    float DefaultSpeed() const { return m_DefaultSpeed; }
    float Dpi() const { return m_Dpi; }
    float CameraX() const { return m_CameraX; }
    bool ShouldMove() const { return m_ShouldMove; }
    bool CanSpeedUp() const { return m_CanSpeedUp; }
    bool EnteredDoor() const { return m_EnteredDoor; }
    int32_t BaseMoney() const { return m_BaseMoney; }
    int32_t EndBoxCount() const { return m_EndBoxCount; }
    bool LevelEndWasReached() const { return m_LevelEndReached; }
    bool Overridden() const { return m_Overridden; }
    bool AtEnd() const { return m_AtEnd; }
    const CustomerRefs& Customers() const { return m_Customers; }
    // Live floating money texts that later gains (resp. losses) merge into; entries may be gone.
    const std::vector<engine::Ref<engine::Text>>& PositiveTexts() const { return m_PositiveTexts; }
    const std::vector<engine::Ref<engine::Text>>& NegativeTexts() const { return m_NegativeTexts; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::TriggerVolume& other) override;

private:
    void OnLevelLoad(engine::Ref<Level> level);
    void OnFoodCollected(engine::Ref<FoodBehaviour> pizza);
    void OnFoodDeath(const FoodData& data);
    void ReOrderFood(bool shouldScale);
    void SlowDown();
    void SetBack();
    void StartSpeedingUp();
    void ReleaseDoorStatus();
    glm::vec3 GenerateRandomVector(const glm::vec3& target) const;

    void Steer();
    void RunFollowChain();
    void Scatter(FoodBehaviour& food);
    // Collected items live under the level, not the runner.
    void ParentToLevel(FoodBehaviour& food);
    bool Contains(const FoodBehaviour& food) const;
    // The current level's object, or null outside a level.
    engine::GameObject* LevelObject() const;

    void UpdateMoney(int32_t addition);
    void UpdateMoney(const MoneyAddedData& data);
    // A sale: the carried money changes and, with `updateTotal`, coins are paid at once.
    void UpdateMoney(int32_t addition, bool updateTotal, glm::vec3 position);
    void UpdateEndMoney();
    void RefreshCoinText();
    // A popup flies into `target` and fades; the target shows the merged total.
    void MergePopup(engine::GameObject& popup, engine::Text& text, engine::Text& target,
                    const MoneyAddedData& data, int32_t amount);
    // The popup becomes a merge target of its sign.
    void KeepPopup(engine::GameObject& popup, engine::Text& text, const MoneyAddedData& data, int32_t amount);
    glm::vec3 GenerateRandomVector(float x, float y, float z) const;
    void UpdateTotalMoney(int32_t count, bool initial, glm::vec3 position, bool reward, bool processAtEnd);

    void OnLevelEndReached();
    void OnServeButtonReady(const CustomerRefs& customers);
    void OnServeButtonPressed();
    void OnFoodSold(const FoodData& data);
    void OnFoodReachedEnd(const FoodData& data);
    void EnterStore();
    void ExitStore();
    void FinishLevelDelayed();
    void ProgressGame();
    // Canvas of the caption to a placement over 1 s.
    void TweenCanvas(float angle, const glm::vec3& position, float scale);
    void ChangeCamera(int32_t index);

    std::vector<engine::Ref<FoodBehaviour>> m_FoodBehaviours;
    CustomerRefs m_Customers;
    engine::Ref<Level> m_Level;
    // Doors the runner passed in this level.
    std::vector<engine::Ref<Door>> m_Doors;
    bool m_CheckNextFrame = false;
    float m_LateralSpeed = 5.0f;
    float m_Dpi = 200.0f;
    float m_MaxSpeed = 0.0f;
    // False until the first touch of a level; gates all movement.
    bool m_ShouldMove = false;
    glm::vec3 m_ClickPosition{0.0f};
    float m_CameraX = 0.0f;
    int32_t m_Money = 0;
    float m_DefaultSpeed = 0.0f;
    bool m_LevelEndReached = false;
    int32_t m_EndBoxCount = 0;
    bool m_CanSpeedUp = true;
    bool m_EnteredDoor = false;
    // The runner is pulled to the centre and touches are ignored.
    bool m_Overridden = false;
    std::vector<engine::Ref<engine::Text>> m_PositiveTexts;
    std::vector<engine::Ref<engine::Text>> m_NegativeTexts;
    // The next money update is the level's first and only sets the caption.
    bool m_FirstDough = true;
    // Parked at the end: per-frame work stops.
    bool m_AtEnd = false;
    engine::Ref<engine::GameObject> m_LevelEndTarget;
    int32_t m_EndMoney = 0;
    int32_t m_BaseMoney = 0;

    engine::Connection m_LevelLoadedConnection;
    engine::Connection m_FoodCollectedConnection;
    engine::Connection m_FoodDiedConnection;
    engine::Connection m_MoneyAddedConnection;
    engine::Connection m_LevelEndConnection;
    engine::Connection m_ServeReadyConnection;
    engine::Connection m_ServePressedConnection;
    engine::Connection m_FoodSoldConnection;
    engine::Connection m_FoodReachedEndConnection;
};

}  // namespace game
