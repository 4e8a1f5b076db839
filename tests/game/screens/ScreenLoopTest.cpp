// The whole loop of the booted game played as a player would, with touches only: the main menu's
// start area, a run steered by drags to the end, the serve button, the claim bar (plain and
// rewarded), the coin flight, the chest popup or the gift chest, and the next level's main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/SellerDoor.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"
#include "tests/game/screens/LevelPassedSceneSupport.h"

namespace level_passed_testing {
namespace {

using content::LevelPassedScreen;

// Each frame's touches reach the screens from inside the frame, first among the updates, as the
// app hands them over.
class TouchRouter : public engine::Component {
public:
    engine::EventSystem* Events = nullptr;

protected:
    void Update() override {
        if (Events) Events->ProcessInput();
    }
};

constexpr int kFinger = 0;
// Far more than any level's run, store and end area take.
constexpr int kRunFrameLimit = 60 * 90;
constexpr glm::vec2 kStartArea{540.0f, 1200.0f};
constexpr float kSteerY = 900.0f;
constexpr float kEdgeMargin = 60.0f;
// Items further ahead than this are not steered for yet.
constexpr float kLookAhead = 12.0f;
// Hazards up to this far past the stack's front are avoided; a lane is this wide either side.
constexpr float kHazardAhead = 4.0f;
constexpr float kHalfLane = 0.8f;
constexpr std::array<float, 3> kLanes{-1.25f, 0.0f, 1.25f};

class ScreenLoopTest : public LevelPassedSceneTest {
protected:
    void Boot(int32_t levelNo, const nlohmann::json& remote = nlohmann::json::object()) {
        engine::GameObject* input = engine::GameObject::Create("Test Input");
        input->AddComponent<TouchRouter>()->Events = &events;
        engine::DontDestroyOnLoad(input);
        StartGame(levelNo, remote);
        Ads().SetRewardedReady(true);
    }

    // A finger down and up at `pixel` (origin bottom left), a frame each.
    void TouchTap(glm::vec2 pixel) {
        LiftFinger();
        engine::Input::PressTouch(kFinger, pixel);
        Frames(1);
        engine::Input::ReleaseTouch(kFinger);
        Frames(1);
    }

    void TouchButton(const engine::Component* element) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->GetGameObject().IsActiveInHierarchy()) << element->GetGameObject().GetName();
        const auto* rect = element->GetGameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Canvas* canvas = gui->GetGameObject().GetComponent<engine::Canvas>();
        TouchTap(rect->GetWorldRect(canvas->GetCanvasSize()).Center() * canvas->GetScaleFactor());
    }
    void TouchButton(std::string_view name) { TouchButton(Named(name).GetComponent<engine::Button>()); }

    void LiftFinger() {
        if (!m_FingerDown) return;
        engine::Input::ReleaseTouch(kFinger);
        m_FingerDown = false;
        Frames(1);
    }

    // One frame of dragging the runner towards `x`; near a screen edge the finger is lifted and
    // put down again in the middle, as a thumb would.
    void SteerFrame(float x) {
        if (!m_FingerDown) {
            m_FingerAt = {540.0f, kSteerY};
            engine::Input::PressTouch(kFinger, m_FingerAt);
            m_FingerDown = true;
            Frames(1);
            return;
        }
        const float unitsPerPixel = runner->LateralSpeed() * engine::Time::DeltaTime() / runner->Dpi();
        const float pixels = std::clamp((x - RunnerX()) / unitsPerPixel, -80.0f, 80.0f);
        const float next = m_FingerAt.x + pixels;
        if (next < kEdgeMargin || next > 1080.0f - kEdgeMargin) {
            LiftFinger();
            return;
        }
        if (std::fabs(pixels) >= 1.0f) {
            m_FingerAt.x = next;
            engine::Input::MoveTouch(kFinger, m_FingerAt);
        }
        Frames(1);
    }

    float RunnerX() const { return runner->GetTransform().GetPosition().x; }

    struct Span {
        float minX, maxX, minZ, maxZ;
    };

    // Where the obstacles, the thieves' hands and the seller doors stand at the moment.
    std::vector<Span> Hazards() const {
        std::vector<Span> spans;
        std::vector<engine::TriggerVolume*> volumes;
        manager->CurrentLevel->GetGameObject().GetComponentsInChildren(volumes);
        for (const engine::TriggerVolume* volume : volumes) {
            const engine::GameObject& object = volume->GetGameObject();
            const bool hazard = object.GetTag() == "Obstacle" || object.GetTag() == "Hand" ||
                                object.GetComponent<game::SellerDoor>();
            if (!hazard || volume->GetShape() != engine::TriggerShape::Box) continue;
            Span span{1e9f, -1e9f, 1e9f, -1e9f};
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                     corner & 4 ? 0.5f : -0.5f};
                const glm::vec3 p =
                    object.GetTransform().TransformPoint(volume->GetCenter() + sign * volume->GetSize());
                span = {std::min(span.minX, p.x), std::max(span.maxX, p.x), std::min(span.minZ, p.z),
                        std::max(span.maxZ, p.z)};
            }
            spans.push_back(span);
        }
        return spans;
    }

    // The lane of the nearest item lying ahead of the stack, or the nearest lane clear of the
    // hazards that the runner and its stack are about to pass; straight on when nothing calls.
    float SteerTarget() const {
        const glm::vec3 at = runner->GetTransform().GetPosition();
        const float front = std::max(at.z, runner->GetTargetPosition().z);
        std::vector<game::FoodBehaviour*> items;
        manager->CurrentLevel->GetGameObject().GetComponentsInChildren(items);
        float nearest = front + kLookAhead;
        float want = at.x;
        for (const game::FoodBehaviour* item : items) {
            const glm::vec3 p = item->GetTransform().GetPosition();
            if (item->IsCollected() || item->m_Fall || item->GetGameObject().IsDestroyRequested()) continue;
            if (p.z > front && p.z < nearest && std::fabs(p.x) <= runner->m_ClampX) {
                nearest = p.z;
                want = p.x;
            }
        }
        const std::vector<Span> hazards = Hazards();
        const auto blocked = [&](float x) {
            return std::any_of(hazards.begin(), hazards.end(), [&](const Span& h) {
                return h.maxZ > at.z - 1.0f && h.minZ < front + kHazardAhead && h.maxX > x - kHalfLane &&
                       h.minX < x + kHalfLane;
            });
        };
        if (!blocked(want)) return want;
        float best = want;
        for (const float lane : kLanes)
            if (!blocked(lane) && (best == want || std::fabs(lane - want) < std::fabs(best - want)))
                best = lane;
        return best;
    }

    // From the main menu to the level-passed screen: the start area, drags onto the items ahead up
    // to the finish line, then the serve button when the store offers one.
    void PlayLevel() {
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
        TouchTap(kStartArea);
        ASSERT_EQ(manager->GameState(), game::GameState::Playing);
        ASSERT_TRUE(Shown(gui->PlayPanel));
        collectedThisLevel = 0;
        servedThisLevel = false;
        const engine::Connection collected =
            game::EventManager::FoodCollectedEvent().Connect([this](auto) { ++collectedThisLevel; });
        engine::GameObject* serve = gui->PlayPanel->m_ServePanel.Get();
        ASSERT_NE(serve, nullptr);
        for (int frame = 0; frame < kRunFrameLimit && manager->GameState() == game::GameState::Playing;
             ++frame) {
            if (!runner->LevelEndWasReached()) {
                SteerFrame(SteerTarget());
            } else if (serve->IsActiveInHierarchy()) {
                TouchButton(serve->GetComponentInChildren<engine::Button>(true));
                servedThisLevel = true;
            } else {
                LiftFinger();
                Frames(1);
            }
        }
        LiftFinger();
        ASSERT_EQ(manager->GameState(), game::GameState::LevelPassed);
        ASSERT_TRUE(Shown(gui->LevelPassedPanel));
        EXPECT_GT(collectedThisLevel, 0);
        EXPECT_GT(runner->EndMoney(), 0);
    }

    // The claim bar: the plain earnings by the get button once it shows, or the multiplied ones
    // by the claim button and a video that finishes. Returns through the coin flight.
    void Claim(bool rewarded) {
        const int32_t before = gui->TotalMoney();
        const int32_t earnings = runner->EndMoney();
        int32_t paid = earnings;
        if (rewarded) {
            const size_t videos = Ads().CallCount("ShowRewarded");
            Wait(0.6f);
            ASSERT_TRUE(claim->m_ClaimButton->IsInteractable());
            Ads().PushResult(engine::RewardedResult::Finished);
            TouchButton(claim->m_ClaimButton.Get());
            ASSERT_TRUE(manager->WaitingForReward);
            ASSERT_GE(claim->Multiplier(), 2);
            paid = earnings * claim->Multiplier();
            EXPECT_EQ(manager->CoinToReward, paid);
            for (int i = 0; i < 60 && gui->TotalMoney() == before; ++i) Frames(1);
            EXPECT_EQ(Ads().CallCount("ShowRewarded"), videos + 1);
        } else {
            for (int i = 0; i < 120 && !Shown(claim->m_GetButton.Get()); ++i) Frames(1);
            TouchButton(LevelPassedScreen::GetButton);
        }
        EXPECT_EQ(gui->TotalMoney(), before + paid);
        EXPECT_EQ(game::Registry::CoinCount(), before + paid);
        EXPECT_TRUE(manager->WaitingForReward) << "the coins are flying";
    }

    // The coins land and the level-passed flow moves on: the next level waits in its main menu.
    void ExpectNextLevelMenu(int32_t levelNo) {
        for (int i = 0; i < 60 * 5 && manager->GameState() != game::GameState::MainMenu; ++i) Frames(1);
        ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
        EXPECT_FALSE(manager->WaitingForReward);
        EXPECT_EQ(game::Registry::CurrentLevelNo(), levelNo);
        EXPECT_EQ(gui->LevelText->GetText(), engine::Format("关卡{0:D2}", levelNo));
        EXPECT_TRUE(Shown(gui->MainMenuPanel));
        EXPECT_FALSE(Shown(gui->LevelPassedPanel));
        EXPECT_EQ(runner->GetTransform().GetPosition(), glm::vec3(0.0f));
        EXPECT_EQ(runner->Money(), 0);
        EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    }

    // The chest view after the coin flight: its choices two seconds later.
    void ExpectChestChoices() {
        for (int i = 0; i < 60 * 2 && panel->State() != State::ChestOpen; ++i) Frames(1);
        ASSERT_EQ(panel->State(), State::ChestOpen);
        for (int i = 0; i < 60 * 3 && !Shown(chestView->LoseItButton); ++i) Frames(1);
        ASSERT_TRUE(Shown(chestView->OpenButton) && Shown(chestView->LoseItButton));
    }

    int collectedThisLevel = 0;
    bool servedThisLevel = false;

private:
    bool m_FingerDown = false;
    glm::vec2 m_FingerAt{0.0f};
};

TEST_F(ScreenLoopTest, APlainGetThenALostChestAndARewardedClaimThenThePopupLeadToTheNextLevels) {
    // The first chest fills with the first level; the popup shows the next chest's bar.
    ASSERT_NO_FATAL_FAILURE(
        Boot(1, {{"giftBoxStart", "1"}, {"showEndFoodUnlock", "1"}, {"showChestPopup", "1"}}));
    const int32_t start = gui->TotalMoney();

    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    EXPECT_TRUE(servedThisLevel) << "the first customer waits in the store";
    ASSERT_NO_FATAL_FAILURE(Claim(false));
    ASSERT_NO_FATAL_FAILURE(ExpectChestChoices());
    TouchButton(chestView->LoseItButton.Get());
    EXPECT_EQ(manager->LastReceivedGift(), nullptr);
    ExpectNextLevelMenu(2);
    const int32_t afterFirst = gui->TotalMoney();
    EXPECT_GT(afterFirst, start);

    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    ASSERT_NO_FATAL_FAILURE(Claim(true));
    // After the flight the popup's bar runs on its own, then the next level comes.
    for (int i = 0; i < 90 && panel->State() != State::ChestPopup; ++i) Frames(1);
    EXPECT_EQ(panel->State(), State::ChestPopup);
    EXPECT_TRUE(Named(LevelPassedScreen::ChestPopup).IsActiveInHierarchy());
    ExpectNextLevelMenu(3);
    EXPECT_GT(gui->TotalMoney(), afterFirst);
}

TEST_F(ScreenLoopTest, TheChestOfTheFifthLevelOpensWithAVideoAndItsGiftIsKept) {
    ASSERT_NO_FATAL_FAILURE(Boot(5));
    const int32_t start = gui->TotalMoney();
    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    ASSERT_NO_FATAL_FAILURE(Claim(false));
    ASSERT_NO_FATAL_FAILURE(ExpectChestChoices());
    Ads().PushResult(engine::RewardedResult::Finished);
    TouchButton(chestView->OpenButton.Get());
    // The video's result arrives with the next frame.
    Frames(1);
    const game::ShopItemPtr gift = manager->LastReceivedGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(Ads().CallCount("ShowRewarded"), 1u);
    for (int i = 0; i < 60 * 3 && !Shown(chestView->NextButton); ++i) Frames(1);
    TouchButton(chestView->NextButton.Get());
    ExpectNextLevelMenu(6);
    EXPECT_GT(gui->TotalMoney(), start);
    EXPECT_TRUE(game::ShopManager::Instance()->IsOwned(gift->UniqueName));
    EXPECT_TRUE(game::Registry::IsOwnedAccessory(gift->UniqueName));
}

}  // namespace
}  // namespace level_passed_testing
