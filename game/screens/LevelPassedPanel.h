#pragma once
// The level-passed panel: a component on its panel object under the game canvas, living with the
// scene. It switches its two child views and the chest popup, and owns the chest progress rule.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ChestItem.h"
#include "game/screens/ChestOpenStatus.h"

namespace game {

class MainLevelPassedPanel;
class ChestOpenLevelPassedPanel;

class LevelPassedPanel : public engine::Component {
public:
    enum class LevelPassedPanelState { Main = 0, ChestOpen = 1, ChestPopup = 2 };

    static constexpr int32_t kDefaultChestSkinInterval = 999;
    static constexpr float kPopupDelay = 0.5f;
    static constexpr float kPopupFillTime = 1.0f;
    static constexpr float kAfterPopupDelay = 0.5f;

    // Set in the scene.
    engine::Ref<engine::Text> LevelCompletedText;
    engine::Ref<engine::RectTransform> TapToNextLevelButton;
    // The chest looks, in rotation order; at least one.
    std::vector<game::ChestItem> Chests;
    engine::Ref<MainLevelPassedPanel> m_MainMenuPanel;
    engine::Ref<ChestOpenLevelPassedPanel> m_ChestOpenLevelPassedPanel;
    // Element 0: the title's height when food unlocking is not in use.
    std::vector<float> m_TextY;
    // The chest popup.
    engine::Ref<engine::Text> ChestPercentageText;
    engine::Ref<engine::Image> ChestProgress;
    engine::Ref<engine::Image> ChestIcon;
    engine::Ref<engine::GameObject> ProgressParent;

    // Entering LevelPassed: back to the main view, with the number of the level just passed.
    virtual void UpdatePanel();
    // The current view is done.
    virtual void ProgressPanel();
    // Asks the screen manager to move the game on to the next level.
    void ProgressGame();

    LevelPassedPanelState State() const { return m_State; }
    // Runs the entry of `state`, even when it is the current one.
    void SetState(LevelPassedPanelState state);
    ChestOpenLevelPassedPanel* ChestOpenPanel() const;

    // The remote chest-look interval, else 999 levels.
    static int32_t ChestSkinInterval();
    // Chest progress for the current level number, and for the one before it (the level just
    // passed, once the game manager has counted it).
    ChestOpenStatus GetChestOpenStatus() const;
    ChestOpenStatus GetResultChestStatus() const;
    bool IsChestOpen() const;
    // The popup bar is done: moves on while the game is still in LevelPassed.
    void ProgressAfterPopup();

    // The chest rule for level `level`: the first chest after `start` levels, then one every
    // `frequency` levels; the look changes every `skinInterval` levels. A start or frequency of 0
    // counts every affected level as a full chest; an interval of 0 keeps the first look.
    static ChestOpenStatus ChestStatusFor(int32_t level, int32_t start, int32_t frequency,
                                          int32_t skinInterval, const std::vector<game::ChestItem>& chests);

    // Conditions the level-passed views share.
    // The game unlocks food kinds by level and the remote settings show that progress.
    static bool ShowsFoodUnlock();
    // Every shop item is owned (or there is no shop): no chest is left to win.
    static bool IsAllOwned();
    // The highest food start level, when food unlocking is in use.
    static std::optional<int32_t> LastFoodStart();
    // Every food kind is unlocked by level `levelNo`.
    static bool NoFoodLeftToUnlock(int32_t levelNo);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void EnterMain();
    void EnterChestOpen();
    void EnterChestPopup();
    void RunPopup();
    ChestOpenStatus ChestStatusForLevel(int32_t level) const;

    LevelPassedPanelState m_State = LevelPassedPanelState::Main;
};

}  // namespace game
