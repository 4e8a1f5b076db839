#pragma once
// A headless game played by the autoplay bot: owns the engine, boots the content as a fresh install
// (or from a stored level number), scripts the ads service's video results and plays levels
// through every screen, recording what each one earned. One per run; the engine it owns resets
// every process-wide state when the session starts and when it ends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/autoplay/AutoplayBot.h"

namespace engine {
class Engine;
class HeadlessAds;
}  // namespace engine

namespace autoplay {

// What the scripted ads service answers each rewarded video with.
enum class AdScript { Finished, Skipped, Failed };

struct SessionOptions {
    uint64_t Seed = 1;
    // The stored level number the install starts at (1: a fresh install).
    int32_t StartLevel = 1;
    // The folder of the level sets; empty: the build's content.
    std::string DataRoot;
    // Remote settings (a JSON object) delivered before the scenes load; empty: none.
    std::string RemoteConfigFile;
    // The same as JSON text, applied after the file.
    std::string RemoteConfigJson;
    AdScript Ads = AdScript::Finished;
    // Log lines go to stderr as well as being kept: every line, or the errors only.
    bool EchoLog = false;
    bool EchoErrors = true;
    // Frames a level may take, menus and reward screens included, before it counts as unfinished.
    int64_t FrameLimit = 60 * 300;
    AutoplayOptions Bot;
};

struct LevelResult {
    int32_t LevelNo = 0;
    std::string Path;
    std::string Food;
    bool Finished = false;
    std::string Failure;
    int ItemsCollected = 0;
    // Items lost: to obstacles (each sets the runner back), to hands (each slows it down), to the
    // police or the voids; and items sold on the way.
    int Hits = 0;
    int Thefts = 0;
    int OtherLosses = 0;
    int Sold = 0;
    // The money carried over the finish line, and the earnings paid for the level.
    int32_t CarriedMoney = 0;
    int32_t EndMoney = 0;
    int32_t CoinsBefore = 0;
    int32_t CoinsAfter = 0;
    int64_t Frames = 0;
    double SimSeconds = 0.0;
    int GameOvers = 0;
    bool ChestShown = false;
    bool ChestOpened = false;
    // Prices on the main menu after the level: the next menu upgrades and customer unlock (-1: none).
    int32_t ExtraDoughPrice = -1;
    int32_t OfflineEarningPrice = -1;
    int32_t NextUnlockPrice = -1;
    int32_t NextUnlockCustomer = -1;
    std::vector<std::string> Errors;
};

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The "Game" scene is up with its first level in the main menu.
    bool Ready() const { return m_Ready; }
    const std::string& StartupFailure() const { return m_StartupFailure; }

    // Plays the level now in the main menu to the main menu of the next one.
    LevelResult PlayLevel();
    // Steps one frame: the bot, then the engine.
    void Frame();

    AutoplayBot& Bot() { return *m_Bot; }
    engine::Engine& GetEngine() { return *m_Engine; }
    // Every error line logged since the session began.
    const std::vector<std::string>& Errors() const { return m_Errors; }
    int64_t FramesRun() const { return m_Frames; }

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    void KeepAdsScripted();
    bool ApplyRemoteConfig(const std::string& text);

    SessionOptions m_Options;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<AutoplayBot> m_Bot;
    engine::HeadlessAds* m_Ads = nullptr;
    std::vector<std::string> m_Errors;
    bool m_Ready = false;
    std::string m_StartupFailure;
    int64_t m_Frames = 0;
};

}  // namespace autoplay
