// Offline earnings in the booted "Game" scene: the offer at start and on resume, taking it plainly
// or doubled by a video, and the cases that offer nothing (switched off, too short, clock set back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/scenes/screens/OfflineEarningScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Intro.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/OfflineEarningPanel.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace {

using content::OfflineEarningScreen;
using engine::LocalDateTime;

constexpr LocalDateTime kPaused{2024, 3, 7, 12, 0, 0};

// The same day, `minutes` after (or before) the pause; within twelve hours either way.
LocalDateTime At(int minutes) {
    const int total = 12 * 60 + minutes;
    return LocalDateTime{2024, 3, 7, total / 60, total % 60, 0};
}

class OfflineEarningPanelTest : public testing_support::EngineTest {
protected:
    // Left the game at kPaused and come back `minutesAway` later with menu upgrades as given.
    void StartGame(int minutesAway, const char* menuUpgradesActive = "1") {
        game::Registry::SetPauseDate(kPaused);
        game::Registry::Save();
        engine::WallClock::SetFixed(At(minutesAway));
        auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
        if (menuUpgradesActive) remote.SetValue("menuUpgradesActive", menuUpgradesActive);
        remote.MarkLoaded();
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        panel = gui->OfflineEarningPanel.Get();
        ASSERT_NE(panel, nullptr);
    }

    bool Offered() const { return panel->GetGameObject().IsActiveSelf(); }
    std::string Shown() const { return panel->m_RewardText->GetText(); }
    engine::GameObject* Find(std::string_view name) const { return Find(panel->GetGameObject(), name); }
    static engine::GameObject* Find(engine::GameObject& from, std::string_view name) {
        if (from.GetName() == name) return &from;
        for (size_t i = 0; i < from.GetChildCount(); ++i)
            if (engine::GameObject* found = Find(*from.GetChild(i), name)) return found;
        return nullptr;
    }
    // A tap on the centre of a named element of the panel, then a frame.
    void TapOn(std::string_view name) {
        engine::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 at = object->GetComponent<engine::RectTransform>()->GetWorldRect(canvasSize).Center();
        events.PointerDown(at);
        events.PointerUp(at);
        Frames(1);
    }
    static engine::HeadlessPublisherAnalytics& Publisher() {
        return dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics());
    }
    static engine::HeadlessAds& Ads() { return dynamic_cast<engine::HeadlessAds&>(engine::Services::Ads()); }

    engine::EventSystem events;
    glm::vec2 canvasSize{1080.0f, 1920.0f};
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::OfflineEarningPanel* panel = nullptr;
};

TEST_F(OfflineEarningPanelTest, TenHoursAwayAtLevelThreeOfferNineHundredThirtyAndTakingThemPaysOnce) {
    game::Registry::SetOfflineEarningLevel(3);
    StartGame(10 * 60);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Shown(), "930");
    // No video is ready: the watch control is covered and does nothing.
    EXPECT_TRUE(Find(OfflineEarningScreen::DisabledImage)->IsActiveSelf());
    EXPECT_FALSE(panel->m_ClaimButton->IsInteractable());
    TapOn(OfflineEarningScreen::ClaimButton);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u);
    EXPECT_TRUE(Offered());

    TapOn(OfflineEarningScreen::TakeButton);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(gui->TotalMoney(), 930);
    EXPECT_EQ(game::Registry::CoinCount(), 930);
    // A reward flight without the level-passed step.
    EXPECT_FALSE(manager->WaitingForReward);
    panel->GetRewardedResult();
    EXPECT_EQ(gui->TotalMoney(), 930);
}

struct OfferCase {
    int minutesAway;
    const char* menuUpgradesActive;  // nullptr: never delivered
    const char* offer;               // nullptr: nothing offered
};

class OfflineOfferTest : public OfflineEarningPanelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfflineOfferTest, OnlyOffersFromTenCoinsWhileMenuUpgradesAreOn) {
    const OfferCase& c = GetParam();
    StartGame(c.minutesAway, c.menuUpgradesActive);
    EXPECT_EQ(Offered(), c.offer != nullptr);
    if (c.offer) {
        EXPECT_EQ(Shown(), c.offer);
    }
}

INSTANTIATE_TEST_SUITE_P(AwayTimes, OfflineOfferTest,
                         ::testing::Values(OfferCase{4, "1", nullptr}, OfferCase{6, "1", "10"},
                                           OfferCase{120, "1", "200"}, OfferCase{600, "0", nullptr},
                                           OfferCase{600, nullptr, nullptr},
                                           // The pause date lies ahead: the clock was set back.
                                           OfferCase{-5 * 60, "1", nullptr}));

TEST_F(OfflineEarningPanelTest, AWatchedVideoPaysExactlyTwiceAndAFailedOneLeavesTheOfferOpen) {
    std::string sdkKey = "Kr-Test_Key-";
    while (sdkKey.size() < 86) sdkKey += char('a' + sdkKey.size() % 26);
    game::Intro::SetSettings(engine::AppSettings::FromJson(
        nlohmann::json{{"ads", {{"sdkKey", sdkKey}, {"adUnitId", "0123456789abcdef"}}}}));
    StartGame(120);
    ASSERT_TRUE(Ads().IsInitialized());
    ASSERT_EQ(Shown(), "200");
    manager->SimulatedRewardVideoReady = true;
    Frames(1);
    EXPECT_FALSE(Find(OfflineEarningScreen::DisabledImage)->IsActiveSelf());
    EXPECT_TRUE(panel->m_ClaimButton->IsInteractable());

    Ads().PushResult(engine::RewardedResult::Failed);
    TapOn(OfflineEarningScreen::ClaimButton);
    Frames(1);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 1u);
    EXPECT_EQ(Publisher().CustomEventNames().back(), "rw_OfflineEarningClaim_ad_failed");
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(gui->TotalMoney(), 0);

    Ads().PushResult(engine::RewardedResult::Finished);
    TapOn(OfflineEarningScreen::ClaimButton);
    Frames(1);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(gui->TotalMoney(), 400);
    EXPECT_EQ(game::Registry::CoinCount(), 400);
    // A late or repeated result finds no open offer.
    manager->PlayRewardedVideo(game::RewardReason::OfflineEarningClaim);
    Ads().PushResult(engine::RewardedResult::Finished);
    Frames(2);
    EXPECT_EQ(gui->TotalMoney(), 400);
}

TEST_F(OfflineEarningPanelTest, ResumingOffersFromThePauseAndASecondOfferReplacesTheAmount) {
    StartGame(0);
    EXPECT_FALSE(Offered());
    engine::WallClock::SetFixed(At(60));
    engine.SetApplicationPaused(true);
    engine::WallClock::SetFixed(At(3 * 60));
    engine.SetApplicationPaused(false);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Shown(), "200");

    engine.SetApplicationPaused(true);
    engine::WallClock::SetFixed(At(3 * 60 + 30));
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Shown(), "30");
    TapOn(OfflineEarningScreen::TakeButton);
    EXPECT_EQ(gui->TotalMoney(), 30);
}

// Without the guard, setting the clock back during a pause and restoring it afterwards paid for
// the hours in between although the player was away for minutes.
TEST_F(OfflineEarningPanelTest, AClockSetBackAndRestoredNeverPays) {
    StartGame(0);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(game::Registry::PauseDate(), kPaused);
    engine::WallClock::SetFixed(At(-10 * 60));
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(Offered());
    engine.SetApplicationPaused(true);
    EXPECT_EQ(game::Registry::PauseDate(), kPaused);
    engine::WallClock::SetFixed(At(2));
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(gui->TotalMoney(), 0);

    // Real time away still counts from the latest pause.
    engine.SetApplicationPaused(true);
    EXPECT_EQ(game::Registry::PauseDate(), At(2));
    engine::WallClock::SetFixed(At(2 + 60));
    engine.SetApplicationPaused(false);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Shown(), "60");
}

}  // namespace
