/*
 * Runs the game's main loop of states: menu, playing, passed or failed, and back to the menu with
 * a level loaded. Awake reads the configuration and builds the level catalogue; the first Update
 * then loads the stored level through GoTo, which the later level changes use too. Progress, coins
 * and dates are kept in the Registry, while state changes and money reach the rest of the game
 * through events. Rewarded videos are started with a reason that is remembered until the result
 * callback grants the reward. The current instance and a few tunable values are static and return
 * to their defaults on a static reset.
 */
#include "game/core/GameManager.h"

#include "game/runner/PlayerBehaviour.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Resources.h"
#include "engine/text/Format.h"
#include "game/config/Config.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/EventManager.h"
#include "game/core/Extensions.h"
#include "game/core/Intro.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/screens/ChestOpenLevelPassedPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/OfflineEarning.h"
#include "game/screens/OfflineEarningPanel.h"
#include "game/screens/RateusManager.h"
#include "game/screens/ShopPanel.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsBackend.h"
#include "game/services/DebugOptions.h"
#include "game/services/DebugOptionsCustomization.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

// Awake asks for 60 frames a second, so at that rate the rewarded-video state is refreshed about
// once a second.
constexpr uint64_t kAdsPollFrames = 60;

struct GameManagerStatics {
    engine::Ref<GameManager> instance;
    int32_t giftBoxStart = 5;
    int32_t giftBoxFrequency = 10;
    std::optional<std::vector<std::string>> chestItemSet;
    game::ResolutionPreset resolutionPreset = game::ResolutionPreset::None;
};

// Constant-initialised: Instance() is asked for many times a frame and needs no first-use guard.
constinit GameManagerStatics g_Statics;

GameManagerStatics& S() {
    return g_Statics;
}

const engine::StaticReset s_gameManagerReset{"game.GameManager", [] { S() = GameManagerStatics{}; }};

template <class T>
std::optional<T> Copy(const T* value) {
    // Takes a copy of what the config points to, so the manager's data does not depend on how long
    // the config keeps it; null becomes an empty optional.
    return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

// Null before Awake has run and after the registered manager's OnDestroy, so callers must check
// it.
GameManager* GameManager::Instance() {
    return S().instance.Get();
}

int32_t GameManager::GiftBoxStart() {
    return S().giftBoxStart;
}
void GameManager::SetGiftBoxStart(int32_t levelNo) {
    S().giftBoxStart = levelNo;
}
int32_t GameManager::GiftBoxFrequency() {
    return S().giftBoxFrequency;
}
void GameManager::SetGiftBoxFrequency(int32_t levels) {
    S().giftBoxFrequency = levels;
}
const std::optional<std::vector<std::string>>& GameManager::ChestItemSet() {
    return S().chestItemSet;
}
void GameManager::SetChestItemSet(std::optional<std::vector<std::string>> items) {
    S().chestItemSet = std::move(items);
}
game::ResolutionPreset GameManager::ResolutionPreset() {
    return S().resolutionPreset;
}
void GameManager::SetResolutionPreset(game::ResolutionPreset preset) {
    const std::optional<ResolutionSize> size = ResolutionPresets::Size(preset);
    // None is a valid choice that has no size: it is stored and the screen stays as it is. Another
    // preset without a size is refused, and the stored preset is kept.
    if (!size && preset != game::ResolutionPreset::None) {
        engine::Debug::LogError(
            engine::Format("GameManager: no resolution preset {0}; the screen stays", int32_t(preset)));
        return;
    }
    S().resolutionPreset = preset;
    if (size) SetResolution(size->Width, size->Height);
}
void GameManager::SetResolution(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        engine::Debug::LogError(
            engine::Format("GameManager: no screen of {0} x {1}; the screen stays", width, height));
        return;
    }
    // The app keeps a window (never full screen) the size of the engine's screen.
    engine::Screen::Set(width, height, engine::Screen::Dpi());
}

void GameManager::Awake() {
    S().instance = this;
    MainCamera = engine::Camera::Main();
    SetGameState(game::GameState::MainMenu);
    // Touches already drive the pointer in the engine's input.
    engine::Time::SetTargetFrameRate(60);

    Config* config = Config::Instance();
    // Connect first, then check: a configuration that is already there is read at once, and one
    // that arrives later comes through the callback.
    m_ConfigConnection = config->OnRemoteConfigInited.Connect([this] { OnRemoteConfigReady(); });
    if (config->RemoteConfigInited()) ReadRemoteConfig();

    // Must follow ReadRemoteConfig, which may set UseRestaurant and so decide whether the customer
    // records are loaded. The debug option comes last because its range is the size of the
    // catalogue.
    LoadLevels();
    RegisterLevelOption();
}

void GameManager::Start() {
    Intro::InitAds();
    engine::AdsService& ads = engine::Services::Ads();
    try {
        m_AdsInitializedConnection = ads.OnInitialized([this] { OnAdsInitialized(); });
        if (ads.IsInitialized()) OnAdsInitialized();
    } catch (const std::exception&) {
    }
    // A separate try block, so an exception while subscribing to initialisation does not prevent
    // the reward subscription.
    try {
        m_RewardResultConnection =
            ads.OnRewardedResult([this](engine::RewardedResult result) { OnRewardResult(result); });
    } catch (const std::exception&) {
    }
    // A fresh launch counts as a return from being away, just like a resume from pause.
    NotifyOffline();
}

void GameManager::Update() {
    if (engine::Time::FrameCount() % kAdsPollFrames == 0) {
        engine::AdsService& ads = engine::Services::Ads();
        if (!ads.IsInitialized()) return;
        try {
            m_RewardedReady = ads.IsRewardedReady();
        } catch (const std::exception&) {
        }
    }
    if (FirstUpdate) {
        // The preferred index brings back the recurring level that was drawn before the game was
        // closed, instead of drawing another.
        GoTo(Registry::CurrentLevelNo(), PreferredLevelIndex());
        InitializePanels();
        FirstUpdate = false;
    }
}

void GameManager::OnDestroy() {
    // Only the registered manager clears the slot; if another one has already taken it in its
    // Awake, that reference must stay.
    if (S().instance.Get() == this) S().instance.Reset();
    // The callbacks capture this, so they must be cut before the object goes away.
    m_ConfigConnection.Disconnect();
    m_AdsInitializedConnection.Disconnect();
    m_RewardResultConnection.Disconnect();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveDate();
    else
        NotifyOffline();
}

void GameManager::OnApplicationQuit() {
    SaveDate();
}

void GameManager::SetGameState(game::GameState state) {
    // Stored before analytics and listeners run, so code they call already sees the new state.
    m_GameState = state;
    switch (state) {
        case game::GameState::GameOver:
            Analytics::Instance()->SendFailLevel();
            break;
        case game::GameState::LevelPassed:
            Analytics::Instance()->SendPassLevel();
            break;
        case game::GameState::Playing:
            Analytics::Instance()->SendStartLevel();
            break;
        case game::GameState::MainMenu:
        case game::GameState::Loading:
            break;
    }
    GameStateChanged.Raise(m_GameState);
}

// Moves one step on from the current state. Passing level 7 raises LevelPassed while the registry
// still says 7, then stores 8; the next call loads 8 and returns to the menu. After a game over
// the same level is loaded again, and calls during Loading do nothing.
void GameManager::ProgressGame() {
    switch (m_GameState) {
        case game::GameState::MainMenu:
            SetGameState(game::GameState::Playing);
            break;
        case game::GameState::Playing:
            // Listeners of LevelPassed still read the number of the level just passed.
            SetGameState(game::GameState::LevelPassed);
            Registry::SetCurrentLevelNo(SaturatingAdd(Registry::CurrentLevelNo(), 1));
            Registry::Save();
            break;
        case game::GameState::LevelPassed:
            // A pending coin reward holds the game on the passed level, so the next level does not
            // replace it during the payout.
            if (WaitingForReward) return;
            // GoTo replaces the level object only once the next one can be made.
            GoTo(Registry::CurrentLevelNo(), -1);
            SetGameState(game::GameState::MainMenu);
            break;
        case game::GameState::GameOver:
            StartCoroutine(ResetLevel());
            break;
        case game::GameState::Loading:
            break;
    }
}

engine::Routine GameManager::ResetLevel() {
    // Loading makes ProgressGame and GameOver do nothing during the frame of waiting, so a second
    // tap cannot start a second reset.
    SetGameState(game::GameState::Loading);
    co_await engine::NextFrame{};
    GoTo(Registry::CurrentLevelNo(), PreferredLevelIndex());
    SetGameState(game::GameState::MainMenu);
}

void GameManager::GameOver() {
    // Counts only while playing: a repeated call, or a failure reported after the level was
    // passed, sends no second result to analytics.
    if (m_GameState == game::GameState::Playing) SetGameState(game::GameState::GameOver);
}

// Reloads at once, without the Loading state and the one-frame wait of ResetLevel.
void GameManager::Restart() {
    GoTo(Registry::CurrentLevelNo(), PreferredLevelIndex());
    SetGameState(game::GameState::MainMenu);
}

// Gives the index GetLevelIndex last drew, so a retry or relaunch replays that level. -1 tells
// GoTo to work out the index from the level number; ProgressGame passes -1 itself after a pass, so
// that a new level is drawn.
int32_t GameManager::PreferredLevelIndex() {
    const int32_t stored = Registry::ExtendedLevelLastIndex();
    return stored > 0 ? stored : -1;
}

// Resolves the index, path and template before anything is destroyed, so a failure up to that
// point leaves the current level and the stored number as they were. Only a template without a
// Level component fails later, when the old level is already gone.
void GameManager::GoTo(int32_t levelNumber, int32_t preferredLevelIndex) {
    const auto count = int64_t(m_ActiveLevels.size());
    int32_t index = preferredLevelIndex;
    // A preferred index can be stale: 25 in a catalogue of 20 is ignored and the index is worked
    // out from the number.
    if (index < 0 || index >= count) {
        index = GetLevelIndex(levelNumber);
        if (index < 0) {
            engine::Debug::LogError(
                engine::Format("GameManager: no catalogue index for level {0}", levelNumber));
            return;
        }
    }
    // Can still happen after GetLevelIndex, because the recurring pool may have been filled from
    // an earlier, longer catalogue.
    if (index >= count) {
        engine::Debug::LogError(engine::Format(
            "GameManager: level index {0} is outside the catalogue of {1} levels", index, count));
        return;
    }

    const std::string& path = m_ActiveLevels[size_t(index)];
    engine::TemplatePtr levelTemplate = LevelTemplate(path);
    if (!levelTemplate) {
        engine::Debug::LogError("GameManager: no level template at " + path + "; the current level stays");
        return;
    }

    DestroyCurrentLevel();
    Registry::SetCurrentLevelNo(levelNumber);

    engine::GameObject* levelObject = engine::Instantiate(*levelTemplate);
    // Remembered before the component check, so that an object without a Level is still removed by
    // the next DestroyCurrentLevel.
    m_LevelObject = levelObject;
    Level* level = levelObject->GetComponent<Level>();
    if (!level) {
        engine::Debug::LogError("GameManager: the level template at " + path + " has no Level component");
        return;
    }
    CurrentLevel = level;
    // Set before LevelLoadedEvent, so listeners can already read it.
    level->SourcePrefab = levelTemplate;
    // The amount is the one in the registry, so nothing is written and the difference shown is 0;
    // this only refreshes the displays for the new level.
    UpdateCoins(Registry::CoinCount(), false);
    EventManager::LevelLoadedEvent().Raise(CurrentLevel);
}

engine::TemplatePtr GameManager::LevelTemplate(const std::string& path) {
    if (auto it = m_LevelPrefabCache.find(path); it != m_LevelPrefabCache.end()) return it->second;
    engine::TemplatePtr loaded = engine::Resources::Load(path);
    // Only successful loads are cached, so a path that failed is tried again next time.
    if (loaded) m_LevelPrefabCache.emplace(path, loaded);
    return loaded;
}

void GameManager::DestroyCurrentLevel() {
    if (engine::GameObject* object = m_LevelObject.Get()) engine::Destroy(object);
    if (Level* level = CurrentLevel.Get()) engine::Destroy(&level->GetGameObject());
    m_LevelObject.Reset();
    CurrentLevel.Reset();
}

// Level numbers inside the catalogue map straight to an index: 7 gives 6, and 1 or less gives 0.
// Beyond its end, levels are drawn from a shuffled pool. A draw changes the pool and the registry,
// so calling this twice for the same number can give two different levels.
int32_t GameManager::GetLevelIndex(int32_t levelNumber) {
    const int32_t i = levelNumber > 1 ? levelNumber - 1 : 0;
    const auto count = int32_t(std::min<size_t>(m_ActiveLevels.size(), size_t(INT32_MAX)));
    if (i < count) return i;

    // Refilled only when used up, so the looped levels each come once before any repeats. With 30
    // levels and a loop start of 11, the pool holds indexes 10 to 29, which is 20 levels.
    if (m_RecurringLevels.empty()) {
        // A loop start below 1 contributes the single index -1, which GoTo refuses.
        const int64_t start = m_LoopAllLevels ? 0 : std::max<int64_t>(int64_t(m_LoopStartLevel) - 1, -1);
        for (int64_t k = start; k < count; ++k) m_RecurringLevels.push_back(int32_t(k));
        Extensions::Shuffle(m_RecurringLevels);
    }
    // Reached when the loop starts past the end: a loop start of 31 with 30 levels begins at index
    // 30 and adds nothing.
    if (m_RecurringLevels.empty()) {
        engine::Debug::LogError(engine::Format(
            "GameManager: no level to draw for level {0}: {1} levels in the catalogue, loop start {2}",
            levelNumber, count, m_LoopStartLevel));
        return -1;
    }
    const int32_t result = m_RecurringLevels.back();
    m_RecurringLevels.pop_back();
    // Saved so that PreferredLevelIndex can return to this level. The rest of the pool lives only
    // in memory, and a new manager shuffles a new one.
    Registry::SetExtendedLevelLastIndex(result);
    Registry::Save();
    return result;
}

void GameManager::UpdateCoins(int32_t coins, bool updateRegistry) {
    CoinCount = coins;
    // Read before the registry is written, or the difference would come out as 0. With 100 stored
    // and 130 passed in, the display gets 30.
    const int32_t old = Registry::CoinCount();
    if (updateRegistry) {
        Registry::SetCoinCount(coins);
        Registry::Save();
    }
    // Raised after the save, so listeners that read the registry find the new total when it was
    // updated.
    EventManager::TotalMoneyUpdatedEvent().Raise();
    ShowTotalMoney(SaturatingSub(coins, old));
}

void GameManager::UpdateCoinsDiff(int32_t coinDiff, bool updateRegistry) {
    const int32_t sum = SaturatingAdd(CoinCount, coinDiff);
    // A change that would take the total below zero is dropped whole: with 50 coins, a change of
    // -80 leaves 50 and raises no event.
    if (sum >= 0) UpdateCoins(sum, updateRegistry);
}

// Values tested with an if keep their present setting when the config has none. The copied ones,
// such as the level data and the chest set, become empty instead.
void GameManager::ReadRemoteConfig() {
    const Config* config = Config::Instance();
    m_LevelData = Copy(config->GetLevelData());
    RestaurantData = Copy(config->GetRestaurantData());
    MenuUpgradeData = Copy(config->GetMenuUpgradeData());
    if (auto restaurant = config->GetUseRestaurantArea()) UseRestaurant = *restaurant;
    if (auto start = config->GetGiftBoxStart()) SetGiftBoxStart(*start);
    if (auto frequency = config->GetGiftBoxFrequency()) SetGiftBoxFrequency(*frequency);
    if (engine::Light* light = DirectionalLight.Get()) {
        const auto shadows = config->GetUseOfAndroidShadows();
        // Shadows are only ever switched off here; a missing value or true leaves the light as the
        // scene set it.
        if (shadows && !*shadows) light->SetShadows(engine::Light::Shadows::None);
    }
    SetChestItemSet(Copy(config->GetChestItemSet()));
    HandRatingLevels();
}

void GameManager::OnRemoteConfigReady() {
    ReadRemoteConfig();
    // The level in the scene and the recurring pool stay; the new catalogue counts from the next load.
    if (!m_LevelData) return;
    LoadLevels();
    // The debug "Level" range follows the rebuilt catalogue.
    RegisterLevelOption();
}

// Rebuilds the catalogue and what depends on it, but does not load a level. Without LevelInfo the
// count is 0, the catalogue comes out empty and GoTo will refuse to load.
void GameManager::LoadLevels() {
    int32_t count = 0;
    if (LevelInfo)
        count = LevelInfo->LevelCount;
    else
        engine::Debug::LogError("GameManager: no LevelInfo is set");
    // Read here as well, because Awake calls this even when the remote configuration has not
    // arrived and ReadRemoteConfig was skipped.
    m_LevelData = Copy(Config::Instance()->GetLevelData());

    LevelCatalogue::Result catalogue = LevelCatalogue::Build(count, m_LevelData);
    // Absent when no level set is configured; the loop start held so far then stays.
    if (catalogue.LoopStartLevel) m_LoopStartLevel = *catalogue.LoopStartLevel;
    FoodStarts = std::move(catalogue.FoodStarts);
    if (UseRestaurant) {
        // Replaces both maps with the registry's records, so changes must have been saved there
        // first, as the update functions do.
        ParseCustomerData(CustomerLevels);
        ParseCustomerRewardedData(CustomerRewardedAdCount);
    }
    m_ActiveLevels = std::move(catalogue.Levels);
    if (m_ActiveLevels.empty()) engine::Debug::LogError("GameManager: the level catalogue is empty");
}

// The stored date never moves back: a clock set back and then restored would otherwise pay
// for time that was never spent away.
void GameManager::SaveDate() {
    Registry::SetPauseDate(std::max(Registry::PauseDate(), engine::WallClock::Now()));
    Registry::Save();
}

void GameManager::PlayRewardedVideo(RewardReason reason) {
    if (!RewardedReady()) return;
    // The result callback carries only the outcome, so the reason must be stored before the video
    // is shown.
    m_RewardReason = reason;
    engine::Debug::Log("ShowRewarded");
    try {
        engine::Services::Ads().ShowRewarded(RewardReasonName(reason));
    } catch (const std::exception&) {
    }
    Analytics::Instance()->SendRewardedShown(RewardReasonName(reason));
}

void GameManager::WatchRewardedGetCoin() {
    PlayRewardedVideo(RewardReason::WatchAndGetCoin);
}

void GameManager::WatchRewardedAndGift() {
    PlayRewardedVideo(RewardReason::GiftReward);
}

// Failed and Skipped release the wait that holds ProgressGame. Finished grants the reward first
// and clears the reason last, because analytics still needs it.
void GameManager::OnRewardResult(engine::RewardedResult result) {
    switch (result) {
        case engine::RewardedResult::Failed:
            WaitingForReward = false;
            Analytics::Instance()->SendRewardedFailed(m_RewardReason);
            break;
        case engine::RewardedResult::Skipped:
            WaitingForReward = false;
            Analytics::Instance()->SendRewardedSkipped(m_RewardReason);
            break;
        case engine::RewardedResult::Finished:
            GrantReward(m_RewardReason);
            Analytics::Instance()->SendRewardedGiven(m_RewardReason);
            m_RewardReason = RewardReason::None;
            break;
    }
}

void GameManager::GrantReward(RewardReason reason) {
    switch (reason) {
        case RewardReason::CoinRewardX:
            // Set before paying, so ProgressGame is already blocked when the payout starts.
            WaitingForReward = true;
            PayCoinReward();
            break;
        case RewardReason::WatchAndGetCoin:
            PayShopWatchReward();
            break;
        case RewardReason::GiftReward:
            OpenGiftChest();
            break;
        case RewardReason::ExtraDough:
            // The count and the level rise together and are saved before the event, so listeners
            // read the new values. Both stop at the top of their range instead of overflowing.
            Registry::SetExtraDoughCount(SaturatingAdd(Registry::ExtraDoughCount(), 1));
            Registry::SetExtraDoughLevel(SaturatingAdd(Registry::ExtraDoughLevel(), 1));
            Registry::Save();
            GiveRunnerExtraDough();
            EventManager::TotalMoneyUpdatedEvent().Raise();
            break;
        case RewardReason::CustomerUpgrade:
            EventManager::CustomerUpgradedEvent().Raise();
            break;
        case RewardReason::OfflineEarningUpgrade:
            Registry::SetOfflineEarningLevel(SaturatingAdd(Registry::OfflineEarningLevel(), 1));
            Registry::Save();
            EventManager::TotalMoneyUpdatedEvent().Raise();
            break;
        case RewardReason::OfflineEarningClaim:
            PayDoubleOfflineEarnings();
            break;
        case RewardReason::None:
            break;
    }
}

void GameManager::UpdateCustomerData(const std::string& id, int32_t level) {
    // The qualifier is needed: the bare name would find this method itself. A refused update shows
    // only in the log, since the result is not passed on.
    game::UpdateCustomerData(CustomerLevels, id, level);
}

void GameManager::UpdateRewardedCount(const std::string& id, int32_t count) {
    game::UpdateRewardedCount(CustomerRewardedAdCount, id, count);
}

void GameManager::OnAdsInitialized() {
    try {
        AnalyticsBackend::Instance()->SetUserID(engine::Services::Analytics().UserId());
    } catch (const std::exception&) {
    }
}

void GameManager::ChangeSpeed() {
    if (game::PlayerBehaviour* runner = PlayerBehaviour.Get()) runner->SetSpeed(Registry::Speed());
}

// Offers coins for the time since the stored pause date. Nothing is offered unless the config
// explicitly turns menu upgrades on, or when the earning is below 10.
void GameManager::NotifyOffline() {
    const double hours = engine::HoursBetween(Registry::PauseDate(), engine::WallClock::Now());
    const std::optional<bool> active = Config::Instance()->GetMenuUpgradesActive();
    if (!active || !*active) return;
    const uint64_t earning = OfflineEarning::GetOfflineResult(hours);
    if (earning < 10) return;
    // Capped while still 64 bits wide, so a very long absence cannot overflow the narrower coin
    // type.
    const auto coins = int32_t(std::min<uint64_t>(earning, uint64_t(kMoneyMax)));
    GuiManager* gui = GuiManager::Instance();
    OfflineEarningPanel* panel = gui ? gui->OfflineEarningPanel.Get() : nullptr;
    if (!panel) {
        engine::Debug::LogError(
            engine::Format("GameManager: no offline earnings panel to offer {0} coins", coins));
        return;
    }
    // The panel's object is activated before the panel is told the amount.
    panel->GetGameObject().SetActive(true);
    panel->GetNotified(coins);
}

void GameManager::InitializePanels() {
    if (GuiManager* gui = GuiManager::Instance()) gui->InitializePanels();
}

void GameManager::ShowTotalMoney(int32_t coinDiff) {
    if (GuiManager* gui = GuiManager::Instance())
        gui->UpdateTotalMoney(coinDiff, true, glm::vec3(0.0f), false, true);
}

void GameManager::PayCoinReward() {
    GuiManager* gui = GuiManager::Instance();
    if (!gui) {
        engine::Debug::LogError(
            engine::Format("GameManager: no GuiManager to pay the reward of {0} coins", CoinToReward));
        return;
    }
    const game::PlayerBehaviour* runner = PlayerBehaviour.Get();
    // The coins start 2 units below the runner: from (1, 3, 40) that is (1, 1, 40). Without a
    // runner a fixed point below the origin is used.
    const glm::vec3 from = runner ? runner->GetTransform().GetPosition() - glm::vec3(0.0f, 2.0f, 0.0f)
                                  : glm::vec3(0.0f, -5.0f, 0.0f);
    gui->UpdateTotalMoney(CoinToReward, false, from, true, true);
}

void GameManager::PayShopWatchReward() {
    GuiManager* gui = GuiManager::Instance();
    if (game::ShopPanel* shop = gui ? gui->ShopPanel.Get() : nullptr)
        shop->WatchWinSuccess();
    else
        engine::Debug::LogError("GameManager: no shop panel to pay the watch-for-coins reward");
}

void GameManager::OpenGiftChest() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) {
        engine::Debug::LogError("GameManager: no ShopManager to hand out the gift");
        return;
    }
    // The gift is fetched before the view is looked up, so a missing panel costs the player only
    // the opening scene. No gift means there is nothing to show.
    const ShopItemPtr gift = shop->GetGiftBoxItem();
    if (!gift) return;
    GuiManager* gui = GuiManager::Instance();
    const LevelPassedPanel* panel = gui ? gui->LevelPassedPanel.Get() : nullptr;
    if (ChestOpenLevelPassedPanel* chest = panel ? panel->ChestOpenPanel() : nullptr)
        chest->OpenChest(*gift);
    else
        engine::Debug::LogError("GameManager: no chest-opening view; the gift " + gift->UniqueName +
                                " is owned but not shown");
}

void GameManager::GiveRunnerExtraDough() {
    if (game::PlayerBehaviour* runner = PlayerBehaviour.Get()) runner->GetExtraDough();
}

void GameManager::PayDoubleOfflineEarnings() {
    GuiManager* gui = GuiManager::Instance();
    if (OfflineEarningPanel* panel = gui ? gui->OfflineEarningPanel.Get() : nullptr)
        panel->GetRewardedResult();
    else
        engine::Debug::LogError("GameManager: no offline earnings panel to pay the doubled earnings");
}

void GameManager::HandRatingLevels() {
    // An empty optional is handed over when the config has no rating levels.
    RateusManager::Instance()->UpdateRateusLevels(Copy(Config::Instance()->GetRateUsLevels()));
}

void GameManager::RegisterLevelOption() {
    // The upper bound is fixed at the time of the call, so this must run again after each
    // LoadLevels.
    DebugOptionsCustomization::AddOptionRange(DebugOptions::Names::Level, 1.0, double(m_ActiveLevels.size()));
}

}  // namespace game
