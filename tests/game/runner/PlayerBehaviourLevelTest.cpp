/*
 * Checks what the runner does when a level loads: it drops the state of the last run, takes bought
 * extra dough and goes on using the skins it was given. The tests build a scene through the
 * RunnerTest fixture, change the runner or its parts, and read them back after a restart or a
 * direct call. Two tests make the runner before there is a manager, to see what works without a
 * level. Delivered remote values and swapped skins get one frame to take effect before they are
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/track/Door.h"

namespace {

using runner_testing::RunnerTest;

class PlayerBehaviourLevelTest : public RunnerTest {
protected:
    // A skin whose root is placed, scaled and turned, with an animation controller.
    static engine::TemplatePtr Skin(const std::string& name) {
        // Position, scale and turn all differ from the neutral values, so ExpectPlacedAtItsParent
        // passes only if each of them was reset on the new skin.
        return std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
            root.GetTransform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
            root.GetTransform().SetLocalScale(glm::vec3(2.0f));
            root.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
            root.AddComponent<engine::Animator>();
        });
    }
    static void ExpectPlacedAtItsParent(const engine::GameObject& skin) {
        const engine::Transform& t = skin.GetTransform();
        EXPECT_EQ(t.GetLocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(t.GetLocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(t.GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Hands remote values over as a finished load and runs one frame so that the game can react. A
    // failed ASSERT_TRUE leaves just this helper, and the calling test goes on.
    void Deliver(const nlohmann::json& values) {
        ASSERT_TRUE(Remote().SetValues(values));
        Remote().MarkLoaded();
        Frames(1);
    }
};

TEST_F(PlayerBehaviourLevelTest, ALevelLoadStartsTheRunFromScratch) {
    LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    EXPECT_EQ(runner.player->CurrentLevel(), manager->CurrentLevel.Get());
    EXPECT_EQ(runner.animator->CountPlays("ShovelIdle"), 1);
    EXPECT_EQ(runner.coinText->GetText(), "$ 0");

    Play();
    TouchDown();
    PlacePizza({0.0f, 0.0f, 3.0f}, 4);
    auto* door = PlaceVolume("Door", 8.0f)->AddComponent<game::Door>();
    ASSERT_GT(FramesUntil([&] { return !runner.player->FoodBehaviours().empty(); }), 0);
    // The finger stays down for these drags. Thirty frames at 10 units per second cover about 5
    // units, enough to get from the item near z 3 to the door at z 8, while the sideways drag also
    // moves the runner and its camera off centre.
    for (int i = 0; i < 30; ++i) Drag({88.0f, 0.0f});
    ASSERT_EQ(runner.player->Doors().size(), 1u);
    ASSERT_EQ(runner.player->Doors()[0].Get(), door);
    ASSERT_GT(runner.player->Money(), 0);
    // From here to the scale change, the turn, visibility and canvas placement are spoiled by
    // hand, so the checks after the restart cannot pass on values that were never touched.
    runner.object->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    runner.captionHolder->SetActive(false);
    runner.shovel->SetActive(false);
    runner.canvas->GetTransform().SetLocalPosition(glm::vec3(5.0f));
    runner.canvas->GetTransform().SetLocalScale(glm::vec3(3.0f));
    // The reference turns false once the item is destroyed, which shows that the restart removes
    // the carried item and does not merely empty the list.
    const engine::Ref<game::FoodBehaviour> carried = runner.player->FoodBehaviours()[0];

    manager->Restart();
    Frames(1);
    EXPECT_FALSE(carried);
    EXPECT_EQ(runner.player->CurrentLevel(), manager->CurrentLevel.Get());
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));
    EXPECT_EQ(runner.object->GetTransform().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(runner.player->FoodBehaviours().empty());
    EXPECT_TRUE(runner.player->Doors().empty());
    EXPECT_EQ(runner.player->Money(), 0);
    EXPECT_EQ(runner.coinText->GetText(), "$ 0");
    EXPECT_FALSE(runner.player->ShouldMove());
    EXPECT_TRUE(runner.player->CanSpeedUp());
    EXPECT_FLOAT_EQ(runner.player->m_ForwardSpeed, 10.0f);
    EXPECT_FLOAT_EQ(runner.player->CameraX(), 0.0f);
    EXPECT_EQ(runner.camera->GetOffsetExtension(), glm::vec3(0.0f));
    EXPECT_TRUE(runner.captionHolder->IsActiveSelf());
    EXPECT_TRUE(runner.shovel->IsActiveSelf());
    // One play came from the first load and the second from the restart.
    EXPECT_EQ(runner.animator->CountPlays("ShovelIdle"), 2);
    const engine::Transform& canvas = runner.canvas->GetTransform();
    EXPECT_EQ(canvas.GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.5f));
    EXPECT_EQ(canvas.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(canvas.GetLocalEulerAngles().x, 30.0f, 1e-3f);

    // A finger still held from the last level does not arm the new one.
    Play();
    // Half a second at 10 units per second would take an armed runner 5 units forward, so standing
    // at zero is a clear result.
    Frames(30);
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));
}

TEST_F(PlayerBehaviourLevelTest, BoughtExtraDoughIsGivenAtLevelLoadOnlyWhileMenuUpgradesAreActive) {
    struct Case {
        std::string name;
        std::optional<std::string> menuUpgradesActive;  // none: never delivered
        size_t expected;
    };
    const std::vector<Case> cases{
        {"flag never delivered", std::nullopt, 0},
        {"flag false", "0", 0},
        {"flag true", "1", 2},
    };
    game::Registry::SetExtraDoughCount(2);
    LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    // The cases share one scene and a delivered flag stays in force, so the case without a
    // delivery has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.menuUpgradesActive) Deliver({{"menuUpgradesActive", *c.menuUpgradesActive}});
        manager->Restart();
        // Each restart empties the stack before the dough is given, so the count is that of one
        // load and does not add up over the cases.
        EXPECT_EQ(runner.player->FoodBehaviours().size(), c.expected);
        // Handing out the dough does not use up the purchase: the stored count is still 2 for the
        // next level.
        EXPECT_EQ(game::Registry::ExtraDoughCount(), 2);
    }
}

TEST_F(PlayerBehaviourLevelTest, ExtraDoughIsTheRawItemOfTheLevelsFoodShiftedIntoTheStack) {
    // The levels are of type 2, which is the index into the food templates. All four templates
    // carry the same Type and price, so the item's name is what tells which slot was used.
    LoadScene(2, [](game::PlayerBehaviour& p) {
        for (int type = 0; type < 4; ++type) {
            const std::string name = "Raw" + std::to_string(type);
            p.m_FoodPrefabs[size_t(type)] =
                std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
                    root.SetTag("Pizza");
                    auto* food = root.AddComponent<game::FoodBehaviour>();
                    food->Type = game::FoodBehaviour::FoodType::Hotdog;
                    food->m_Price = 2;
                });
        }
    });
    runner.player->GetExtraDough();
    runner.player->GetExtraDough();
    const auto& stack = runner.player->FoodBehaviours();
    ASSERT_EQ(stack.size(), 2u);
    for (const auto& entry : stack) {
        EXPECT_EQ(entry->GetGameObject().GetName(), "Raw2");
        EXPECT_TRUE(entry->IsCollected());
        EXPECT_FALSE(entry->IsOpened());
        EXPECT_EQ(entry->GetGameObject().GetParent(), LevelObject());
    }
    // The plain kind does not pass the chain on, so the second keeps its starting shift.
    EXPECT_EQ(stack[1]->GetTransform().GetPosition(), glm::vec3(0.0f, 0.005f, 0.24f));
    EXPECT_EQ(stack[0]->GetTransform().GetPosition(), glm::vec3(0.0f, 0.015f, 0.0f));
    // Extra dough counts towards the money like collected food: two items at 2 each make 4.
    EXPECT_EQ(runner.player->Money(), 4);
}

TEST_F(PlayerBehaviourLevelTest, ExtraDoughWithoutALevelOrATemplateIsRefusedWithAnError) {
    MakeRunner();
    runner.player->GetExtraDough();
    EXPECT_TRUE(engine::Debug::Contains("extra dough needs a loaded level"));
    // The first runner goes before the second is made, so that one runner alone meets the level
    // load.
    engine::Destroy(runner.object);
    Frames(1);

    RegisterLevels(1, "FoodLevels", 1);
    manager = MakeManager(1);
    MakeRunner([](game::PlayerBehaviour& p) { p.m_FoodPrefabs[1] = nullptr; });
    Frames(1);
    // Type 1 is a valid slot whose template was set to null, while 7 and -1 have no slot at all.
    // All three must end in the same error and an empty stack.
    for (const int type : {1, 7, -1}) {
        SCOPED_TRACE(type);
        engine::Debug::ClearLines();
        // The type is changed on the loaded level itself, since the runner reads it at the time of
        // the call.
        manager->CurrentLevel->Type = type;
        runner.player->GetExtraDough();
        EXPECT_TRUE(runner.player->FoodBehaviours().empty());
        EXPECT_TRUE(engine::Debug::Contains("no raw item template for food type " + std::to_string(type)));
    }
}

TEST_F(PlayerBehaviourLevelTest, HandAndShovelSkinsReplaceTheOldOnesAtTheirAttachmentPoints) {
    MakeRunner();
    runner.player->ChangeHand(Skin("EarlyHand"));
    Frames(1);
    ASSERT_EQ(runner.handParent->GetChildCount(), 1u);
    engine::GameObject* earlyHand = runner.handParent->GetChild(0);
    EXPECT_EQ(earlyHand->GetName(), "EarlyHand");
    // With no level loaded the new hand is attached but not told to play its idle state. The same
    // call after a load does start it, as GoldHand shows below.
    EXPECT_EQ(earlyHand->GetComponent<engine::Animator>()->CountPlays("ShovelIdle"), 0);

    RegisterLevels(1);
    manager = MakeManager(1);
    Frames(1);
    runner.player->ChangeHand(Skin("GoldHand"));
    runner.player->ChangeShovel(Skin("GoldShovel"));
    Frames(1);
    ASSERT_EQ(runner.handParent->GetChildCount(), 1u);
    engine::GameObject* hand = runner.handParent->GetChild(0);
    EXPECT_EQ(hand->GetName(), "GoldHand");
    ExpectPlacedAtItsParent(*hand);
    EXPECT_TRUE(hand->GetComponent<engine::Animator>()->IsInState("ShovelIdle"));

    ASSERT_EQ(runner.shovelParent->GetChildCount(), 1u);
    engine::GameObject* shovel = runner.shovelParent->GetChild(0);
    EXPECT_EQ(shovel->GetName(), "GoldShovel");
    // The runner's own shovel field must follow the swap, because the level load uses it to show
    // the shovel again.
    EXPECT_EQ(runner.player->m_Shovel.Get(), shovel);
    ExpectPlacedAtItsParent(*shovel);
    EXPECT_EQ(shovel->GetComponent<engine::Animator>()->CountPlays("ShovelIdle"), 0);

    // The level load shows the shovel in use, whichever it is.
    shovel->SetActive(false);
    manager->Restart();
    EXPECT_TRUE(shovel->IsActiveSelf());

    // Without a template nothing is lost.
    runner.player->ChangeHand(nullptr);
    runner.player->ChangeShovel(nullptr);
    Frames(1);
    // Comparing with the earlier pointers shows that the old skins were kept, not replaced by
    // equal ones.
    EXPECT_EQ(runner.handParent->GetChild(0), hand);
    EXPECT_EQ(runner.player->m_Shovel.Get(), shovel);
    EXPECT_TRUE(engine::Debug::Contains("ChangeHand needs a hand template"));
    EXPECT_TRUE(engine::Debug::Contains("ChangeShovel needs a shovel template"));
}

}  // namespace
