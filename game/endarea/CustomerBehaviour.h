#pragma once
// One restaurant table of a level and its unlock and level-up offers: a component of the level
// object, created and destroyed with it; the characters it seats are children of its prop parent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CustomerBehaviour : public engine::Component {
public:
    // Set in the editor.
    std::vector<engine::Ref<engine::GameObject>> m_FoodTargets;  // table spots, in serving order
    std::vector<engine::Ref<engine::GameObject>> m_MoneyBlasts;  // one per food spot
    std::vector<engine::Ref<engine::GameObject>> m_Chairs;
    std::vector<engine::TemplatePtr> m_CharacterPrefabs;
    engine::Ref<engine::GameObject> m_PropParent;       // table, characters, props: unlocked only
    engine::Ref<engine::GameObject> m_UpgradeUIParent;  // the unlock offer
    std::vector<engine::Ref<engine::Text>> m_PriceTexts;
    engine::Ref<engine::GameObject> m_PriceParent;
    engine::Ref<engine::GameObject> m_VideoParent;
    std::vector<engine::Ref<engine::GameObject>> m_PriceIcons;  // 0 coin, 1 video
    engine::Ref<engine::GameObject> m_Mask;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Outline;
    std::vector<engine::Ref<engine::GameObject>> m_ButtonParts;
    std::vector<engine::Ref<engine::GameObject>> m_PropLevels;  // from level 1 upward
    std::vector<engine::Ref<engine::Canvas>> m_Canvases;
    engine::Ref<engine::GameObject> m_Upgrade2UIParent;  // the level-up offer
    engine::Ref<engine::Text> m_Price2Text;
    engine::Ref<engine::Text> m_Level2Text;
    std::vector<engine::Ref<engine::GameObject>> m_Price2Icons;  // 0 coin, 1 video
    engine::Ref<engine::GameObject> m_Mask2;
    engine::Ref<engine::Button> m_Button2;
    // Persistent identity: unique across customers, free of ';' and '-' (the record separators).
    std::string m_UniqueID;
    int32_t m_CharacterCount = 0;  // at most the chairs and the character templates
    int32_t m_BasePrice = 200;
    float m_Multiplier = 1.0f;
    int32_t m_RequiredRewardedCount = 1;

    static constexpr const char* Positive = "Positive";
    static constexpr const char* Negative = "Negative";
    // Six unlocked customers open the level-up offers.
    static constexpr int32_t kUpgradeOpenCount = 6;
    static constexpr int32_t kLevelUpSurcharge = 5000;
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kVideoPulseScale = 0.22f;
    static constexpr float kButtonPulseScale = 1.2f;
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kVideoCountedScale = 1.2f;
    static constexpr float kVideoCountedSeconds = 0.25f;
    static constexpr float kLevelUpOfferDelay = 0.05f;
    static constexpr float kChairDrop = 0.05f;

    // The price of the next upgrade from `level`: unlocking costs the base price, level 2 the base
    // plus 5000, then 1.5, 2, 2.5... times that; above 1000 rounded down to hundreds.
    static int32_t PriceFor(int32_t basePrice, int32_t level);

    // Both forms arrange the table; the finish line calls one before its first frame.
    void Setup(int32_t index);
    void Setup(int32_t price, float multiplier, int32_t rewardedCount, int32_t index);
    // Bound to both offer buttons: in table order, with coins or (short of them) a rewarded video.
    void Upgrade();
    // A served item landed on food spot `index`.
    void React(bool goodReaction, int32_t index);
    void ReactToBistro(bool active);

    bool HasTable() const { return m_CustomerLevel > 0; }
    float Multiplier() const;
    const std::vector<engine::Ref<engine::GameObject>>& FoodTargets() const { return m_FoodTargets; }
    bool UpgradeIsOpen() const;

    int32_t CustomerLevel() const { return m_CustomerLevel; }
    int32_t WatchedRewardedCount() const { return m_WatchedRewardedCount; }
    int32_t UpgradePrice() const { return m_UpgradePrice; }
    int32_t Index() const { return m_Index; }
    bool GeneratedPeople() const { return m_GeneratedPeople; }
    bool ReachedEnd() const { return m_ReachedEnd; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Arrange();
    void SeatCharacters();
    void ShowPropLevel();
    void ChangeUiStatus();
    void UpdateUI();
    void UpdateUI2(bool shouldOpen);
    void ProcessUpgrade();
    void StartOfferPulse();
    void StopOfferPulse();
    void OpenLevelUpOffer();

    void OnTotalMoneyUpdated();
    void OnCustomerUpgraded();
    void OnServeButtonReady();
    void OnFoodReachedEnd();
    void OnServeButtonPressed();

    engine::Routine PositiveReaction();
    engine::Routine NegativeReaction();

    int32_t m_WatchedRewardedCount = 0;
    int32_t m_CustomerLevel = 0;
    int32_t m_UpgradePrice = 0;
    bool m_Upgraded = false;
    int32_t m_Index = 0;
    bool m_GeneratedPeople = false;
    bool m_RewardedReady = false;
    bool m_ReachedEnd = false;

    engine::Tween m_VideoCountedPulse;
    engine::Connection m_MoneyConnection;
    engine::Connection m_UpgradedConnection;
    engine::Connection m_ServeReadyConnection;
    engine::Connection m_LevelEndConnection;
    engine::Connection m_ServePressedConnection;
};

}  // namespace game
