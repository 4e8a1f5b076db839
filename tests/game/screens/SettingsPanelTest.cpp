// The settings pop-up in the booted "Game" scene: the switches' start state from the stored choice
// or the remote default, toggling and its analytics, the entrance tween and the privacy link.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/scenes/GameScreens.h"
#include "content/scenes/screens/SettingsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessLinkOpener.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/SettingsPanel.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace {

using content::SettingsScreen;

// Checks the settings pop-up from its start state to its taps. At boot each switch takes its
// state, which shows in its text, its sprite, the master volume and the analytics events; later
// clicks change and store it. Stored choices and remote values therefore have to be in place
// before StartGame(), which also sets the pointers the helpers use. Opening the pop-up runs a
// scale tween, and the tests let it finish before they tap on anything.
constexpr const char* kPrivacy = "https://example.com/privacy";

class SettingsPanelTest : public testing_support::EngineTest {
protected:
    void StartGame() {
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        settings = gui->SettingsPanel.Get();
        ASSERT_NE(settings, nullptr);
    }

    // The value is set first and then marked as loaded, which is what delivers it.
    static void DeliverRemote(const char* key, const char* value) {
        auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
        remote.SetValue(key, value);
        remote.MarkLoaded();
    }

    // Keeps just the names that begin with "sfx_" or "vibration_", in the order sent, so other
    // events of the boot do not disturb the comparisons.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const std::string& name :
             dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics())
                 .CustomEventNames())
            if (name.find("sfx_") == 0 || name.find("vibration_") == 0) names.push_back(name);
        return names;
    }
    static float Volume() { return engine::Services::Audio().MasterVolume(); }
    static engine::HeadlessLinkOpener& Links() {
        return dynamic_cast<engine::HeadlessLinkOpener&>(engine::Services::Links());
    }
    // Reads the x scale alone as the measure of the entrance: 0 is hidden, 1 is full size.
    float ContainerScale() const { return settings->SettingsContainer->GetTransform().GetLocalScale().x; }

    // Taps by screen position at the object's centre, then runs one frame. The pop-up has to be
    // open at full size first, since its box starts at scale 0.
    void TapOn(std::string_view name) {
        engine::GameObject* object = Find(settings->GetGameObject(), name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 at =
            object->GetComponent<engine::RectTransform>()->GetWorldRect({1080.0f, 1920.0f}).Center();
        events.PointerDown(at);
        events.PointerUp(at);
        Frames(1);
    }
    // Depth first from the given object, itself included; null when the name is not found.
    static engine::GameObject* Find(engine::GameObject& from, std::string_view name) {
        if (from.GetName() == name) return &from;
        for (size_t i = 0; i < from.GetChildCount(); ++i)
            if (engine::GameObject* found = Find(*from.GetChild(i), name)) return found;
        return nullptr;
    }

    engine::EventSystem events;
    // Null until StartGame() fills them in; the fixture does not own them.
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::SettingsPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, AFreshInstallStartsWithSoundAndVibrationOff) {
    StartGame();
    EXPECT_FALSE(settings->SoundOn());
    EXPECT_EQ(settings->SoundText->GetText(), "OFF");
    EXPECT_EQ(settings->SoundButton->GetSprite(), SettingsScreen::OffSprite);
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_FALSE(game::Registry::SoundEnabled().has_value());  // the player never chose
    EXPECT_FALSE(settings->VibrationOn());
    EXPECT_EQ(settings->VibrationText->GetText(), "OFF");
    // The switch starts each run on, so a stored "off" is reported on every start.
    EXPECT_EQ(Events(), std::vector<std::string>{"vibration_disabled"});
    // The box waits at scale 0 until the pop-up is opened.
    EXPECT_EQ(ContainerScale(), 0.0f);
}

// One row of the start state table: the player's stored choice, empty if there is none, the remote
// default as delivered text, and whether sound should then be on.
struct StoredSoundCase {
    std::optional<bool> stored;
    const char* soundsActive;  // nullptr: not delivered
    bool on;
};

// Stable test names: the default printer shows the padding bytes.
void PrintTo(const StoredSoundCase& c, std::ostream* os) {
    *os << "stored=" << (c.stored ? (*c.stored ? "on" : "off") : "none")
        << " remote=" << (c.soundsActive ? c.soundsActive : "none");
}

// Adds the parameter to the same fixture, so the table's cases use the same boot and helpers as
// the plain tests.
class SettingsSoundTest : public SettingsPanelTest, public ::testing::WithParamInterface<StoredSoundCase> {};

TEST_P(SettingsSoundTest, TheStoredChoiceWinsOverTheRemoteDefault) {
    const StoredSoundCase& c = GetParam();
    // Both sources are filled before the boot, because the switch settles its state while the game
    // starts.
    if (c.stored) game::Registry::SetSoundEnabled(*c.stored);
    if (c.soundsActive) DeliverRemote("soundsActive", c.soundsActive);
    StartGame();
    EXPECT_EQ(settings->SoundOn(), c.on);
    EXPECT_EQ(settings->SoundText->GetText(), c.on ? "ON" : "OFF");
    EXPECT_EQ(Volume(), c.on ? 1.0f : 0.0f);
    // The test on c.stored asks whether a choice exists, not what it is. A stored "off" with
    // remote "1" stays stored as off; no choice with remote "1" turns sound on and stores that; no
    // choice with remote "0" leaves the registry empty.
    EXPECT_EQ(game::Registry::SoundEnabled(), c.stored || c.on ? std::optional<bool>(c.on) : std::nullopt);
    const std::vector<std::string> events = Events();
    // A start with sound on reports it once, while a start with sound off sends no sound event at
    // all, unlike vibration.
    EXPECT_EQ(std::count(events.begin(), events.end(), "sfx_enabled"), c.on ? 1 : 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sfx_disabled"), 0);
}

// The first three rows have no stored choice, so the remote value decides and a missing one means
// off. In the last three the choice decides, even against the opposite remote value.
INSTANTIATE_TEST_SUITE_P(Choices, SettingsSoundTest,
                         ::testing::Values(StoredSoundCase{std::nullopt, nullptr, false},
                                           StoredSoundCase{std::nullopt, "0", false},
                                           StoredSoundCase{std::nullopt, "1", true},
                                           StoredSoundCase{false, "1", false},
                                           StoredSoundCase{true, nullptr, true},
                                           StoredSoundCase{true, "0", true}));

TEST_F(SettingsPanelTest, TogglingTwiceSendsOneEnabledAndOneDisabledAndStoresTheChoice) {
    StartGame();
    const auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(engine::Services::Preferences());
    // The boot may already have saved, so the test compares with the count at this point and not
    // with zero.
    const int saves = store.SaveCount();
    settings->OnSoundClicked();
    EXPECT_TRUE(settings->SoundOn());
    EXPECT_EQ(settings->SoundText->GetText(), "ON");
    EXPECT_EQ(settings->SoundButton->GetSprite(), SettingsScreen::OnSprite);
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_EQ(game::Registry::SoundEnabled(), std::optional<bool>(true));
    EXPECT_GT(store.SaveCount(), saves);
    settings->OnSoundClicked();
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(game::Registry::SoundEnabled(), std::optional<bool>(false));
    // Sound is already off here, so setting it again must add no second "sfx_disabled" to the
    // events checked at the end.
    settings->SetSoundOn(false);

    settings->OnVibrationClicked();
    EXPECT_TRUE(game::Registry::VibrationEnabled());
    EXPECT_EQ(settings->VibrationText->GetText(), "ON");
    EXPECT_EQ(settings->VibrationButton->GetSprite(), SettingsScreen::OnSprite);
    // The same for vibration, which is already on: no extra event.
    settings->SetVibrationOn(true);
    settings->OnVibrationClicked();
    EXPECT_FALSE(game::Registry::VibrationEnabled());
    // The first entry comes from the boot; the other four are one for each click that changed a
    // state.
    EXPECT_EQ(Events(), (std::vector<std::string>{"vibration_disabled", "sfx_enabled", "sfx_disabled",
                                                  "vibration_enabled", "vibration_disabled"}));
}

TEST_F(SettingsPanelTest, TheBoxScalesInWithAnOvershootAndItsSwitchesAnswerTaps) {
    StartGame();
    gui->OnSettingsPressed();
    EXPECT_TRUE(gui->SettingsPanelActive);
    EXPECT_EQ(ContainerScale(), 0.0f);
    float highest = 0.0f;
    for (int i = 0; i < 17; ++i) {  // 0.283 s
        Frames(1);
        // Samples the scale after every frame, because the overshoot above 1 is brief and a single
        // look could miss it.
        highest = std::max(highest, ContainerScale());
    }
    EXPECT_GT(highest, 1.0f);
    // 19 frames in all, about 0.317 s, after which the box has to rest at its exact size.
    Frames(2);
    EXPECT_FLOAT_EQ(ContainerScale(), 1.0f);

    TapOn(SettingsScreen::SoundButton);
    EXPECT_TRUE(settings->SoundOn());
    TapOn(SettingsScreen::VibrationButton);
    EXPECT_TRUE(settings->VibrationOn());

    // Opened again while the first entrance still runs: it starts over from nothing.
    gui->OnSettingsCloseClicked();
    EXPECT_FALSE(gui->SettingsPanelActive);
    // Closing puts the scale back to 0, ready for the next entrance.
    EXPECT_EQ(ContainerScale(), 0.0f);
    gui->OnSettingsPressed();
    // Six frames are 0.1 s, so the entrance is still under way when the pop-up is opened again.
    Frames(6);
    gui->OnSettingsPressed();
    EXPECT_EQ(ContainerScale(), 0.0f);
    // 20 frames cover the whole entrance, counted from the second opening.
    Frames(20);
    EXPECT_FLOAT_EQ(ContainerScale(), 1.0f);
}

TEST_F(SettingsPanelTest, ThePrivacyLinkOpensTheConfiguredPageOnly) {
    StartGame();
    gui->OnSettingsPressed();
    Frames(20);
    TapOn(SettingsScreen::PrivacyButton);
    // With no page configured the tap opens nothing and logs the missing settings key.
    EXPECT_TRUE(Links().Opened().empty());
    EXPECT_TRUE(engine::Debug::Contains("links.privacyPolicy is missing"));

    // The page is set while the pop-up is open, and the next tap already uses it without a new
    // boot.
    game::SettingsPanel::SetSettings(
        engine::AppSettings::FromJson(nlohmann::json{{"links", {{"privacyPolicy", kPrivacy}}}}));
    TapOn(SettingsScreen::PrivacyButton);
    EXPECT_EQ(Links().Opened(), std::vector<std::string>{kPrivacy});
    // The opened address must not turn up in any log line.
    for (const engine::LogLine& line : engine::Debug::Lines())
        EXPECT_EQ(line.text.find(kPrivacy), std::string::npos) << line.text;
}

}  // namespace
