/*
 * Plays the game headless, one fixed step at a time, and turns what happens in a level into a
 * LevelResult. The constructor builds the engine, routes the log, scripts the ads, applies remote
 * settings and the start level, and only then boots the content and steps until a level waits in
 * the main menu. PlayLevel then repeats Frame, gathering its counts from event connections and its
 * milestones by comparing the game state from one frame to the next. Trouble is reported as text,
 * in m_StartupFailure or LevelResult::Failure.
 */
#include "tools/autoplay/Session.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"

namespace autoplay {
namespace {

// The ads service wants well-formed keys to start; these start only the scripted stand-in.
nlohmann::json AdSettings() {
    return {{"ads", {{"sdkKey", std::string(86, 'k')}, {"adUnitId", "0123456789abcdef"}}}};
}

// Finished has no case of its own and takes the default, so a value added to AdScript without a
// case here would also count as a finished video.
engine::RewardedResult ToResult(AdScript script) {
    switch (script) {
        case AdScript::Skipped:
            return engine::RewardedResult::Skipped;
        case AdScript::Failed:
            return engine::RewardedResult::Failed;
        default:
            return engine::RewardedResult::Finished;
    }
}

// Reads the prices from the live menu and level, so it gives the next level's figures only when it
// runs after PlayLevel's loop has reached the next main menu. Whatever cannot be found leaves its
// field at -1.
void NextPrices(LevelResult& result) {
    const game::GuiManager* gui = game::GuiManager::Instance();
    if (const game::MainMenuPanel* menu = gui ? gui->MainMenuPanel.Get() : nullptr) {
        result.ExtraDoughPrice = menu->m_ExtraDoughButton.PriceAt(game::Registry::ExtraDoughLevel());
        result.OfflineEarningPrice =
            menu->m_OfflineEarningButton.PriceAt(game::Registry::OfflineEarningLevel());
    }
    const game::GameManager* manager = game::GameManager::Instance();
    const game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    const auto* line =
        level ? level->GetGameObject().GetComponentInChildren<game::FinishLineBehaviour>() : nullptr;
    if (!line) return;
    // The first customer without a table, in the list's order, is the one reported. When all of
    // them have tables the unlock fields stay at -1.
    for (const auto& ref : line->CustomerBehaviours()) {
        const game::CustomerBehaviour* customer = ref.Get();
        if (!customer || customer->HasTable()) continue;
        result.NextUnlockCustomer = customer->Index();
        // Its offer may not be laid out yet on the level's first frame: the price from its own rule.
        result.NextUnlockPrice =
            game::CustomerBehaviour::PriceFor(customer->m_BasePrice, customer->CustomerLevel());
        return;
    }
}

}  // namespace

// Each early return leaves m_Ready false and m_Bot empty. PlayLevel tests m_Ready first and hands
// back the failure text, but Frame and Bot use m_Bot untested, so they need a session whose
// settings were accepted.
Session::Session(SessionOptions options) : m_Options(std::move(options)) {
    engine::EngineOptions engineOptions;
    engineOptions.seed = m_Options.Seed;
    m_Engine = std::make_unique<engine::Engine>(engineOptions);
    const bool echo = m_Options.EchoLog, echoErrors = m_Options.EchoErrors;
    // The sink holds `this` and writes into m_Errors, so it must be replaced before the session's
    // members go; the destructor does that. Errors are kept even when nothing is echoed.
    engine::Debug::SetSink([this, echo, echoErrors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) m_Errors.emplace_back(text);
        if (echo || (echoErrors && level == engine::LogLevel::Error))
            std::fprintf(stderr, "%s%.*s\n", level == engine::LogLevel::Error ? "error: " : "",
                         int(text.size()), text.data());
    });

    auto ads = std::make_unique<engine::HeadlessAds>();
    ads->SetRewardedReady(true);
    // Ownership moves to Services on the next line. This plain pointer stays behind so that
    // KeepAdsScripted can go on feeding results.
    m_Ads = ads.get();
    engine::Services::SetAds(std::move(ads));
    game::Intro::SetSettings(engine::AppSettings::FromJson(AdSettings(), "autoplay"));
    KeepAdsScripted();

    if (!m_Options.RemoteConfigFile.empty()) {
        std::ifstream in(m_Options.RemoteConfigFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that cannot be opened shows as a failed stream, and an empty one as text that
        // does not parse. Both stop the start here, before any content is loaded.
        if (!in || !ApplyRemoteConfig(text.str())) {
            m_StartupFailure = "the remote config " + m_Options.RemoteConfigFile + " could not be used";
            return;
        }
    }
    if (!m_Options.RemoteConfigJson.empty() && !ApplyRemoteConfig(m_Options.RemoteConfigJson)) {
        m_StartupFailure = "the remote settings could not be used";
        return;
    }
    // The number has to be stored before the content boots, since the boot picks its level from
    // it. A start level of 1 writes nothing.
    if (m_Options.StartLevel > 1) {
        game::Registry::SetCurrentLevelNo(m_Options.StartLevel);
        game::Registry::Save();
    }
    m_Bot = std::make_unique<AutoplayBot>(m_Options.Bot);

    content::BootOptions boot;
    if (!m_Options.DataRoot.empty()) boot.DataRoot = m_Options.DataRoot;
    if (!content::Boot(boot)) m_StartupFailure = "the content did not boot cleanly";
    // At most 60 frames, one simulated second, and without the bot, so nothing is tapped while the
    // scene comes up. These frames count in m_Frames too, which is why PlayLevel measures from its
    // own start value.
    for (int i = 0; i < 60 && !m_Ready; ++i) {
        m_Engine->Step(kFrameSeconds);
        ++m_Frames;
        const game::GameManager* manager = game::GameManager::Instance();
        m_Ready = manager && manager->CurrentLevel && manager->GameState() == game::GameState::MainMenu &&
                  !manager->FirstUpdate;
    }
    if (!m_Ready && m_StartupFailure.empty())
        m_StartupFailure = "the Game scene did not come up with a level";
}

Session::~Session() {
    // The bot goes while the engine still lives. The sink goes next, so that lines logged during
    // the engine's teardown no longer reach this session.
    m_Bot.reset();
    engine::Debug::UseStderr();
    m_Engine.reset();
}

// Visible at once; the "loaded" notification comes with the first frame.
bool Session::ApplyRemoteConfig(const std::string& text) {
    // Exceptions are switched off for the parse, so malformed text comes back as a discarded
    // value. Valid JSON that is not an object, such as a list, is refused as well.
    const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) return false;
    auto* remote = dynamic_cast<engine::HeadlessRemoteConfig*>(&engine::Services::RemoteConfig());
    if (!remote || !remote->SetValues(settings)) return false;
    remote->MarkLoaded();
    return true;
}

void Session::KeepAdsScripted() {
    // Refills only an empty queue, so one result is waiting before each frame and the queue does
    // not grow while no video is played.
    if (m_Ads && m_Ads->ScriptedOutcomes() == 0) m_Ads->PushResult(ToResult(m_Options.Ads));
}

void Session::Frame() {
    KeepAdsScripted();
    m_Bot->Step();
    m_Engine->Step(kFrameSeconds);
    ++m_Frames;
}

LevelResult Session::PlayLevel() {
    LevelResult result;
    game::GameManager* manager = game::GameManager::Instance();
    if (!m_Ready || !manager || !manager->CurrentLevel) {
        result.Failure = m_StartupFailure.empty() ? "no level in the main menu" : m_StartupFailure;
        return result;
    }
    // m_Errors runs through the whole session; this mark lets the result take only the lines added
    // from here on.
    const size_t errorsBefore = m_Errors.size();
    const game::Level* level = manager->CurrentLevel.Get();
    result.LevelNo = game::Registry::CurrentLevelNo();
    result.Path = level->SourcePrefab ? level->SourcePrefab->GetName() : level->GetGameObject().GetName();
    result.Food = content::LevelLoader::FoodTypeName(level->Type);
    result.CoinsBefore = game::Registry::CoinCount();

    const game::PlayerBehaviour* runner = manager->PlayerBehaviour.Get();
    bool carriedTaken = false;
    // The handlers below write into locals of this call, so the connections must not outlive it.
    engine::Connection collected = game::EventManager::FoodCollectedEvent().Connect(
        [&result](engine::Ref<game::FoodBehaviour>) { ++result.ItemsCollected; });
    const bool trace = m_Options.Bot.Trace;
    engine::Connection died =
        game::EventManager::FoodDiedEvent().Connect([&result, trace, runner](game::FoodData data) {
            if (trace && runner)
                engine::Debug::Log(engine::Format(
                    "autoplay: entry {0} at x {3:0.00} z {4:0.0} lost, runner at z {1:0.0} ({2})", data.Index,
                    runner->GetTransform().GetPosition().z,
                    data.ShouldSetBack    ? "obstacle"
                    : data.ShouldSlowDown ? "hand"
                                          : "police or void",
                    data.FoodBehaviour ? data.FoodBehaviour->GetTransform().GetPosition().x : 0.0f,
                    data.FoodBehaviour ? data.FoodBehaviour->GetTransform().GetPosition().z : 0.0f));
            // Losses with a negative index are traced above but not counted. Where both flags are
            // set, the set-back wins and the loss counts as a hit.
            if (data.Index < 0) return;
            if (data.ShouldSetBack)
                ++result.Hits;
            else if (data.ShouldSlowDown)
                ++result.Thefts;
            else
                ++result.OtherLosses;
        });
    engine::Connection sold =
        game::EventManager::FoodSoldEvent().Connect([&result](game::FoodData) { ++result.Sold; });
    engine::Connection ended = game::EventManager::LevelEndReached().Connect([&] {
        // Only the first arrival at the end is taken; a later signal in the same level cannot
        // overwrite the carried money.
        if (carriedTaken || !runner) return;
        carriedTaken = true;
        result.CarriedMoney = runner->Money();
    });

    // The manager may still hold a gift from an earlier level, so a chest counts as opened only
    // when the pointer differs from this one.
    const std::shared_ptr<game::ShopItem> giftBefore = manager->LastReceivedGift();
    bool passed = false;
    game::GameState last = manager->GameState();
    const int64_t start = m_Frames;
    while (m_Frames - start < m_Options.FrameLimit) {
        Frame();
        manager = game::GameManager::Instance();
        if (!manager) {
            result.Failure = "the game manager is gone";
            break;
        }
        const game::GameState state = manager->GameState();
        // Acts only on the frame where the state changes, so a game over lasting many frames
        // counts once, and a second one after a retry counts again.
        if (state != last) {
            if (state == game::GameState::LevelPassed && runner) {
                passed = true;
                result.EndMoney = runner->EndMoney();
            }
            if (state == game::GameState::GameOver) ++result.GameOvers;
            last = state;
        }
        if (state == game::GameState::LevelPassed) {
            const game::GuiManager* gui = game::GuiManager::Instance();
            const game::LevelPassedPanel* panel = gui ? gui->LevelPassedPanel.Get() : nullptr;
            if (panel && panel->State() == game::LevelPassedPanel::LevelPassedPanelState::ChestOpen)
                result.ChestShown = true;
            if (manager->LastReceivedGift() && manager->LastReceivedGift() != giftBefore)
                result.ChestOpened = true;
        }
        // The loop also starts in the main menu, so without `passed` it would end on its first
        // frame.
        if (passed && state == game::GameState::MainMenu && manager->CurrentLevel) {
            result.Finished = true;
            break;
        }
    }
    if (!result.Finished && result.Failure.empty()) {
        result.Failure = passed ? "the level-passed screens did not lead to the next level"
                                : "the level was not passed within the frame limit";
        if (const game::GameManager* now = game::GameManager::Instance())
            result.Failure += std::string("; the game is in ") + game::GameStateName(now->GameState());
        result.Failure += "; the bot's last step: " + m_Bot->Activity();
        if (!m_Bot->Covered().empty()) result.Failure += "; it could not hit " + m_Bot->Covered();
    }
    result.Frames = m_Frames - start;
    // Simulated time, not time on the clock: 1800 frames make 30 seconds however fast they ran.
    result.SimSeconds = double(result.Frames) * double(kFrameSeconds);
    result.CoinsAfter = game::Registry::CoinCount();
    NextPrices(result);
    result.Errors.assign(m_Errors.begin() + std::ptrdiff_t(errorsBefore), m_Errors.end());
    return result;
}

}  // namespace autoplay
