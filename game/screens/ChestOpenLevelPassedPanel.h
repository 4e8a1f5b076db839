#pragma once
// The level-passed panel's chest-opening view: a component on a child of the panel, living with
// it. It owns the chest it creates under ChestParent and the reward model on its pedestal; each
// entry destroys the previous ones.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Routine.h"
#include "engine/scene/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemCategory.h"

namespace game {

class LevelPassedPanel;
class Chest;

class ChestOpenLevelPassedPanel : public engine::Component {
public:
    static constexpr float kFillDelay = 0.5f;
    static constexpr float kFillTime = 1.0f;
    static constexpr float kChoicesDelayFull = 0.5f;
    static constexpr float kChoicesDelayShort = 0.2f;
    static constexpr float kOpenTime = 1.5f;
    static constexpr float kRevealTime = 1.0f;
    static constexpr float kTurnTime = 1.5f;
    static constexpr float kChestDropY = -2.0f;
    static constexpr int kChestLayer = 10;
    static constexpr glm::vec3 kPulseScale{1.1f, 1.1f, 0.0f};
    static constexpr float kPulseTime = 0.5f;

    // Set in the scene.
    engine::Ref<engine::GameObject> ProgressBar;
    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Text> PercentageText;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> LoseItButton;
    engine::Ref<engine::Button> EquipButton;
    engine::Ref<engine::Button> NextButton;
    // The rendered chest view.
    engine::Ref<engine::Image> ChestImage;
    engine::Ref<engine::GameObject> ChestParent;
    // The pedestals that receive the reward, by category.
    engine::Ref<engine::GameObject> PizzaParent;
    engine::Ref<engine::GameObject> HandParent;
    engine::Ref<engine::GameObject> ShovelParent;
    engine::Ref<engine::GameObject> HotdogParent;
    engine::Ref<engine::GameObject> DonutParent;
    engine::Ref<engine::Image> m_AdIcon;
    engine::Ref<engine::Text> m_OpenText;
    engine::Ref<engine::Button> m_OpenButton;

    // Entry, when the level-passed panel turns to its chest state.
    void UpdatePanel();
    // The gift video was watched and granted `item`: the chest opens with it.
    void OpenChest(const ShopItem& item);

    // Button handlers.
    void OpenClick();
    void LoseItClick();
    void EquipClick();
    void NextClick();

    void OnShopStateChanged(bool opened);
    void ProgressLevelPassedPanel();

    game::Chest* CurrentChest() const;
    engine::GameObject* Reward() const { return m_Reward.Get(); }
    bool InputDisabled() const { return m_InputDisabled; }
    bool WaitShopCloseToProgress() const { return m_WaitShopCloseToProgress; }
    bool IsOpenButtonPulsing() const { return m_OpenTween.IsActive(); }
    bool IsRewardTurning() const { return m_RewardTween.IsActive(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyReadiness();
    void ShowChoices(float target);
    void OpenReward(ShopItemCategory category, const engine::TemplatePtr& preview);
    engine::Routine RevealReward();
    engine::GameObject* Pedestal(ShopItemCategory category) const;
    void ClearStage();

    engine::Ref<game::LevelPassedPanel> m_LevelPassedPanel;
    engine::Ref<game::Chest> m_Chest;
    bool m_InputDisabled = false;
    engine::Tween m_OpenTween;
    glm::vec3 m_RewardScale{1.0f};
    ShopItemCategory m_RewardCategory = ShopItemCategory::Pizza;
    engine::Ref<engine::GameObject> m_Reward;
    engine::Sequence m_RewardTween;
    bool m_WaitShopCloseToProgress = false;
    bool m_RewardedReady = false;
    engine::Sequence m_EntrySequence;
    engine::Connection m_ShopConnection;
};

}  // namespace game
