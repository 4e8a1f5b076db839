/*
 * Brings the platform services up, starts the ads service and then loads the scene Game. The ads
 * values arrive beforehand through SetSettings and wait in one shared state object; Awake sets up
 * analytics and configuration and ends with InitAds, which checks both values before handing them
 * to the service. Start requests the scene load whether or not ads started.
 */
#include "game/core/Intro.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "game/config/Config.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsBackend.h"

namespace game {
namespace {

struct IntroState {
    bool adsStarted = false;
    std::optional<std::string> sdkKey;
    std::optional<std::string> adUnitId;
};

// Built on the first call, so no caller depends on the order in which static objects are
// initialised.
IntroState& S() {
    static IntroState state;
    return state;
}

const engine::StaticReset s_introReset{"game.Intro", [] { S() = IntroState{}; }};

bool IsSdkKey(const std::string& text) {
    // The lambda takes unsigned char because std::isalnum is undefined for the negative values a
    // plain char can hold.
    return text.size() == 86 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

bool IsAdUnitId(const std::string& text) {
    return text.size() == 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Names the setting, never its value.
bool CheckSetting(const std::optional<std::string>& value, std::string_view key,
                  bool (*valid)(const std::string&), std::string_view shape) {
    if (!value) {
        engine::Debug::LogError("Intro: the setting " + std::string(key) + " is missing; ads not started");
        return false;
    }
    if (!valid(*value)) {
        engine::Debug::LogError("Intro: the setting " + std::string(key) + " is not " + std::string(shape) +
                                "; ads not started");
        return false;
    }
    return true;
}

}  // namespace

void Intro::SetSettings(const engine::AppSettings& settings) {
    S().sdkKey = settings.Get(SdkKeySetting);
    S().adUnitId = settings.Get(AdUnitSetting);
}

bool Intro::AdsStarted() {
    return S().adsStarted;
}

void Intro::InitAds() {
    IntroState& s = S();
    if (s.adsStarted) return;
    // Both checks run before either result is tested, so two bad settings are both logged in one
    // call.
    const bool keyOk = CheckSetting(s.sdkKey, SdkKeySetting, &IsSdkKey, "86 letters, digits, '-' or '_'");
    const bool unitOk = CheckSetting(s.adUnitId, AdUnitSetting, &IsAdUnitId, "16 hexadecimal digits");
    if (!keyOk || !unitOk) return;
    // Set before the call, so a throwing Initialize still counts as started: later InitAds calls
    // return early until the static reset.
    s.adsStarted = true;
    try {
        engine::Services::Ads().Initialize(*s.sdkKey, *s.adUnitId);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Intro: ads initialisation failed: ") + error.what());
    }
}

void Intro::Awake() {
    Analytics::Init();
    Config::Init();
    AnalyticsBackend::Instance();
    InitAds();
}

void Intro::Start() {
    const engine::AsyncOperation load = engine::SceneManager::Get().LoadSceneAsync("Game");
    if (!load.IsValid()) engine::Debug::LogError("Intro: the scene Game could not be loaded");
}

}  // namespace game
