// The multiplier claim bar: its speed curve, and in the booted "Game" scene its opening offer,
// the sweep over the zones, the claim through a rewarded video and the plain get.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/ClaimScaleBehaviour.h"
#include "game/services/VibrationManager.h"
#include "tests/game/screens/LevelPassedSceneSupport.h"

namespace level_passed_testing {
namespace {

using content::LevelPassedScreen;
using Curve = game::ClaimScaleBehaviour::SpeedCurve;

// One lookup on a speed curve: keys are (t, value) pairs, and expected is the value at t.
struct CurveCase {
    std::vector<glm::vec2> keys;
    float t;
    float expected;
};

class ClaimSpeedCurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(ClaimSpeedCurveTest, StraightLinesBetweenKeysAndFlatPastTheEnds) {
    const CurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(Curve{c.keys}.Evaluate(c.t), c.expected);
}

// Rises and falls evenly around 0.5. At 0.25 it is halfway from 0.6 to 1.4, which gives 1.0, and
// 0.75 mirrors that.
const std::vector<glm::vec2> kHump{{0.0f, 0.6f}, {0.5f, 1.4f}, {1.0f, 0.6f}};

INSTANTIATE_TEST_SUITE_P(
    Keys, ClaimSpeedCurveTest,
    testing::Values(CurveCase{{}, 0.3f, 1.0f}, CurveCase{{{0.2f, 3.0f}}, 0.9f, 3.0f},
                    CurveCase{kHump, -1.0f, 0.6f}, CurveCase{kHump, 0.0f, 0.6f},
                    CurveCase{kHump, 0.25f, 1.0f}, CurveCase{kHump, 0.5f, 1.4f},
                    CurveCase{kHump, 0.75f, 1.0f}, CurveCase{kHump, 1.0f, 0.6f}, CurveCase{kHump, 7.0f, 0.6f},
                    // A step: two keys at the same t.
                    CurveCase{{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}}, 0.75f, 2.0f}));

constexpr glm::vec4 kZoneGrey{0.63f, 0.63f, 0.63f, 1.0f};
constexpr glm::vec4 kZoneWhite{1.0f};

// Passes level 2 with earnings of 120, the number behind the amounts below: double is 240, and the
// plain get pays 120.
class ClaimScaleBehaviourTest : public LevelPassedSceneTest {
protected:
    // Returns with the bar open but before its first own frame. The video flag goes in before the
    // level is passed, so the bar opens knowing it, and the coins are read before any earnings are
    // paid.
    void ShowBar(bool videoReady, const nlohmann::json& remote = nlohmann::json::object()) {
        StartGame(2, remote);
        manager->SimulatedRewardVideoReady = videoReady;
        PassLevel(120);
        coinsBefore = gui->TotalMoney();
    }

    engine::Button& GetButton() {
        return *Named(LevelPassedScreen::GetButton).GetComponent<engine::Button>();
    }
    // Relies on exact colour equality: the highlighted zone is given the very value held in
    // m_BlueColor.
    bool ZoneIsBlue(size_t k) const { return claim->m_MultiplierImages[k]->GetColor() == claim->m_BlueColor; }

    int32_t coinsBefore = 0;
};

TEST_F(ClaimScaleBehaviourTest, TheBarOpensOfferingTwiceTheEarningsBesideThePlainOnes) {
    ShowBar(true);
    EXPECT_EQ(claim->m_MultipliedText->GetText(), "+240");
    EXPECT_EQ(claim->m_GetText->GetText(), "+120");
    EXPECT_EQ(claim->Multiplier(), 2);
    EXPECT_FLOAT_EQ(claim->Rotation(), LevelPassedScreen::ZoneDegrees.front());
    EXPECT_FALSE(manager->WaitingForReward);
    // Grey until the bar's first frame has seen the video.
    EXPECT_EQ(claim->m_MultipliedText->GetColor(), kZoneGrey);
    // The button follows the colour: both wait for the first frame, even though a video was ready
    // from the start.
    EXPECT_FALSE(claim->m_ClaimButton->IsInteractable());
    Frames(1);
    EXPECT_EQ(claim->m_MultipliedText->GetColor(), kZoneWhite);
    EXPECT_EQ(claim->m_ClaimText->GetColor(), kZoneWhite);
    EXPECT_EQ(claim->m_UIImages[0]->GetColor(), kZoneWhite);
    EXPECT_TRUE(claim->m_ClaimButton->IsInteractable());
    EXPECT_TRUE(Shown(claim->m_ScaleObjects[0].Get()) && Shown(claim->m_ScaleObjects[1].Get()));
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ClaimScaleBehaviourTest, WithNoVideoTheArrowStaysTheClaimIsDeadAndGetShowsAtOnce) {
    ShowBar(false);
    EXPECT_TRUE(Shown(claim->m_GetButton.Get()));
    // Two seconds would carry a running arrow well away from its first zone, so an unchanged
    // rotation shows that it never started.
    Wait(2.0f);
    EXPECT_FLOAT_EQ(claim->Rotation(), LevelPassedScreen::ZoneDegrees.front());
    // The refused click must leave no trace: no pending reward and no request for a video.
    EXPECT_FALSE(claim->m_ClaimButton->Click());
    EXPECT_FALSE(manager->WaitingForReward);
    EXPECT_EQ(claim->m_UIImages[0]->GetColor(), kZoneGrey);
    EXPECT_EQ(claim->m_MultipliedText->GetColor(), kZoneGrey);
    EXPECT_FALSE(Shown(claim->m_ScaleObjects[0].Get()) || Shown(claim->m_ScaleObjects[1].Get()));
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u);
}

struct DelayCase {
    const char* remote;  // the "getButtonDelay" setting, or none
    float delay;
};

// Adds only the parameter to a fixture that is already a test; TestWithParam would bring in a
// second Test base.
class ClaimGetDelayTest : public ClaimScaleBehaviourTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(ClaimGetDelayTest, WithAVideoTheGetButtonWaitsForTheDelay) {
    const DelayCase c = GetParam();
    // A null setting sends an empty object, which leaves the built-in delay of 1.5 s in force. The
    // others are sent as strings and must be parsed into seconds.
    ShowBar(true, c.remote ? nlohmann::json{{"getButtonDelay", c.remote}} : nlohmann::json::object());
    // Looks just before and just after the deadline: for a delay of 0.5 s, hidden at 0.4 s and
    // shown at 0.55 s.
    Wait(c.delay - 0.1f);
    EXPECT_FALSE(Shown(claim->m_GetButton.Get()));
    Wait(0.15f);
    EXPECT_TRUE(Shown(claim->m_GetButton.Get()));
}

INSTANTIATE_TEST_SUITE_P(Delays, ClaimGetDelayTest,
                         testing::Values(DelayCase{nullptr, 1.5f}, DelayCase{"3", 3.0f},
                                         DelayCase{"0.5", 0.5f}));

TEST_F(ClaimScaleBehaviourTest, EveryZoneEnteredFromEitherSideSetsItsMultiplierWithOneHaptic) {
    game::Registry::SetVibrationEnabled(true);
    // Done by hand instead of through ShowBar, because the curve and the speed have to be changed
    // before the bar opens.
    StartGame(2);
    manager->SimulatedRewardVideoReady = true;
    // A degree a frame, evenly.
    claim->m_AnimationCurve.Keys.clear();
    // 60 degrees a second at 60 frames a second is one degree a frame; the emptied curve evaluates
    // to 1 and does not alter it.
    claim->m_RotationAmount = 60.0f;
    PassLevel(120);
    // Counted by their log lines: items on the track give haptics of their own.
    game::VibrationManager::Instance()->SetDebugEnabled(true);
    // Counts over the whole log, so the loop below takes the difference across a frame to find
    // what that frame added.
    const auto claimHaptics = [] {
        size_t n = 0;
        for (const engine::LogLine& line : engine::Debug::Lines())
            n += line.text == "HapticClaimMultiplier-MediumImpact";
        return n;
    };

    std::vector<std::pair<int, int32_t>> entries;  // (highlighted zone, offer) at each haptic
    // 300 frames are 300 degrees of travel, enough to go up, come back down and enter zone 1 once
    // more.
    for (int frame = 0; frame < 300; ++frame) {
        const size_t before = claimHaptics();
        Frames(1);
        const size_t played = claimHaptics() - before;
        ASSERT_LE(played, 1u) << "frame " << frame;
        if (played == 0) continue;
        // Stays -1 if no zone is highlighted, which would then show up as a mismatch in the
        // recorded list.
        int blue = -1;
        for (size_t k = 0; k < claim->m_MultiplierImages.size(); ++k)
            if (ZoneIsBlue(k)) {
                EXPECT_EQ(blue, -1) << "one zone at a time";
                blue = int(k);
            }
        entries.emplace_back(blue, claim->Multiplier());
        // The text has to change in the same frame as the multiplier: in zone 2, with 5, it reads
        // "+600".
        EXPECT_EQ(claim->m_MultipliedText->GetText(), "+" + std::to_string(120 * claim->Multiplier()));
    }
    // Up from zone 0 (it keeps the opening 2), back down to 0, up again into zone 1.
    const std::vector<std::pair<int, int32_t>> expected{{1, 3}, {2, 5}, {3, 3}, {4, 2}, {3, 3},
                                                        {2, 5}, {1, 3}, {0, 2}, {1, 3}};
    EXPECT_EQ(entries, expected);
    // The last entry is on the way up for the second time, so the direction must have turned at
    // both ends.
    EXPECT_TRUE(claim->Direction());
}

TEST_F(ClaimScaleBehaviourTest, AClaimStopsTheArrowAndAFinishedVideoPaysTheMultipliedEarnings) {
    ShowBar(true);
    Wait(0.5f);
    const float stoppedAt = claim->Rotation();
    EXPECT_GT(stoppedAt, LevelPassedScreen::ZoneDegrees.front());
    // The result must be queued before the video starts; it is taken up half a second after the
    // click.
    Ads().PushResult(engine::RewardedResult::Finished);
    ASSERT_TRUE(claim->m_ClaimButton->Click());
    EXPECT_TRUE(manager->WaitingForReward);
    // Read after the click, when the arrow no longer moves, so this is the multiplier the claim
    // was made with.
    const int32_t reward = 120 * claim->Multiplier();
    EXPECT_EQ(manager->CoinToReward, reward);
    // 0.45 s is short of the half-second pause and the next 0.1 s goes past it, so the start of
    // the video is pinned between the two.
    Wait(0.45f);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 0u) << "the video starts half a second later";
    EXPECT_FLOAT_EQ(claim->Rotation(), stoppedAt);
    Wait(0.1f);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 1u);
    // Ends as soon as the game has left the panel. The limit of two seconds turns a stuck payout
    // into a failed check.
    for (int i = 0; i < 120 && manager->GameState() == game::GameState::LevelPassed; ++i) Frames(1);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(gui->TotalMoney(), coinsBefore + reward);
    // The saved count must agree with the displayed total, or the reward would be gone after a
    // restart.
    EXPECT_EQ(game::Registry::CoinCount(), coinsBefore + reward);
}

TEST_F(ClaimScaleBehaviourTest, AFailedVideoLeavesTheArrowWhereItStoppedWithTheSameOffer) {
    ShowBar(true);
    Wait(0.7f);
    const float stoppedAt = claim->Rotation();
    const int32_t offer = claim->Multiplier();
    Ads().PushResult(engine::RewardedResult::Failed);
    ASSERT_TRUE(claim->m_ClaimButton->Click());
    // Longer than the half-second pause, so the video has been asked for and its failure has
    // arrived.
    Wait(0.6f);
    EXPECT_FALSE(manager->WaitingForReward);
    // Another second in which a restarted arrow would move, and the offer with it.
    Wait(1.0f);
    EXPECT_FLOAT_EQ(claim->Rotation(), stoppedAt);
    EXPECT_EQ(claim->Multiplier(), offer);
    EXPECT_TRUE(claim->m_ClaimButton->IsInteractable());
    EXPECT_EQ(gui->TotalMoney(), coinsBefore);
    EXPECT_EQ(manager->GameState(), game::GameState::LevelPassed);
    // A failure must leave the claim usable, so a second try has to reach the video service again.
    Ads().PushResult(engine::RewardedResult::Failed);
    EXPECT_TRUE(claim->m_ClaimButton->Click());
    Wait(0.6f);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 2u);
}

TEST_F(ClaimScaleBehaviourTest, GetIsBlockedForFiveSecondsAfterAPendingClaimThenPaysThePlainEarnings) {
    ShowBar(true);
    Frames(1);
    // The show itself fails: no result ever comes and the claim stays pending.
    Ads().PushShowError("no fill");
    ASSERT_TRUE(claim->m_ClaimButton->Click());
    Wait(2.0f);
    ASSERT_TRUE(Shown(claim->m_GetButton.Get()));
    // The click itself is accepted and returns true; the handler ignores it because a claim is
    // pending, so the coins are what to check.
    EXPECT_TRUE(GetButton().Click());
    EXPECT_EQ(gui->TotalMoney(), coinsBefore) << "2 s after the claim";
    EXPECT_TRUE(Shown(claim->m_ClaimButton));
    EXPECT_EQ(manager->CoinToReward, 240);

    // Together with the first wait this makes 6 s since the claim, past the five-second block.
    Wait(4.0f);
    EXPECT_TRUE(GetButton().Click());
    EXPECT_EQ(gui->TotalMoney(), coinsBefore + 120) << "6 s after the claim";
    // The pending 240 must be replaced by the plain 120, or the flight would carry the wrong
    // amount.
    EXPECT_EQ(manager->CoinToReward, 120);
    EXPECT_FALSE(Shown(claim->m_ClaimButton));
    EXPECT_FALSE(Named(LevelPassedScreen::Dial).IsActiveSelf());
    EXPECT_FALSE(Named(LevelPassedScreen::MultipliedText).IsActiveSelf());
    // Lets the coins land. The total was already raised at the click, so the landing must not add
    // the earnings again.
    Wait(1.2f);
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);
    EXPECT_EQ(gui->TotalMoney(), coinsBefore + 120);
}

}  // namespace
}  // namespace level_passed_testing
