/*
 * Drives the sound and vibration switches, the panel's entrance and the privacy link. InitPanel
 * loads the stored choices; loading and clicking share the same setters, which update the switch,
 * the registry and the remembered state, and report to analytics only on a change. The privacy
 * address sits in a static slot, so it has to be set through SetSettings before the link can open.
 */
#include "game/screens/SettingsPanel.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tweens.h"
#include "game/config/Config.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

std::optional<std::string>& PrivacyPage() {
    static std::optional<std::string> page;
    return page;
}

// Clears the address on a static reset; PrivacyUrl then only logs an error until SetSettings runs
// again.
const engine::StaticReset s_settingsPanelReset{"game.SettingsPanel", [] { PrivacyPage().reset(); }};

}  // namespace

void SettingsPanel::SetSettings(const engine::AppSettings& settings) {
    PrivacyPage() = settings.Get(PrivacyPageSetting);
}

void SettingsPanel::InitPanel() {
    SetContainerScale(0.0f);
    engine::Services::Audio().SetMasterVolume(0.0f);
    // Draws the switch as off without going through SetSoundOn, which would store a choice the
    // player never made and hide the remote default from ReadSoundPrefs.
    ShowSwitch(SoundButton, SoundText, false);
    ReadVibrationPrefs();
    ReadSoundPrefs();
}

void SettingsPanel::ReadVibrationPrefs() {
    SetVibrationOn(Registry::VibrationEnabled());
}

// No stored choice: on only when the remote default says so.
void SettingsPanel::ReadSoundPrefs() {
    if (const std::optional<bool> stored = Registry::SoundEnabled()) {
        SetSoundOn(*stored);
        return;
    }
    const std::optional<bool> remote = Config::Instance()->GetSoundsActive();
    // A remote "on" is written to the registry as the choice. A remote "off" or no value stores
    // nothing and leaves the sound muted as InitPanel set it.
    if (remote && *remote) SetSoundOn(true);
}

void SettingsPanel::SetSoundOn(bool on) {
    ShowSwitch(SoundButton, SoundText, on);
    engine::Services::Audio().SetMasterVolume(on ? 1.0f : 0.0f);
    Registry::SetSoundEnabled(on);
    // Compared before the member is overwritten, so loading a preference equal to the current
    // state sends no event.
    const bool changed = on != m_SoundOn;
    m_SoundOn = on;
    if (!changed) return;
    if (on)
        Analytics::Instance()->SendSoundEnabled();
    else
        Analytics::Instance()->SendSoundDisabled();
}

void SettingsPanel::SetVibrationOn(bool on) {
    ShowSwitch(VibrationButton, VibrationText, on);
    Registry::SetVibrationEnabled(on);
    const bool changed = on != m_VibrationOn;
    m_VibrationOn = on;
    if (!changed) return;
    if (on)
        Analytics::Instance()->SendVibrationEnabled();
    else
        Analytics::Instance()->SendVibrationDisabled();
}

// A choice the player made is saved at once.
void SettingsPanel::OnSoundClicked() {
    // The setter only updates the registry; the save is made here, so loading preferences does not
    // trigger one.
    SetSoundOn(!m_SoundOn);
    Registry::Save();
}

void SettingsPanel::OnVibrationClicked() {
    SetVibrationOn(!m_VibrationOn);
    Registry::Save();
}

void SettingsPanel::Show() {
    GetGameObject().SetActive(true);
    // Starts from zero so the container grows in on every opening; the OutBack ease overshoots
    // full size briefly before settling at 1.
    SetContainerScale(0.0f);
    if (engine::RectTransform* container = SettingsContainer.Get())
        engine::Tweens::Scale(container->GetTransform(), 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
}

void SettingsPanel::Close() {
    GetGameObject().SetActive(false);
    // Also stops an entrance tween still running, so the container stays at zero while hidden.
    SetContainerScale(0.0f);
}

void SettingsPanel::PrivacyUrl() {
    const std::optional<std::string>& page = PrivacyPage();
    // An empty address counts as missing. The log names the settings key and not the address.
    if (!page || page->empty()) {
        engine::Debug::LogError("SettingsPanel: the setting " + std::string(PrivacyPageSetting) +
                                " is missing; no privacy page opened");
        return;
    }
    engine::Services::Links().Open(*page);
}

void SettingsPanel::ShowSwitch(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& text,
                               bool on) const {
    if (engine::Image* i = image.Get()) i->SetSprite(on ? OnSprite : OffSprite);
    if (engine::Text* t = text.Get()) t->SetText(on ? kOnLabel : kOffLabel);
}

// A scale set while the entrance tween runs would be overwritten by it.
void SettingsPanel::SetContainerScale(float scale) {
    engine::RectTransform* container = SettingsContainer.Get();
    if (!container) return;
    engine::Tweens::Kill(container->GetTransform());
    container->GetTransform().SetLocalScale(glm::vec3(scale));
}

void SettingsPanel::OnEnable() {
    // The flag follows the object's active state: SetActive in Show and Close reaches it through
    // these two callbacks, so neither method sets it directly.
    if (GuiManager* gui = GuiManager::Instance()) gui->SettingsPanelActive = true;
}

void SettingsPanel::OnDisable() {
    if (GuiManager* gui = GuiManager::Instance()) gui->SettingsPanelActive = false;
}

}  // namespace game
