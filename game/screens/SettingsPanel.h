#pragma once
// The settings pop-up: sound and vibration switches and the privacy-policy link. A component on its
// panel object under the game canvas, living with the scene; the privacy address is process-wide
// until the static reset.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AppSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class SettingsPanel : public engine::Component {
public:
    // Settings key of the publisher's privacy-policy page. Never logged.
    static constexpr std::string_view PrivacyPageSetting = "links.privacyPolicy";
    // Keeps the privacy page address from the app's settings (none when missing).
    static void SetSettings(const engine::AppSettings& settings);

    // Set in the scene: the switches' images, the box that scales in, the switch looks and labels.
    engine::Ref<engine::Image> SoundButton;
    engine::Ref<engine::Image> VibrationButton;
    engine::Ref<engine::RectTransform> SettingsContainer;
    std::string OnSprite;
    std::string OffSprite;
    engine::Ref<engine::Text> SoundText;
    engine::Ref<engine::Text> VibrationText;

    // At the start of the game: sound off until the stored choice (or the remote default) says
    // otherwise, vibration as stored.
    virtual void InitPanel();
    void Show();
    void Close();
    void OnSoundClicked();
    void OnVibrationClicked();
    void PrivacyUrl();

    bool SoundOn() const { return m_SoundOn; }
    // Shows the switch, sets the master volume and stores the choice; a change is reported.
    void SetSoundOn(bool on);
    bool VibrationOn() const { return m_VibrationOn; }
    void SetVibrationOn(bool on);
    void ReadSoundPrefs();
    void ReadVibrationPrefs();

    static constexpr float kShowTime = 0.3f;
    static constexpr const char* kOnLabel = "ON";
    static constexpr const char* kOffLabel = "OFF";

protected:
    // The screen manager's SettingsPanelActive follows this panel being on screen.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSwitch(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& text,
                    bool on) const;
    void SetContainerScale(float scale);

    bool m_SoundOn = false;
    bool m_VibrationOn = true;
};

}  // namespace game
