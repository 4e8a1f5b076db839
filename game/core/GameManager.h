#pragma once
// The single controller of a running game: state machine, level catalogue and level objects, coin
// total and the rewarded-video gateway. One per "Game" scene, reached through Instance(); it owns
// the level object it creates and destroys it when the level is left.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/deferred/Routine.h"
#include "engine/platform/AdsService.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Template.h"
#include "game/config/ConfigModels.h"
#include "game/core/CustomerRecords.h"
#include "game/core/GameState.h"
#include "game/core/Level.h"
#include "game/core/LevelInfo.h"
#include "game/core/RewardReason.h"
#include "game/core/ThemeSettings.h"
#include "game/services/DebugOptionsResolutionPreset.h"

namespace game {

class PlayerBehaviour;
struct ShopItem;

class GameManager : public engine::Component {
public:
    // The one game manager, or nullptr before its creation and after its destruction.
    static GameManager* Instance();

    // Every assignment reports to analytics and raises GameStateChanged, even with the same value.
    game::GameState GameState() const { return m_GameState; }
    void SetGameState(game::GameState state);
    engine::Signal<game::GameState> GameStateChanged;

    // Set in the scene.
    std::shared_ptr<game::LevelInfo> LevelInfo;
    std::shared_ptr<game::ThemeSettings> ThemeSettings;
    engine::Ref<engine::Light> DirectionalLight;
    // The runner (set in the scene); may be absent in tests that need no runner.
    engine::Ref<game::PlayerBehaviour> PlayerBehaviour;
    bool SimulatedRewardVideoReady = false;
    // Levels past the catalogue come from the whole catalogue (true) or from the loop start on.
    bool LoopAllLevels() const { return m_LoopAllLevels; }
    void SetLoopAllLevels(bool loopAll) { m_LoopAllLevels = loopAll; }
    // 1-based; replaced by the remote loop start when a level set is configured.
    int32_t LoopStartLevel() const { return m_LoopStartLevel; }
    void SetLoopStartLevel(int32_t levelNo) { m_LoopStartLevel = levelNo; }

    // The scene's main camera, taken at creation.
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<Level> CurrentLevel;
    bool FirstUpdate = true;
    int32_t CoinCount = 0;
    bool UseRestaurant = true;
    std::optional<game::RestaurantData> RestaurantData;
    std::optional<game::MenuUpgradeData> MenuUpgradeData;
    // Food kind name to the level number from which its levels start.
    std::map<std::string, int32_t> FoodStarts;
    bool UseAllFood() const { return !FoodStarts.empty(); }

    static int32_t GiftBoxStart();
    static void SetGiftBoxStart(int32_t levelNo);
    static int32_t GiftBoxFrequency();
    static void SetGiftBoxFrequency(int32_t levels);
    static const std::optional<std::vector<std::string>>& ChestItemSet();
    static void SetChestItemSet(std::optional<std::vector<std::string>> items);
    // None at start; another preset switches the screen to its size, windowed.
    static game::ResolutionPreset ResolutionPreset();
    static void SetResolutionPreset(game::ResolutionPreset preset);
    static void SetResolution(int32_t width, int32_t height);

    void ProgressGame();
    // From Playing only.
    void GameOver();
    void Restart();
    // Replaces the level object by the level for `levelNumber`; a `preferredLevelIndex` inside the
    // catalogue is used as is. When no template can be had, the current level and the stored level
    // number stay and an error is logged.
    void GoTo(int32_t levelNumber, int32_t preferredLevelIndex);
    // Catalogue index for a 1-based level number; past the catalogue it draws from the shuffled
    // pool and stores the draw. -1 (logged) when the refilled pool is empty.
    int32_t GetLevelIndex(int32_t levelNumber);

    void UpdateCoins(int32_t coins, bool updateRegistry);
    // Nothing happens when the total would fall below zero; sums saturate.
    void UpdateCoinsDiff(int32_t coinDiff, bool updateRegistry);
    void ChangeSpeed();
    void ReadRemoteConfig();
    void OnRemoteConfigReady();
    void LoadLevels();
    void SaveDate();
    void NotifyOffline();

    const std::vector<std::string>& ActiveLevels() const { return m_ActiveLevels; }
    // Catalogue indices still to be drawn for levels past the catalogue; the last is drawn next.
    const std::vector<int32_t>& RecurringLevels() const { return m_RecurringLevels; }
    const std::optional<game::LevelData>& GetLevelData() const { return m_LevelData; }

    // Rewarded videos.
    int32_t CoinToReward = 0;
    bool WaitingForReward = false;
    CustomerMap CustomerLevels;
    CustomerMap CustomerRewardedAdCount;

    bool RewardedReady() const { return SimulatedRewardVideoReady || m_RewardedReady; }
    bool IsRewardedVideoReady() const { return RewardedReady(); }
    RewardReason CurrentRewardReason() const { return m_RewardReason; }
    void PlayRewardedVideo(RewardReason reason);
    void WatchRewardedGetCoin();
    void WatchRewardedAndGift();
    void OnRewardResult(engine::RewardedResult result);
    void UpdateCustomerData(const std::string& id, int32_t level);
    void UpdateRewardedCount(const std::string& id, int32_t count);

    // The shop item last handed out by a gift chest or a random unlock; null when none.
    const std::shared_ptr<ShopItem>& LastReceivedGift() const { return m_LastReceivedGift; }
    void SetLastReceivedGift(std::shared_ptr<ShopItem> gift) { m_LastReceivedGift = std::move(gift); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine ResetLevel();
    // The stored extended index when it is above 0, else -1.
    static int32_t PreferredLevelIndex();
    engine::TemplatePtr LevelTemplate(const std::string& path);
    void DestroyCurrentLevel();
    void GrantReward(RewardReason reason);
    void OnAdsInitialized();

    void InitializePanels();
    void ShowTotalMoney(int32_t coinDiff);
    void PayCoinReward();
    void PayShopWatchReward();
    void OpenGiftChest();
    void GiveRunnerExtraDough();
    void PayDoubleOfflineEarnings();
    void HandRatingLevels();
    void RegisterLevelOption();

    game::GameState m_GameState = game::GameState::MainMenu;
    bool m_LoopAllLevels = true;
    int32_t m_LoopStartLevel = 1;
    std::vector<std::string> m_ActiveLevels;
    std::map<std::string, engine::TemplatePtr> m_LevelPrefabCache;
    std::vector<int32_t> m_RecurringLevels;
    std::optional<game::LevelData> m_LevelData;
    // The object made from the last template, kept even when it lacks a Level component.
    engine::Ref<engine::GameObject> m_LevelObject;

    bool m_RewardedReady = false;
    RewardReason m_RewardReason = RewardReason::None;
    std::shared_ptr<ShopItem> m_LastReceivedGift;

    engine::Connection m_ConfigConnection;
    engine::Connection m_AdsInitializedConnection;
    engine::Connection m_RewardResultConnection;
};

}  // namespace game
