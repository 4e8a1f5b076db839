#pragma once
// The screen manager of the game scene: a component on the canvas object and the Instance from its
// creation until it is destroyed. It owns only the flying coin clones, which destroy themselves.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"

namespace game {

class MainMenuPanel;
class LevelPassedPanel;
class PlayPanel;
class GameoverPanel;
class SettingsPanel;
class OfflineEarningPanel;
class RateusPanel;
class ShopPanel;

class GuiManager : public engine::Component {
public:
    // The live manager, or nullptr when there is none.
    static GuiManager* Instance();

    // Set in the scene.
    engine::Ref<engine::Text> LevelText;
    engine::Ref<game::RateusPanel> RateusPanel;
    engine::Ref<game::MainMenuPanel> MainMenuPanel;
    engine::Ref<game::LevelPassedPanel> LevelPassedPanel;
    engine::Ref<game::PlayPanel> PlayPanel;
    engine::Ref<game::GameoverPanel> GameoverPanel;
    engine::Ref<game::SettingsPanel> SettingsPanel;
    engine::Ref<engine::RectTransform> SettingsButton;
    engine::Ref<engine::RectTransform> RestartButton;
    engine::Ref<game::OfflineEarningPanel> OfflineEarningPanel;
    engine::Ref<game::ShopPanel> ShopPanel;
    // Every on-screen copy of the balance.
    std::vector<engine::Ref<engine::Text>> m_CoinTexts;
    // The coin icon every flying coin is cloned from, and the counter icon they fly to.
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::RectTransform> m_TargetTransform;
    engine::Ref<engine::Text> m_FpsText;
    engine::Ref<engine::GameObject> m_BistroPopup;

    // Raised after the shop opened (true) or closed (false).
    engine::Signal<bool> OnShopStateChanged;

    // The settings panel is on screen; the settings panel keeps it, the runner does not move meanwhile.
    bool SettingsPanelActive = false;

    // Canvas rectangle in canvas units, and its height over its width.
    glm::vec2 CanvasSize() const;
    float AspectRatio() const;
    // Screen height over width in pixels; phones past 2.15 have a notch, from 2.0 they are tall.
    static float GetAspect();
    static bool IsPhoneX();
    static bool IsTallScreen();

    // The one way the coin balance changes. `initial` changes it silently; otherwise coins fly from
    // `position`. `reward` adds a second flight which, with `processAtEnd`, holds the game manager's
    // WaitingForReward until it lands and then moves the level-passed panel on. Sums saturate.
    void UpdateTotalMoney(int32_t count, bool initial = false, glm::vec3 position = glm::vec3(0.0f),
                          bool reward = false, bool processAtEnd = true);
    int32_t TotalMoney() const { return m_TotalMoney; }

    void RefreshMainUI();
    void OnGameStateChanged(game::GameState state);
    void InitializePanels();
    void UpdateShop(bool opened);
    void OpenShop();
    void CloseShop();
    void PushRestaurantErrorText();

    // Button handlers.
    void OnSettingsPressed();
    void OnSettingsCloseClicked();
    void OnMainMenuStartClicked();
    void OnGameOverRestartClicked();
    void OnLevelPassedClicked();
    void ShopOpenClick();
    void RestartButtonClick();
    void FpsButtonPressed();

    static constexpr int kFpsToggleTaps = 10;
    static constexpr float kFpsTapWindow = 0.4f;
    static constexpr int kFlyingCoins = 6;
    static constexpr float kCoinFlightTime = 0.6f;
    static constexpr float kCoinInterval = 0.1f;
    static constexpr float kFlightTail = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Six coins from `position` to the counter; with `processAtEnd` it holds and then releases the reward.
    engine::Routine MoneyCoroutine(glm::vec3 position, bool processAtEnd);
    void SpawnCoin(const glm::vec3& spawnPoint);
    void UpdateFpsToggle();

    int32_t m_TotalMoney = 0;
    int32_t m_FpsClickAmount = 0;
    float m_Timer = kFpsTapWindow;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Connection m_GameStateConnection;
};

}  // namespace game
