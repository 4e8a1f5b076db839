// The menu's pages in the booted game: the next-food progress, the start hints and the restaurant
// page with its camera and customers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/screens/MainMenuScreen.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/runner/CameraManager.h"
#include "game/screens/MainMenuSceneFixture.h"
#include "game/screens/RateusPanel.h"

namespace main_menu_testing {
namespace {

using Menu = game::MainMenuPanel;

// The segment is a zero-based index, so it also equals the number of full segments. When shown is
// false the test returns before it reads the last two fields.
struct ProgressCase {
    int32_t level;
    bool shown;
    int32_t segment;  // the one that fills; those before it are full
    int32_t nextPicture;
};

class MainMenuProgressTest : public MainMenuSceneTest, public testing::WithParamInterface<ProgressCase> {
protected:
    // Indices come out in ascending order, so an expected list must name the current food's
    // picture before the next food's.
    std::vector<int> ShownPictures() const {
        std::vector<int> shown;
        for (size_t i = 0; i < menu->m_LevelEndImages.size(); ++i)
            if (menu->m_LevelEndImages[i]->GetGameObject().IsActiveSelf()) shown.push_back(int(i));
        return shown;
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const auto& bar : menu->m_FillBars) fills.push_back(bar->GetFillAmount());
        return fills;
    }
    // Builds the ten fills: Expected(3, 0.0f) is three ones and seven zeros. The check on full
    // matters for level 10, whose last step asks for ten full segments and has no eleventh to
    // write.
    static std::vector<float> Expected(int32_t full, float filling) {
        std::vector<float> fills(10, 0.0f);
        for (int32_t i = 0; i < full; ++i) fills[size_t(i)] = 1.0f;
        if (full < 10) fills[size_t(full)] = filling;
        return fills;
    }
};

TEST_P(MainMenuProgressTest, SegmentsCountTheLevelsSinceTheLastFoodAndTheMarkerStepsAlong) {
    const ProgressCase c = GetParam();
    // The level is stored before StartGame because the bars are checked as soon as the menu is up.
    game::Registry::SetCurrentLevelNo(c.level);
    game::Registry::Save();
    StartGame();
    // The sizes are asserted first since the case's picture indices and the ten values from
    // Expected rest on them.
    ASSERT_EQ(menu->m_LevelEndImages.size(), 8u);
    ASSERT_EQ(menu->m_FillBars.size(), 10u);
    EXPECT_EQ(Shown(menu->m_UnlockableParent.Get()), c.shown);
    if (!c.shown) return;

    const int currentPicture = manager->CurrentLevel->Type;
    // Exactly two pictures may show: the food of the level about to be played and the one being
    // worked towards.
    EXPECT_EQ(ShownPictures(), (std::vector<int>{currentPicture, c.nextPicture}));
    EXPECT_EQ(Fills(), Expected(c.segment, 0.0f));
    // The marker starts one segment behind and moves 50 units per segment. For segment 0 it goes
    // from -275 to -225, for segment 9 from 175 to 225.
    EXPECT_FLOAT_EQ(menu->m_Indicator->GetAnchoredPosition().x, float(c.segment - 1) * 50.0f - 225.0f);
    const float y = menu->m_Indicator->GetAnchoredPosition().y;

    // 0.25 s of waiting, then 0.7 s of filling; the frame that showed the menu counts.
    Frames(13);
    // With the frame that showed the menu this makes 14 frames, about 0.23 s, still inside the
    // wait.
    EXPECT_EQ(Fills(), Expected(c.segment, 0.0f));
    // Now about 1 s has passed, beyond the 0.95 s that waiting and filling take together, so the
    // segment is full and the marker has arrived.
    Frames(47);
    EXPECT_EQ(Fills(), Expected(c.segment + 1, 0.0f));
    EXPECT_FLOAT_EQ(menu->m_Indicator->GetAnchoredPosition().x, float(c.segment) * 50.0f - 225.0f);
    EXPECT_FLOAT_EQ(menu->m_Indicator->GetAnchoredPosition().y, y);

    // Leaving the menu puts the pictures away.
    gui->OnMainMenuStartClicked();
    EXPECT_TRUE(ShownPictures().empty());
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Default starts: donut at 11, hot dog at 21. Pictures 4-7 are the next food: 5 donut, 6 hot dog.
INSTANTIATE_TEST_SUITE_P(DefaultFoods, MainMenuProgressTest,
                         testing::Values(ProgressCase{1, true, 0, 5}, ProgressCase{10, true, 9, 5},
                                         ProgressCase{11, true, 0, 6}, ProgressCase{20, true, 9, 6},
                                         ProgressCase{21, false, 0, 0}),
                         [](const testing::TestParamInfo<ProgressCase>& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names and needs them unique, which holds as long as no level is
                             // listed twice.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(MainMenuSceneTest, WithoutFoodStartsTheProgressStaysHidden) {
    // The level configuration is JSON text held as a string inside the remote settings, hence the
    // dump(). It is delivered before StartGame so that the boot can use it.
    Remote(
        {{"levelConfig",
          nlohmann::json{{"LevelOrder", "1,2,3"}, {"LevelSet", "FoodLevels"}, {"FoodStarts", ""}}.dump()}});
    StartGame();
    EXPECT_FALSE(manager->UseAllFood());
    EXPECT_FALSE(Shown(menu->m_UnlockableParent.Get()));
}

TEST_F(MainMenuSceneTest, TheTapCaptionPulsesAndTheHandSweepsWithoutStackingTweens) {
    StartGame();
    engine::Text* caption = menu->TapToStartText.Get();
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(Shown(caption));
    EXPECT_FALSE(Shown(menu->HoldMoveContainer.Get()));
    // Strictly between the two sizes: the pulse has left 86 but is only one frame into its growth.
    EXPECT_GT(caption->GetFontSize(), 86.0f);
    EXPECT_LT(caption->GetFontSize(), 87.0f);
    // The pulse took its first step in the frame that showed the menu.
    Frames(53);
    // The first step plus 53 frames make 54, or 0.9 s, the time of one swing from 86 to 100. The
    // next 54 frames swing it back.
    EXPECT_NEAR(caption->GetFontSize(), 100.0f, 0.01f);
    Frames(54);
    EXPECT_NEAR(caption->GetFontSize(), 86.0f, 0.01f);

    // The hint style is switched by hand on a menu already showing, so AnimateStart has to hide
    // the caption as well as show the hand.
    menu->MainMenuType = game::MainMenuType::HoldMove;
    menu->AnimateStart();
    Frames(20);
    // This call comes 20 frames into the first sweep. It must put the hand back at its start and
    // replace the running tween, or two sweeps would fight over one position.
    menu->AnimateStart();
    EXPECT_FALSE(Shown(caption));
    EXPECT_TRUE(Shown(menu->HoldMoveContainer.Get()));
    auto* hand = menu->HoldMoveHand->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(hand->GetAnchoredPosition(), glm::vec2(-305.0f, -96.5f));
    // Linear: half way after 0.75 s, at 400 after 1.5 s, and back again.
    Frames(45);
    // Half way from -305 to 400 is 47.5. A sweep that had kept its 20 frames of lead would be
    // further along.
    EXPECT_NEAR(hand->GetAnchoredPosition().x, 47.5f, 0.01f);
    EXPECT_FLOAT_EQ(hand->GetAnchoredPosition().y, -96.5f);
    Frames(45);
    EXPECT_NEAR(hand->GetAnchoredPosition().x, 400.0f, 0.01f);
    Frames(90);
    EXPECT_NEAR(hand->GetAnchoredPosition().x, -305.0f, 0.01f);
    // Kill returns how many tweens it ended, so 1 proves that the second AnimateStart left no
    // extra one running.
    EXPECT_EQ(engine::Tweens::Kill(*hand), 1);
}

struct RatingCase {
    int32_t level;
    bool rated;
    bool prompt;
};

class MainMenuRatingTest : public MainMenuSceneTest, public testing::WithParamInterface<RatingCase> {};

TEST_P(MainMenuRatingTest, TheMenuAsksForARatingOnAListedLevelUntilThePlayerRated) {
    game::Registry::SetCurrentLevelNo(GetParam().level);
    game::Registry::SetRateusGiven(GetParam().rated);
    game::Registry::Save();
    StartGame(false);
    ASSERT_TRUE(gui->RateusPanel);
    EXPECT_EQ(Shown(gui->RateusPanel.Get()), GetParam().prompt);
}

// The first two cases differ in level but not in rating, so the level alone decides between them;
// the third covers a player who has already rated.
INSTANTIATE_TEST_SUITE_P(Levels, MainMenuRatingTest,
                         testing::Values(RatingCase{1, false, true}, RatingCase{2, false, false},
                                         RatingCase{12, true, false}));

class MainMenuBistroTest : public MainMenuSceneTest {
protected:
    // Picks the customers who have no table yet and own a video offer, skipping empty references.
    // Without a finish line the list is empty, so the caller asserts that it is not, or its loops
    // would check nothing. The pointers are borrowed from the scene.
    std::vector<game::CustomerBehaviour*> LockedCustomers() const {
        std::vector<game::CustomerBehaviour*> locked;
        auto* line = engine::World::Get().FindObjectOfType<game::FinishLineBehaviour>();
        if (!line) return locked;
        for (const auto& ref : line->CustomerBehaviours())
            if (ref && !ref->HasTable() && ref->m_VideoParent) locked.push_back(ref.Get());
        return locked;
    }
    // Counts over the whole run, so a test compares totals. The cast to a reference throws if
    // another analytics service is installed.
    static int BistroEvents() {
        int count = 0;
        for (const auto& event :
             dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics()).Events())
            count += event.Name == "BistroOpen";
        return count;
    }
    engine::VirtualCamera* Camera(size_t index) const {
        return game::CameraManager::Instance()->VirtualCameras[index].Get();
    }
};

TEST_F(MainMenuBistroTest, TheRestaurantPageTurnsTheCameraAndWakesTheCustomersUntilItIsLeft) {
    StartGame();
    ASSERT_TRUE(Shown(menu->m_BistroButton.Get()));
    const std::vector<game::CustomerBehaviour*> locked = LockedCustomers();
    ASSERT_FALSE(locked.empty());
    // Checked before the page opens, so that the tweens found afterwards can only come from
    // opening it.
    EXPECT_FALSE(engine::Tweens::IsTweening(locked.front()->m_VideoParent->GetTransform()));

    Press(menu->m_BistroButton.Get());
    EXPECT_FALSE(Shown(menu->m_MainPanel.Get()));
    EXPECT_TRUE(Shown(menu->m_BistroPanel.Get()));
    EXPECT_EQ(game::CameraManager::Instance()->CurrentVirtualCamera(), Camera(5));
    EXPECT_EQ(BistroEvents(), 1);
    for (const game::CustomerBehaviour* customer : locked)
        EXPECT_TRUE(engine::Tweens::IsTweening(customer->m_VideoParent->GetTransform()));
    // The start area belongs to the main page: a tap on the restaurant page starts nothing.
    Tap({540.0f, 1200.0f});
    EXPECT_EQ(manager->GameState(), game::GameState::MainMenu);

    // The exit button is found by name among the page's direct children, so it has to stay one
    // level below the panel.
    ASSERT_GE(menu->m_BistroPanel->GetChildCount(), 1u);
    engine::GameObject* exit = nullptr;
    for (size_t i = 0; i < menu->m_BistroPanel->GetChildCount(); ++i)
        if (menu->m_BistroPanel->GetChild(i)->GetName() == content::MainMenuScreen::BistroExitButton)
            exit = menu->m_BistroPanel->GetChild(i);
    Press(exit);
    EXPECT_TRUE(Shown(menu->m_MainPanel.Get()));
    EXPECT_FALSE(Shown(menu->m_BistroPanel.Get()));
    EXPECT_EQ(game::CameraManager::Instance()->CurrentVirtualCamera(), Camera(0));
    // Still one: the event belongs to opening the page, and leaving it must not send another.
    EXPECT_EQ(BistroEvents(), 1);
    for (const game::CustomerBehaviour* customer : locked)
        EXPECT_FALSE(engine::Tweens::IsTweening(customer->m_VideoParent->GetTransform()));
    // The same pixel that did nothing on the restaurant page now starts the level, which shows
    // that the earlier tap was aimed at the start area and was held back by the page.
    Tap({540.0f, 1200.0f});
    EXPECT_EQ(manager->GameState(), game::GameState::Playing);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// The offers float over the customers in the world: a finger on one reaches its button.
TEST_F(MainMenuBistroTest, ATapOnACustomersOfferReachesItsButton) {
    StartGame();
    Press(menu->m_BistroButton.Get());
    Frames(240);  // the camera settles on the restaurant
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    int reached = 0;
    for (const auto& ref :
         engine::World::Get().FindObjectOfType<game::FinishLineBehaviour>()->CustomerBehaviours()) {
        // Offers that are switched off, or sit under an inactive parent, cannot be hit and are
        // left out.
        engine::Button* button = ref ? ref->m_Button.Get() : nullptr;
        if (!button || !button->GetGameObject().IsActiveInHierarchy()) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint(button->GetTransform().GetPosition());
        // A positive z means the point lies in front of the camera; behind it the projected pixel
        // would be meaningless.
        ASSERT_GT(screen.z, 0.0f);
        const engine::EventSystem::RaycastResult hit = events.Raycast(glm::vec2(screen));
        ASSERT_TRUE(hit) << button->GetGameObject().GetName();
        // The raycast yields a graphic, not a button, so the click handler is looked up from it.
        // Another graphic lying over the offer would lead to a different handler or none.
        EXPECT_EQ(engine::EventSystem::FindHandler(&hit.graphic->GetGameObject(), engine::kPointerClick),
                  button);
        ++reached;
    }
    // Keeps the test from passing when every customer was skipped.
    EXPECT_GT(reached, 0);
}

TEST_F(MainMenuBistroTest, WithoutTheRestaurantThereIsNoWayToItsPage) {
    // The setting goes in before the boot, and both the manager's flag and the button have to
    // follow it.
    Remote({{"restaurantAreaActive", 0}});
    StartGame();
    EXPECT_FALSE(manager->UseRestaurant);
    EXPECT_FALSE(Shown(menu->m_BistroButton.Get()));
}

}  // namespace
}  // namespace main_menu_testing
