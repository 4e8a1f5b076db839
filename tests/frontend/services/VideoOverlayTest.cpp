/*
 * Drives the video overlay against simulated ads and checks what it shows and which result reaches
 * the game. A test installs a DesktopAds as the engine's service, points an overlay at it, asks
 * for a rewarded video and then steps frames, because results arrive from the frame pump and not
 * from the call that asked. The fixture's list of received results is shared by the passes of a
 * loop, so it is cleared at the start of a pass.
 */
#include "frontend/services/VideoOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Services.h"
#include "frontend/services/DesktopAds.h"
#include "support/EngineFixture.h"

namespace frontend {
namespace {

using engine::RewardedResult;

// The ads are installed as the engine's, so each frame pumps them as in the app.
class VideoOverlayTest : public testing_support::EngineTest {
protected:
    // The reference is taken before the pointer is moved into Services, which owns the ads from
    // then on, so it must not be used after another Install. The listener is connected before
    // Initialize, so no early result can be missed, and assigning `results` replaces the previous
    // pass's connection.
    DesktopAds& Install(VideoMode mode) {
        auto made = std::make_unique<DesktopAds>(engine::SimulatedAds::Options{0.1, 1.0, "Sim", 0.0}, mode);
        DesktopAds& ads = *made;
        engine::Services::SetAds(std::move(made));
        results = ads.OnRewardedResult([this](RewardedResult r) { received.push_back(r); });
        EXPECT_TRUE(ads.Initialize("key", "unit"));
        return ads;
    }
    // Half a second at 60 frames a second, the rate at which 6 frames make 0.1 s.
    void UntilLoaded() { Frames(30); }

    std::vector<RewardedResult> received;
    engine::Connection results;
};

TEST_F(VideoOverlayTest, ClosingEarlyIsSkippedAndWaitingItOutIsFinished) {
    for (const bool closeEarly : {true, false}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "waited out");
        received.clear();
        DesktopAds& ads = Install(VideoMode::Available);
        // Holds a plain pointer to the ads. It is destroyed at the end of the pass, before the
        // next Install puts another service in place.
        VideoOverlay overlay(&ads);
        EXPECT_FALSE(overlay.Current().Visible);
        UntilLoaded();
        ASSERT_TRUE(ads.IsRewardedReady());
        ads.ShowRewarded("chest");
        Frames(6);  // 0.1 s of a 1 s video
        const VideoOverlay::View playing = overlay.Current();
        ASSERT_TRUE(playing.Visible);
        // About 0.9 s remain, which is shown rounded up to 1.
        EXPECT_EQ(playing.SecondsLeft, 1);
        EXPECT_GT(playing.Progress, 0.0f);
        EXPECT_LT(playing.Progress, 0.5f);
        if (closeEarly) {
            EXPECT_TRUE(overlay.Close());
        }
        // Waiting it out takes 6 + 70 = 76 frames, comfortably past the 60 of a one-second video.
        // After an early close one frame is enough for the result to arrive.
        Frames(closeEarly ? 1 : 70);
        EXPECT_FALSE(overlay.Current().Visible);
        const RewardedResult expected = closeEarly ? RewardedResult::Skipped : RewardedResult::Finished;
        EXPECT_EQ(received, std::vector<RewardedResult>{expected});
        EXPECT_EQ(overlay.LastResult(), expected);
        EXPECT_FALSE(overlay.Close());  // nothing plays any more
        // Further frames must not deliver the same result a second time.
        Frames(2);
        EXPECT_EQ(received.size(), 1u);
    }
}

TEST_F(VideoOverlayTest, SettingsCanMakeVideosUnavailableOrFailing) {
    struct Case {
        VideoMode mode;
        bool ready;
    };
    // The two modes fail at different points: an unavailable video never becomes ready, while a
    // failing one loads and then fails when shown. Both answer the show with Failed one frame
    // later.
    for (const Case c : {Case{VideoMode::Unavailable, false}, Case{VideoMode::Failing, true}}) {
        SCOPED_TRACE(int(c.mode));
        received.clear();
        DesktopAds& ads = Install(c.mode);
        VideoOverlay overlay(&ads);
        UntilLoaded();
        EXPECT_EQ(ads.IsRewardedReady(), c.ready);
        ads.ShowRewarded("chest");
        EXPECT_TRUE(received.empty());  // never from inside the call
        Frames(1);
        EXPECT_EQ(received, std::vector<RewardedResult>{RewardedResult::Failed});
        EXPECT_FALSE(overlay.Current().Visible);
        EXPECT_FALSE(overlay.Close());
    }
}

TEST_F(VideoOverlayTest, AScriptedResultAnswersEveryShowAtOnceWhateverTheSettings) {
    struct Case {
        VideoMode mode;
        RewardedResult result;
    };
    const Case cases[] = {{VideoMode::Available, RewardedResult::Finished},
                          {VideoMode::Unavailable, RewardedResult::Finished},
                          {VideoMode::Failing, RewardedResult::Skipped},
                          {VideoMode::Available, RewardedResult::Failed}};
    for (const Case& c : cases) {
        // Packs mode and result into one number for the failure message, with the mode in the
        // tens.
        SCOPED_TRACE(int(c.mode) * 10 + int(c.result));
        received.clear();
        // Not started either: the script stands in for the whole service.
        auto made = std::make_unique<DesktopAds>(engine::SimulatedAds::Options{}, c.mode);
        DesktopAds& ads = *made;
        engine::Services::SetAds(std::move(made));
        results = ads.OnRewardedResult([this](RewardedResult r) { received.push_back(r); });
        ads.Script(c.result);
        VideoOverlay overlay(&ads);
        EXPECT_TRUE(ads.IsInitialized() && ads.IsRewardedReady());
        // The second round proves that a scripted result is not used up by the first show.
        for (int show = 0; show < 2; ++show) {
            ads.ShowRewarded("chest");
            EXPECT_FALSE(overlay.Current().Visible) << "no video plays";
            // Only results of earlier rounds may be there: 0 in the first round, 1 in the second.
            EXPECT_EQ(received.size(), size_t(show)) << "never from inside the call";
            Frames(1);
            EXPECT_TRUE(ads.IsRewardedReady()) << "ready again at once";
        }
        EXPECT_EQ(received, std::vector<RewardedResult>(2, c.result));
    }
}

TEST(VideoOverlayWithoutAds, NeverShows) {
    // Null is a valid argument and means there are no ads to watch.
    VideoOverlay overlay(nullptr);
    EXPECT_FALSE(overlay.Current().Visible);
    EXPECT_FALSE(overlay.Close());
}

}  // namespace
}  // namespace frontend
