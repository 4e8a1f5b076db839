// The rating prompt in the booted "Game" scene: when it opens, the stars, the delayed submit, the
// store page after a good rating, and cancelling until the next listed level.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/scenes/screens/RateusScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessLinkOpener.h"
#include "engine/platform/HeadlessRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/RateusManager.h"
#include "game/screens/RateusPanel.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"

namespace {

using content::RateusScreen;

// Drives the rating prompt with taps on its buttons and reads the outcome from the panel, the
// registry, the analytics events and the opened links. A level check opens the prompt, a star tap
// sets the rating, and a submit tap starts a wait of one second. When the wait ends the panel
// hides and reports the rating, while storing it and opening the store page happen only for a
// prompt opened through the manager. StartGame() has to run first, as it sets the pointers the
// helpers use.
constexpr const char* kStore = "https://example.com/store/kitchen-runner";
// The submit label is blue once a star is chosen and grey before. The tests compare colours
// exactly, so even a small change to a channel fails them.
const glm::vec4 kBlue{0.0f, 122.0f / 255.0f, 251.0f / 255.0f, 1.0f};
const glm::vec4 kGrey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

class RateusTest : public testing_support::EngineTest {
protected:
    // The store page is configured before the boot. With false nothing is configured, which is the
    // case of a good rating that has no page to open.
    void StartGame(bool withStorePage = true) {
        if (withStorePage)
            game::RateusManager::SetSettings(
                engine::AppSettings::FromJson(nlohmann::json{{"links", {{"storePage", kStore}}}}));
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        panel = gui->RateusPanel.Get();
        ASSERT_NE(panel, nullptr);
        // The tests index the stars from 0 to 4, so there must be five.
        ASSERT_EQ(panel->StarButtons.size(), 5u);
    }

    // The main menu of `level` asks whether to show the prompt.
    bool CheckOn(int level) {
        // Only the stored level number changes here; that level is not loaded. The result is
        // whether the prompt is visible now, so one left open by an earlier check would also give
        // true.
        game::Registry::SetCurrentLevelNo(level);
        game::RateusManager::Instance()->CheckRateus();
        return Shown();
    }
    bool Shown() const { return panel->GetGameObject().IsActiveSelf(); }

    // One character per star in button order, '*' where the image shows the pressed sprite: a
    // rating of three reads "***..".
    std::string Stars() const {
        std::string look;
        for (const auto& star : panel->StarButtons)
            look += star->GetGameObject().GetComponent<engine::Image>()->GetSprite() == panel->PressedSprite
                        ? '*'
                        : '.';
        return look;
    }
    // The label is expected to be the first child of the submit button.
    glm::vec4 SubmitLabel() const {
        return panel->SubmitButton->GetGameObject().GetChild(0)->GetComponent<engine::Text>()->GetColor();
    }
    // Not simply the opposite of Thanks(): each looks at all three texts, so a mix of question and
    // thanks makes both false.
    bool Question() const {
        return panel->EnjoyingText->GetGameObject().IsActiveSelf() &&
               panel->RateText->GetGameObject().IsActiveSelf() &&
               !panel->ThankyouText->GetGameObject().IsActiveSelf();
    }
    bool Thanks() const {
        return !panel->EnjoyingText->GetGameObject().IsActiveSelf() &&
               !panel->RateText->GetGameObject().IsActiveSelf() &&
               panel->ThankyouText->GetGameObject().IsActiveSelf();
    }

    // The tap goes in by screen position, at the centre of the object's rectangle on a 1080 by
    // 1920 screen, instead of calling the button's handler. No frame runs here, so callers count
    // the wait from the tap itself.
    void TapOn(std::string_view name) {
        engine::GameObject* object = Find(panel->GetGameObject(), name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 at =
            object->GetComponent<engine::RectTransform>()->GetWorldRect({1080.0f, 1920.0f}).Center();
        events.PointerDown(at);
        events.PointerUp(at);
    }
    // Searches depth first, starting with the object itself, and returns the first match, or null
    // when no name fits.
    static engine::GameObject* Find(engine::GameObject& from, std::string_view name) {
        if (from.GetName() == name) return &from;
        for (size_t i = 0; i < from.GetChildCount(); ++i)
            if (engine::GameObject* found = Find(*from.GetChild(i), name)) return found;
        return nullptr;
    }

    static engine::HeadlessLinkOpener& Links() {
        return dynamic_cast<engine::HeadlessLinkOpener&>(engine::Services::Links());
    }
    // The rating events sent, as "submit 3" and "cancel".
    static std::vector<std::string> RatingEvents() {
        // Keeps the order in which the events were sent. The star parameter has to be an int,
        // since std::get throws on any other type; an event without it would come out as "submit "
        // with no number.
        std::vector<std::string> out;
        for (const auto& event :
             dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics()).Events()) {
            if (event.Name == "rate_us_later_tapped") out.push_back("cancel");
            if (event.Name != "rate_us_submitted") continue;
            std::string star;
            for (const auto& [key, value] : event.Parameters)
                if (key == "star") star = engine::ToString(std::get<int>(value));
            out.push_back("submit " + star);
        }
        return out;
    }

    engine::EventSystem events;
    // Set by StartGame() and null until then; the fixture does not own these objects.
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::RateusPanel* panel = nullptr;
};

TEST_F(RateusTest, OpeningShowsTheQuestionWithNoStarAndAnInactiveSubmit) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    EXPECT_EQ(Stars(), ".....");
    EXPECT_TRUE(Question());
    EXPECT_FALSE(panel->SubmitButton->IsInteractable());
    EXPECT_EQ(SubmitLabel(), kGrey);
    TapOn(RateusScreen::SubmitButton);
    // 90 frames are a second and a half, longer than the submit wait, so a submit wrongly started
    // by the tap would have shown by now.
    Frames(90);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(RatingEvents().empty());
}

TEST_F(RateusTest, TheThirdStarSubmitsRatingThreeAfterASecondWithoutTheStorePage) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    // Indices count from 0, so star 2 is the third and stands for a rating of three.
    TapOn(RateusScreen::Stars[2]);
    EXPECT_EQ(Stars(), "***..");
    EXPECT_EQ(panel->PressedIndex(), 2);
    EXPECT_TRUE(panel->SubmitButton->IsInteractable());
    EXPECT_EQ(SubmitLabel(), kBlue);

    TapOn(RateusScreen::SubmitButton);
    EXPECT_TRUE(Thanks());
    EXPECT_TRUE(Shown());
    // 59 frames end just before the second is over; the two frames after them carry it past the
    // end.
    Frames(59);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(RatingEvents().empty());
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RatingEvents(), std::vector<std::string>{"submit 3"});
    EXPECT_TRUE(game::Registry::RateusGiven());
    // Three stars do not lead to the store page, while four and five do in the tests below.
    EXPECT_TRUE(Links().Opened().empty());
    // Rated once: never again.
    EXPECT_FALSE(CheckOn(12));
}

TEST_F(RateusTest, TheFifthStarOpensTheStorePageOneSecondAfterTheTap) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    TapOn(RateusScreen::Stars[4]);
    EXPECT_EQ(Stars(), "*****");
    TapOn(RateusScreen::SubmitButton);
    Frames(59);
    EXPECT_TRUE(Links().Opened().empty());
    // The rating is stored when the wait ends, not at the tap.
    EXPECT_FALSE(game::Registry::RateusGiven());
    Frames(2);
    EXPECT_EQ(Links().Opened(), std::vector<std::string>{kStore});
    EXPECT_TRUE(game::Registry::RateusGiven());
    EXPECT_EQ(RatingEvents(), std::vector<std::string>{"submit 5"});
    // The store address must not appear in any log line, even though the page was opened.
    for (const engine::LogLine& line : engine::Debug::Lines())
        EXPECT_EQ(line.text.find(kStore), std::string::npos) << line.text;
}

TEST_F(RateusTest, ASecondSubmitTapDuringTheWaitSubmitsAtOnceAndOnlyOnce) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    TapOn(RateusScreen::Stars[3]);
    TapOn(RateusScreen::SubmitButton);
    Frames(30);
    // Half of the second has passed, so the first submit is still waiting when the second tap
    // comes.
    EXPECT_TRUE(panel->IsSubmitPending());
    TapOn(RateusScreen::SubmitButton);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Links().Opened(), std::vector<std::string>{kStore});
    // Runs well past the moment the first wait would have ended, to prove that it does not submit
    // a second time.
    Frames(90);
    EXPECT_EQ(RatingEvents(), std::vector<std::string>{"submit 4"});
    EXPECT_EQ(Links().Opened().size(), 1u);
}

TEST_F(RateusTest, CancellingOnLevelOneStoresNothingAndThePromptReturnsOnLevelTwelve) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    TapOn(RateusScreen::Stars[1]);
    // Leaving with a star already chosen still counts as a cancel: no rating is sent or stored.
    TapOn(RateusScreen::LaterButton);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RatingEvents(), std::vector<std::string>{"cancel"});
    EXPECT_FALSE(game::Registry::RateusGiven());
    // Levels 2 and 11 are not on the list, so the prompt stays away until 12.
    EXPECT_FALSE(CheckOn(2));
    EXPECT_FALSE(CheckOn(11));
    ASSERT_TRUE(CheckOn(12));
    // Opened afresh: no star from the last time.
    EXPECT_EQ(Stars(), ".....");
    EXPECT_FALSE(panel->SubmitButton->IsInteractable());
}

TEST_F(RateusTest, PuttingThePromptAwayDropsASubmitStillWaiting) {
    StartGame();
    ASSERT_TRUE(CheckOn(1));
    TapOn(RateusScreen::Stars[4]);
    TapOn(RateusScreen::SubmitButton);
    // Closes the prompt in the middle of the wait, through the manager and not with the later
    // button, so not even a cancel is reported.
    game::RateusManager::Instance()->CloseRateus();
    EXPECT_FALSE(Shown());
    Frames(90);
    EXPECT_TRUE(RatingEvents().empty());
    EXPECT_FALSE(game::Registry::RateusGiven());
    EXPECT_TRUE(Links().Opened().empty());
}

TEST_F(RateusTest, APromptWithoutReceiverStillHidesAndReports) {
    StartGame();
    // Opened directly on the panel and not through the manager's check, so nobody receives the
    // rating. The panel still hides and reports by itself, but nothing is stored and no page
    // opens.
    panel->Open();
    panel->OnStarPressed(panel->StarButtons[4].Get());
    panel->OnSubmitButtonPressed();
    Frames(61);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RatingEvents(), std::vector<std::string>{"submit 5"});
    EXPECT_FALSE(game::Registry::RateusGiven());
    EXPECT_TRUE(Links().Opened().empty());
}

TEST_F(RateusTest, AGoodRatingWithoutAStorePageIsStoredAndReportedButOpensNothing) {
    StartGame(false);
    ASSERT_TRUE(CheckOn(24));
    TapOn(RateusScreen::Stars[4]);
    TapOn(RateusScreen::SubmitButton);
    Frames(61);
    EXPECT_TRUE(game::Registry::RateusGiven());
    EXPECT_TRUE(Links().Opened().empty());
    // The missing page is logged by its settings key, and the rating is kept all the same.
    EXPECT_TRUE(engine::Debug::Contains("links.storePage is missing"));
}

TEST_F(RateusTest, RemoteLevelsReplaceTheListOnlyWhenDelivered) {
    auto& remote = dynamic_cast<engine::HeadlessRemoteConfig&>(engine::Services::RemoteConfig());
    // Has a space, a repeated 3 and no order; the list comes out as 3, 5, 10. It is delivered
    // before the boot, so it is in place for the first check.
    remote.SetValue("rateUsLevels", "5, 3,3,10");
    remote.MarkLoaded();
    StartGame();
    EXPECT_EQ(game::RateusManager::Instance()->RateUsLevels(), (std::vector<int32_t>{3, 5, 10}));
    // Level 1 opens the prompt in the tests above, but the delivered list replaces the default one
    // instead of adding to it.
    EXPECT_FALSE(CheckOn(1));
    EXPECT_TRUE(CheckOn(5));

    // A text the grammar rejects delivers no list: the last one stays.
    remote.SetValue("rateUsLevels", "4,x");
    remote.MarkLoaded();
    Frames(1);
    EXPECT_EQ(game::RateusManager::Instance()->RateUsLevels(), (std::vector<int32_t>{3, 5, 10}));
}

}  // namespace
