#pragma once
// The component of the "Intro" scene: brings the platform services up and loads "Game". Its
// statics (the ads-started flag and the ads settings) live for the process; the static reset
// clears them.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/AppSettings.h"

namespace game {

class Intro : public engine::Component {
public:
    // Settings keys of the ads SDK key (86 letters, digits, '-' or '_') and of the rewarded-video
    // ad unit (16 hexadecimal digits). The values are secrets: never logged.
    static constexpr std::string_view SdkKeySetting = "ads.sdkKey";
    static constexpr std::string_view AdUnitSetting = "ads.adUnitId";

    // The app hands its settings over before the "Intro" scene is built; only the two ads
    // values are kept.
    static void SetSettings(const engine::AppSettings& settings);

    // Starts the ads service once. Missing or malformed settings are reported and leave it
    // unstarted, so settings given later can still start it.
    static void InitAds();
    static bool AdsStarted();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
