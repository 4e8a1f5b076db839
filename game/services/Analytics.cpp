/*
 * Reports game events to several services, each in its own step so that one refusal does not stop
 * the next. Most events go through SendEvent, which sends to the publisher service and then to
 * AnalyticsBackend; level and purchase events call both directly because their parameters differ.
 * Level start, pass and fail share a start time and a retry counter, and shop open and close share
 * a second start time, so the opening call has to come before the closing one for a meaningful
 * duration.
 */
#include "game/services/Analytics.h"

#include <exception>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/ServiceError.h"
#include "engine/platform/Services.h"
#include "game/core/Registry.h"
#include "game/services/AnalyticsBackend.h"

namespace game {

engine::Ref<Analytics> Analytics::m_Instance;

struct AnalyticsStatics {
    static void Reset() { Analytics::m_Instance.Reset(); }
};

namespace {

const engine::StaticReset s_analyticsReset{"game.Analytics", &AnalyticsStatics::Reset};

// Platform refusals never reach the player: the event is dropped with a log line.
void Guarded(std::string_view what, const std::function<void()>& call) {
    // Only ServiceError is swallowed here; an exception of another type still reaches the caller.
    try {
        call();
    } catch (const engine::ServiceError& error) {
        engine::Debug::LogWarning("Analytics: " + std::string(what) + " not sent: " + error.what());
    }
}

int LevelNow() {
    return Registry::CurrentLevelNo();
}

}  // namespace

Analytics* Analytics::Instance() {
    if (!m_Instance) {
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        // The new component registers itself in Awake, which has to run within this call for
        // m_Instance to be set on return.
        object->AddComponent<Analytics>();
    }
    return m_Instance.Get();
}

void Analytics::Init() {
    Instance();
}

void Analytics::Awake() {
    if (m_Instance && m_Instance.Get() != this) {
        // A second copy removes its whole object and leaves before it can replace the registered
        // instance.
        engine::Destroy(&GetGameObject());
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void Analytics::Start() {
    // The instance check keeps a duplicate from reporting a second activation.
    if (m_Instance.Get() == this) ReportAppActivation();
}

void Analytics::OnApplicationPause(bool paused) {
    // Only the return from a pause counts as an activation; going into the pause sends nothing.
    if (!paused && m_Instance.Get() == this) ReportAppActivation();
}

void Analytics::OnDestroy() {
    // A destroyed duplicate leaves the real instance registered.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void Analytics::ReportAppActivation() {
    Guarded("app activation", [] {
        auto& appEvents = engine::Services::AppEvents();
        // Activation needs an initialized service. When it is already up the event goes out at
        // once; otherwise initialization is started and the event waits for its callback.
        if (appEvents.IsInitialized()) {
            appEvents.ActivateApp();
            return;
        }
        appEvents.Initialize([](bool succeeded) {
            if (!succeeded) return;
            // Guarded again because the callback may run after the outer guard has returned, when
            // that try block no longer covers it.
            Guarded("app activation", [] { engine::Services::AppEvents().ActivateApp(); });
        });
    });
}

void Analytics::SendEvent(std::string_view name, const engine::AnalyticsParameters& parameters) {
    // The publisher gets the level as a separate argument, while the backend call below gets only
    // the name and parameters. A refusal here is logged and the backend call still runs.
    Guarded(name, [&] { engine::Services::Analytics().CustomEvent(name, LevelNow(), parameters); });
    AnalyticsBackend::Instance()->LogEvent(name, parameters);
}

void Analytics::SendStartLevel() {
    const int level = LevelNow();
    Guarded("level started", [&] { engine::Services::Analytics().LevelStarted(level, {}); });
    SendAttributionLevelEvent(level);
    // SendPassLevel subtracts this value, so each start restarts the measurement, including a
    // retry of the same level.
    m_LevelStartTime = engine::Time::GetTime();
    // The counter holds the fails since the last pass. After two fails the next start sends
    // RetryLevel with 2; a first attempt sends no such event.
    if (m_RetryLevelCounter > 0) SendRetryLevelEvent(m_RetryLevelCounter);
    AnalyticsBackend::Instance()->LogEvent("level_started", {{"level", level}});
}

void Analytics::SendRetryLevelEvent(int retryLevel) {
    SendEvent("RetryLevel", {{"Retry", retryLevel}});
}

void Analytics::SendPassLevel() {
    const int level = LevelNow();
    // Taken before the sends so that both services get the same duration. If the start was at 12.0
    // and the clock now reads 50.5, it is 38.5.
    const double duration = double(engine::Time::GetTime() - m_LevelStartTime);
    Guarded("level completed", [&] {
        engine::Services::Analytics().LevelCompleted(level, 0, {{"duration", duration}});
    });
    // Passing ends the run of retries, so the next level start sends no RetryLevel event.
    m_RetryLevelCounter = 0;
    AnalyticsBackend::Instance()->LogEvent("level_completed", {{"level", level}, {"duration", duration}});
}

void Analytics::SendFailLevel() {
    const int level = LevelNow();
    Guarded("level failed", [&] { engine::Services::Analytics().LevelFailed(level, 0, {}); });
    // Counted even when the publisher refused the event, as Guarded returns normally after
    // logging.
    ++m_RetryLevelCounter;
    AnalyticsBackend::Instance()->LogEvent("level_failed", {{"level", level}});
}

void Analytics::SendAttributionLevelEvent(int levelNo) {
    // Called on every level start, but only milestone levels go further: level 20 does, level 21
    // returns here without a log line.
    if (!AnalyticsSettings::IsAttributionMilestone(levelNo)) return;
    // The tokens live in the backend's settings, so the backend must have been configured before a
    // milestone level starts.
    const auto token = AnalyticsBackend::Instance()->Settings().AttributionToken(levelNo);
    if (!token) {
        engine::Debug::LogWarning("Analytics: no attribution token is set for level " +
                                  std::to_string(levelNo) + "; milestone event not sent");
        return;
    }
    try {
        engine::Services::Attribution().TrackEvent(*token);
    } catch (const engine::ServiceError&) {
        // The message may quote the token, so only the level is reported.
        engine::Debug::LogWarning("Analytics: attribution event for level " + std::to_string(levelNo) +
                                  " was refused; ignored");
    }
}

void Analytics::SendRewardedShown(std::string_view rewardType) {
    // A rewardType of "coins" gives the event name "rw_coins_impression".
    SendEvent("rw_" + std::string(rewardType) + "_impression");
}

void Analytics::SendRewardedEvent(RewardReason rewardReason, std::string_view outcome) {
    // The given, failed and skipped reports differ only in the outcome, which ends the name, as in
    // "_ad_completed".
    SendEvent("rw_" + std::string(RewardReasonName(rewardReason)) + "_ad_" + std::string(outcome));
}

void Analytics::SendRewardedGiven(RewardReason rewardReason) {
    SendRewardedEvent(rewardReason, "completed");
}

void Analytics::SendRewardedFailed(RewardReason rewardReason) {
    SendRewardedEvent(rewardReason, "failed");
}

void Analytics::SendRewardedSkipped(RewardReason rewardReason) {
    SendRewardedEvent(rewardReason, "skipped");
}

void Analytics::SendRateCancel() {
    SendEvent("rate_us_later_tapped");
}

void Analytics::SendRateSubmit(int rating) {
    SendEvent("rate_us_submitted", {{"star", rating}});
}

void Analytics::SendShopItemBuy(std::string_view category, int /*tier*/, std::string_view item) {
    const std::string itemText(item);
    const std::string categoryText(category);
    // Sent without SendEvent because the backend's copy carries the level as a parameter, whereas
    // the publisher takes it as an argument.
    Guarded("ShopBuyItem", [&] {
        engine::Services::Analytics().CustomEvent("ShopBuyItem", LevelNow(),
                                                  {{"Item", itemText}, {"Category", categoryText}});
    });
    AnalyticsBackend::Instance()->LogEvent(
        "ShopBuyItem", {{"Level", LevelNow()}, {"Item", itemText}, {"Category", categoryText}});
}

void Analytics::SendShopOpen() {
    // The shop is timed with real time since startup, not with the GetTime clock used for levels.
    // SendShopClose must read the same clock.
    m_ShopStartTime = float(engine::Time::RealtimeSinceStartup());
    SendEvent("ShopOpen");
}

void Analytics::SendShopClose() {
    const double duration = engine::Time::RealtimeSinceStartup() - double(m_ShopStartTime);
    SendEvent("ShopClose", {{"duration", duration}});
}

void Analytics::SendBistroOpen() {
    SendEvent("BistroOpen");
}

void Analytics::SendCurrencyEarned(int currencyAmount) {
    SendEvent("currencyname_earned", {{"currencyname_count", currencyAmount}});
}

void Analytics::SendRestartTapped() {
    SendEvent("ingame_restart_tapped");
}

void Analytics::SendSettingsTapped() {
    SendEvent("settings_tapped");
}

void Analytics::SendSoundDisabled() {
    SendEvent("sfx_disabled");
}

void Analytics::SendSoundEnabled() {
    SendEvent("sfx_enabled");
}

void Analytics::SendVibrationDisabled() {
    SendEvent("vibration_disabled");
}

void Analytics::SendVibrationEnabled() {
    SendEvent("vibration_enabled");
}

}  // namespace game
