/*
 * Drives food items through real trigger contacts and direct calls, then checks their state, the
 * runner's stack and the recorded events, sounds and haptics. A typical test places an item loose
 * or already collected, clears the feedback that setup produced, puts a tagged volume on top of it
 * and runs two frames so the overlap is delivered. The game starts in the main menu, where the
 * runner does not move the stack, so positions set by hand stay put; tests that need pulses or
 * running switch to playing first. Items that may be destroyed are watched through an engine
 * reference, because a raw pointer could not tell.
 */
#include "game/runner/food/FoodBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "game/runner/food/FoodFixture.h"

using food_testing::CountingDoor;
using game::FoodBehaviour;

namespace {

using FoodType = FoodBehaviour::FoodType;

// Adds helpers for building a stack of carried items, making effect templates and looking through
// an object's direct children.
class FoodBehaviourTest : public food_testing::FoodTest {
protected:
    // `count` items carried by the runner, 3 apart from z = 5, in stack order.
    std::vector<FoodBehaviour*> Stack(int count, FoodType type = FoodType::Donut) {
        std::vector<FoodBehaviour*> items;
        // Items are collected while being created, so creation order becomes stack order. With
        // unit boxes, the spacing of 3 keeps neighbours from touching: Stack(3) sits at z 5, 8 and
        // 11, and a volume placed on one item does not reach the next.
        for (int i = 0; i < count; ++i)
            items.push_back(MakeCollected(glm::vec3(0.0f, 0.0f, 5.0f + 3.0f * float(i)),
                                          [type](FoodBehaviour& f) { f.Type = type; }));
        return items;
    }
    static engine::TemplatePtr Effect(const std::string& name) {
        return std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
            root.AddComponent<engine::ParticleEffect>();
            // The tilt gives the effect a rotation of its own, which the baking test looks for on
            // the spawned copy.
            root.GetTransform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
        });
    }
    static engine::GameObject* FindChild(engine::GameObject& parent, const std::string& name) {
        for (size_t i = 0; i < parent.GetChildCount(); ++i)
            if (parent.GetChild(i)->GetName() == name) return parent.GetChild(i);
        return nullptr;
    }
    static int CountChildren(engine::GameObject& parent, const std::string& name) {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matching names.
        for (size_t i = 0; i < parent.GetChildCount(); ++i) n += parent.GetChild(i)->GetName() == name;
        return n;
    }
};

// The event is raised before the item marks itself as collected. The log stores that flag at the
// moment of the raise, since reading it after the contact would already give true.
TEST_F(FoodBehaviourTest, TouchingTheRunnerCollectsOnceAndTheRunnerSeesItStillUncollected) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f, 0.0f, 8.0f));
    Contact();
    EXPECT_FALSE(item->IsCollected());
    EXPECT_EQ(item->m_Index, -1) << "an item outside the stack has no index";

    ClearFeedback();
    // The runner stands at the origin, so at z 0.5 the two unit boxes overlap by half, while at z
    // 8 they were well apart.
    item->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 0.5f));
    Contact();

    ASSERT_EQ(events.collected.size(), 1u);
    EXPECT_EQ(events.collected[0].food.Get(), item);
    EXPECT_FALSE(events.collected[0].collectedAtRaise);
    EXPECT_TRUE(item->IsCollected());
    EXPECT_EQ(item->m_Index, 0);
    ASSERT_EQ(runner->FoodBehaviours().size(), 1u);
    // Being carried does not make the item a child of the runner; it stays under the level.
    EXPECT_EQ(&item->GetGameObject().GetParent()->GetTransform(), &LevelObject().GetTransform());
    EXPECT_EQ(Haptics("HapticCollect-HeavyImpact"), 1);
    EXPECT_EQ(Sounds("Collect"), 1);

    // Leaving and touching again changes nothing.
    item->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 8.0f));
    Contact();
    item->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 0.5f));
    Contact();
    EXPECT_EQ(events.collected.size(), 1u);
    EXPECT_EQ(Sounds("Collect"), 1);
}

TEST_F(FoodBehaviourTest, AnItemMadeUnderTheRunnerIsCollectedBeforeItsCreationReturns) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f), {}, runnerObject);
    // No frame has run yet.
    EXPECT_TRUE(item->IsCollected());
    ASSERT_EQ(events.collected.size(), 1u);
    EXPECT_EQ(item->m_Index, 0);
    EXPECT_EQ(item->GetGameObject().GetParent(), &LevelObject()) << "the runner hands it to the level";
}

// The boxes at z 5 and 5.8 overlap by 0.2, so the carried item passes its state on. The pair at z
// 20 and 20.5 overlaps even more, but neither of them belongs to the stack, so nothing happens.
TEST_F(FoodBehaviourTest, ALooseItemJoinsWhenACollectedOneTouchesItButTwoLooseOnesDoNot) {
    FoodBehaviour* carried = MakeCollected(glm::vec3(0.0f, 0.0f, 5.0f));
    FoodBehaviour* joining = MakeItem(glm::vec3(0.0f, 0.0f, 5.8f));
    FoodBehaviour* looseA = MakeItem(glm::vec3(2.0f, 0.0f, 20.0f));
    FoodBehaviour* looseB = MakeItem(glm::vec3(2.0f, 0.0f, 20.5f));
    Contact();

    EXPECT_TRUE(carried->IsCollected());
    EXPECT_TRUE(joining->IsCollected());
    EXPECT_EQ(joining->m_Index, 1);
    // Joining also links the stack: the previous last item points to the new one.
    EXPECT_EQ(carried->m_Next.Get(), joining);
    EXPECT_FALSE(looseA->IsCollected());
    EXPECT_FALSE(looseB->IsCollected());
    EXPECT_EQ(runner->FoodBehaviours().size(), 2u);
}

// A death reported with index -1 refers to no stack entry, so the runner must not cut its stack
// there. The item itself is still destroyed, with the usual sound and haptic.
TEST_F(FoodBehaviourTest, AnUncollectedItemHittingAnObstacleLeavesTheRunnersStackAlone) {
    std::vector<FoodBehaviour*> stack = Stack(3);
    FoodBehaviour* loose = MakeItem(glm::vec3(2.0f, 0.0f, 30.0f));
    engine::Ref<FoodBehaviour> looseRef(loose);
    Volume("Obstacle", glm::vec3(2.0f, 0.0f, 30.0f));
    ClearFeedback();
    Contact();

    ASSERT_EQ(events.died.size(), 1u);
    EXPECT_EQ(events.died[0].Index, -1);
    EXPECT_TRUE(events.died[0].ShouldSetBack);
    EXPECT_FALSE(looseRef) << "the obstacle destroys the item";
    ASSERT_EQ(runner->FoodBehaviours().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stack[size_t(i)]->IsCollected()) << i;
        EXPECT_EQ(stack[size_t(i)]->m_Index, i);
    }
    EXPECT_EQ(Sounds("Obstacle"), 1);
    EXPECT_EQ(Haptics("HapticObstacle-HeavyImpact"), 1);
}

// Hitting entry 1 of 4 destroys that item and releases entries 2 and 3, which lose their index and
// their link to the next item. Entry 0 remains, so the stack size drops from 4 to 1.
TEST_F(FoodBehaviourTest, ACollectedItemHittingAnObstacleReleasesEveryItemAfterIt) {
    std::vector<FoodBehaviour*> stack = Stack(4);
    engine::Ref<FoodBehaviour> dying(stack[1]);
    Volume("Obstacle", stack[1]->GetTransform().GetPosition());
    Contact();

    ASSERT_EQ(events.died.size(), 1u);
    EXPECT_EQ(events.died[0].Index, 1);
    // An obstacle sets the runner back without slowing it; a theft, tested further down, does the
    // reverse.
    EXPECT_TRUE(events.died[0].ShouldSetBack);
    EXPECT_FALSE(events.died[0].ShouldSlowDown);
    EXPECT_FALSE(dying);
    EXPECT_TRUE(stack[0]->IsCollected());
    EXPECT_EQ(stack[0]->m_Index, 0);
    for (size_t i : {size_t(2), size_t(3)}) {
        EXPECT_FALSE(stack[i]->IsCollected()) << i;
        EXPECT_EQ(stack[i]->m_Index, -1) << i;
        EXPECT_FALSE(stack[i]->m_Next) << i;
    }
    EXPECT_EQ(runner->FoodBehaviours().size(), 1u);
}

// The second item alone touches the finish line, yet the first one must become immune too, because
// the news travels by event and not by contact.
TEST_F(FoodBehaviourTest, AfterTheFinishLineObstaclesNoLongerHurt) {
    std::vector<FoodBehaviour*> stack = Stack(2);
    Volume("LevelEnd", stack[1]->GetTransform().GetPosition());
    Contact();
    EXPECT_EQ(events.levelEnd, 1);
    EXPECT_TRUE(stack[0]->m_LevelEndReached) << "every item hears the finish line";

    engine::Ref<FoodBehaviour> survivor(stack[0]);
    Volume("Obstacle", stack[0]->GetTransform().GetPosition());
    Contact();
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(events.died.empty());
}

// Both kinds of item fall in the same way and give the same haptic, but a loose one raises no
// death event because the stack loses nothing.
TEST_F(FoodBehaviourTest, FallingOffTheEdgeReportsOnlyCollectedItemsAndIgnoresEverythingAfter) {
    for (const bool collected : {true, false}) {
        SCOPED_TRACE(collected ? "collected" : "loose");
        // The two rounds use separate places, so the volumes left behind by the first cannot touch
        // the item of the second.
        const glm::vec3 start(collected ? 1.0f : -2.0f, 0.0f, collected ? 40.0f : 60.0f);
        FoodBehaviour* item = collected ? MakeCollected(start) : MakeItem(start);
        engine::Ref<FoodBehaviour> alive(item);
        const int32_t index = item->m_Index;
        ClearFeedback();
        Volume("EmptyArea", start);
        Contact();

        EXPECT_TRUE(item->m_Fall);
        if (collected) {
            ASSERT_EQ(events.died.size(), 1u);
            EXPECT_EQ(events.died[0].Index, index);
            EXPECT_FALSE(events.died[0].ShouldSetBack);
            EXPECT_FALSE(events.died[0].ShouldSlowDown);
        } else {
            EXPECT_TRUE(events.died.empty());
        }
        EXPECT_EQ(Haptics("HapticFall-LightImpact"), 1);

        // By now the fall is over: the item has dropped 4 units and drifted 3 forward, for example
        // from z 40 to z 43.
        engine.RunSeconds(3.1f);
        const glm::vec3 end = item->GetTransform().GetPosition();
        EXPECT_NEAR(end.y, -4.0f, 1e-4f);
        EXPECT_NEAR(end.z, start.z + 3.0f, 1e-4f);

        // A falling item can be neither collected nor killed any more.
        const size_t collectedBefore = events.collected.size();
        // The runner and an obstacle are both put on the fallen item, so collection and death each
        // get a real contact to react to. The event counts must still not change.
        runnerObject->GetTransform().SetPosition(end);
        Volume("Obstacle", end);
        Contact();
        EXPECT_EQ(events.collected.size(), collectedBefore);
        EXPECT_EQ(events.died.size(), collected ? 1u : 0u);
        ASSERT_TRUE(alive) << "a fall does not destroy the item";
        // The runner goes back to the origin so that the next round starts from the same place.
        runnerObject->GetTransform().SetPosition(glm::vec3(0.0f));
    }
}

// A sold item is still in the world while it slides away, so it can meet further volumes. Its old
// index by then belongs to the item that was behind it, and a death reported with that index would
// take the wrong entry out of the stack.
TEST_F(FoodBehaviourTest, ASoldItemSlidingIntoAVoidOrASawCostsTheStackNothing) {
    std::vector<FoodBehaviour*> items = Stack(3);
    FoodBehaviour* sold = items[1];
    const int32_t index = sold->m_Index;
    ASSERT_GE(index, 0);
    // Passing the item's own z keeps it at the same depth, so the volumes below can be put right
    // on it.
    sold->GetSold(true, sold->GetTransform().GetPosition().z, false);
    ASSERT_FALSE(events.sold.empty());
    EXPECT_EQ(events.sold.back().Index, index) << "the runner hears which entry leaves";
    ClearFeedback();

    const glm::vec3 at = sold->GetTransform().GetPosition();
    Volume("EmptyArea", at);
    Volume("Obstacle", at);
    Contact();

    // Either no death event or one with a negative index is accepted; an index of 0 or more would
    // cost the stack an entry.
    for (const auto& died : events.died) EXPECT_LT(died.Index, 0) << "no stack entry dies with it";
    EXPECT_TRUE(items[2]->IsCollected()) << "the item that was behind it stays in the stack";
    EXPECT_TRUE(items[0]->IsCollected());
}

// The item raises the event and passes on the volume it touched, so a listener can tell which hand
// took it.
TEST_F(FoodBehaviourTest, AHandRaisesTheStolenEventWithItsOwnVolume) {
    FoodBehaviour* item = MakeCollected(glm::vec3(0.0f, 0.0f, 12.0f));
    engine::GameObject* hand = Volume("Hand", glm::vec3(0.0f, 0.0f, 12.0f));
    Contact();
    ASSERT_EQ(events.stolen.size(), 1u);
    EXPECT_EQ(events.stolen[0].PizzaBehaviour.Get(), item);
    EXPECT_EQ(events.stolen[0].Trigger.Get(), hand->GetComponent<engine::TriggerVolume>());
}

// Calls the theft directly, without a hand volume. The item is attached to the hand at once, and
// the runner hears of the loss as a death that slows it down but does not set it back.
TEST_F(FoodBehaviourTest, GetStolenHangsTheItemOnTheHandAndSlowsTheRunner) {
    std::vector<FoodBehaviour*> stack = Stack(2);
    engine::GameObject* hand = engine::GameObject::Create("HandTip");
    hand->GetTransform().SetPosition(glm::vec3(3.0f, 2.0f, 8.0f));
    ClearFeedback();
    stack[1]->GetStolen(hand->GetTransform());

    EXPECT_EQ(stack[1]->GetGameObject().GetParent(), hand);
    ASSERT_EQ(events.died.size(), 1u);
    EXPECT_EQ(events.died[0].Index, 1);
    EXPECT_TRUE(events.died[0].ShouldSlowDown);
    EXPECT_FALSE(events.died[0].ShouldSetBack);
    EXPECT_EQ(Sounds("Obstacle"), 1);
    EXPECT_EQ(Haptics("HapticStolen-HeavyImpact"), 1);
    Frames(6);
    // A local position of zero means that the item has reached the hand's own origin within the
    // six frames.
    const glm::vec3 local = stack[1]->GetTransform().GetLocalPosition();
    EXPECT_NEAR(glm::length(local), 0.0f, 1e-4f);
    EXPECT_EQ(runner->FoodBehaviours().size(), 1u);
}

// How long to wait between two doors, and how many items the second one should then process.
struct DoorGapCase {
    float gapSeconds;
    size_t secondDoorTakes;
};

// Two separate rules are checked: after one door, another is refused for half a second, and a door
// that was already taken is refused for good.
TEST_F(FoodBehaviourTest, DoorsAreTakenOnceEachAndNotWithinHalfASecondOfTheLast) {
    float z = 30.0f;
    for (const DoorGapCase c : {DoorGapCase{0.3f, 0}, DoorGapCase{0.6f, 1}}) {
        SCOPED_TRACE(c.gapSeconds);
        // Each round moves 20 further along the track, to z 50 and then 70, out of reach of the
        // doors left by the round before.
        z += 20.0f;
        FoodBehaviour* item = MakeItem(glm::vec3(-2.0f, 0.0f, z));
        CountingDoor* first = nullptr;
        CountingDoor* second = nullptr;
        Volume("Door", glm::vec3(-2.0f, 0.0f, z),
               [&](engine::GameObject& o) { first = o.AddComponent<CountingDoor>(); });
        Contact();
        ASSERT_EQ(first->processed.size(), 1u);
        EXPECT_EQ(first->processed[0].Get(), item);
        EXPECT_TRUE(item->m_EnteredDoor);

        // The item does not move, so the second door appears right on top of it. After 0.3 s it is
        // refused; after 0.6 s it is accepted.
        engine.RunSeconds(c.gapSeconds);
        Volume("Door", glm::vec3(-2.0f, 0.0f, z),
               [&](engine::GameObject& o) { second = o.AddComponent<CountingDoor>(); });
        Contact();
        EXPECT_EQ(second->processed.size(), c.secondDoorTakes);

        // Leaving the first door and coming back through it: still only once.
        engine.RunSeconds(0.6f);
        // Moving 5 away ends the overlap, so coming back makes a new contact. The wait before it
        // outlasts the half second, so the cooldown is no longer what turns the first door away.
        item->GetTransform().SetPosition(glm::vec3(-2.0f, 0.0f, z + 5.0f));
        Contact();
        item->GetTransform().SetPosition(glm::vec3(-2.0f, 0.0f, z));
        Contact();
        EXPECT_EQ(first->processed.size(), 1u);
        engine::Destroy(item->GetGameObject());
        Frames(1);
    }
}

// The doors are centred 0.4 to either side, so both boxes overlap the item in the same step. Which
// contact arrives first is left open; the sum of the two counts is what has to be 1.
TEST_F(FoodBehaviourTest, SideBySideDoorsBrushedTogetherGiveOnlyOne) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f, 0.0f, 30.0f));
    CountingDoor* left = nullptr;
    CountingDoor* right = nullptr;
    Volume("Door", glm::vec3(-0.4f, 0.0f, 30.0f),
           [&](engine::GameObject& o) { left = o.AddComponent<CountingDoor>(); });
    Volume("Door", glm::vec3(0.4f, 0.0f, 30.0f),
           [&](engine::GameObject& o) { right = o.AddComponent<CountingDoor>(); });
    Contact();
    EXPECT_EQ(left->processed.size() + right->processed.size(), 1u);
    EXPECT_EQ(item->m_Doors.size(), 1u);
}

// An item remembers the furthest z it was carried to and refuses doors behind that point.
// Otherwise a setback would let it pass the same stretch again and take doors it had already
// missed.
TEST_F(FoodBehaviourTest, AnItemPushedBackBehindADoorItWasCarriedPastDoesNotTakeIt) {
    FoodBehaviour* item = MakeCollected(glm::vec3(0.0f, 0.0f, 2.0f));
    // The runner carries it forward along the track.
    Play();
    // The touch is held during the whole run, and the loop ends once the item itself, not just the
    // runner, has reached z 30.
    engine::Input::PressTouch(0, glm::vec2(540.0f, 300.0f));
    Frames(1);
    while (item->GetTransform().GetPosition().z < 30.0f) Frames(1);
    engine::Input::ReleaseTouch(0);
    // The remembered maximum is used rather than the current position, because the doors below are
    // judged against it.
    const float carriedTo = item->m_MaxZ;
    EXPECT_GE(carriedTo, 30.0f);
    manager->SetGameState(game::GameState::MainMenu);  // the runner stops driving the stack

    CountingDoor* behind = nullptr;
    CountingDoor* ahead = nullptr;
    Volume("Door", glm::vec3(0.0f, 0.0f, 20.0f),
           [&](engine::GameObject& o) { behind = o.AddComponent<CountingDoor>(); });
    Volume("Door", glm::vec3(4.0f, 0.0f, carriedTo + 5.0f),
           [&](engine::GameObject& o) { ahead = o.AddComponent<CountingDoor>(); });
    item->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    Contact();
    EXPECT_TRUE(behind->processed.empty());

    // The same item takes a door 5 beyond its maximum, which shows that the refusal depended on
    // where the door was. The door stands at x 4, clear of the first position.
    item->GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, carriedTo + 5.0f));
    Contact();
    EXPECT_EQ(ahead->processed.size(), 1u);
}

// One item placed under the opener. The price gain and the money list are separate because a loose
// item gains value without sending the runner any money.
struct OpenCase {
    const char* name;
    FoodType type;
    bool collected;
    int32_t bakedCount;
    int32_t priceGain;
    std::vector<int32_t> money;
    int sounds;
};

// Opening adds 1 to the price, here from 4 to 5, unless the item is burnt. A burnt item still
// opens, with sound and haptic, but gains and pays nothing.
TEST_F(FoodBehaviourTest, TheDoughOpenerOpensOnceAndPaysOnlyWhileNotBurnt) {
    const OpenCase cases[] = {
        {"collected", FoodType::Donut, true, 0, 1, {1}, 1},
        {"loose", FoodType::Donut, false, 0, 1, {}, 1},
        {"cooked", FoodType::Hamburger, true, 1, 1, {1}, 1},
        {"burnt", FoodType::Donut, true, 2, 0, {}, 1},
        {"hot dog plays its own sound", FoodType::Hotdog, true, 0, 1, {1}, 0},
    };
    float x = -3.0f;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1.5 step keeps rows apart: an opener reaches 0.25 from its centre and an item 0.5,
        // so openers left by earlier rows do not touch the next item.
        x += 1.5f;
        const glm::vec3 at(x, 0.0f, 70.0f);
        // The bake count is set directly instead of by baking, so the price stays at 4 and no bake
        // money gets mixed into the result.
        const auto setup = [&c](FoodBehaviour& f) {
            f.Type = c.type;
            f.m_Price = 4;
            f.m_BakedCount = c.bakedCount;
        };
        FoodBehaviour* item = c.collected ? MakeCollected(at, setup) : MakeItem(at, setup);
        ClearFeedback();
        Volume("DoughOpener", at, {}, glm::vec3(0.5f));
        Contact();
        EXPECT_TRUE(item->m_DoughOpened);
        EXPECT_EQ(item->m_Price, 4 + c.priceGain);
        EXPECT_EQ(events.MoneyAmounts(), c.money);
        EXPECT_EQ(Sounds("RegularDoughOpen"), c.sounds);
        EXPECT_EQ(Haptics("HapticDoughPress-SoftImpact"), 1);

        // A second press changes nothing.
        Volume("DoughOpener", at, {}, glm::vec3(0.5f));
        // A new opener volume brings a fresh contact, so it is the item's own opened flag that has
        // to stop a second payment.
        Contact();
        EXPECT_EQ(item->m_Price, 4 + c.priceGain);
        EXPECT_EQ(events.MoneyAmounts(), c.money);
        engine::Destroy(item->GetGameObject());
        Frames(1);
    }
}

// The template flag merely asks for opening; the work is done in the first frame. It then counts
// like a normal opening and raises the price from 3 to 4.
TEST_F(FoodBehaviourTest, ATemplateThatStartsOpenedOpensBeforeItsFirstFrame) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f, 0.0f, 40.0f), [](FoodBehaviour& f) {
        f.Type = FoodType::Hamburger;
        f.m_IsOpened = true;
        f.m_Price = 3;
    });
    EXPECT_FALSE(item->m_DoughOpened);
    Frames(1);
    EXPECT_TRUE(item->m_DoughOpened);
    EXPECT_EQ(item->m_Price, 4);
    EXPECT_TRUE(events.money.empty()) << "a loose item tells the runner nothing";
}

// The first bake lifts the price from 4 to 5 and pays 1. From the second on, the item is burnt:
// the stored price stays at 5, but Price() returns it negated and each further bake costs another
// 5.
TEST_F(FoodBehaviourTest, BakingCooksOnceThenBurnsWithTheFullPriceAgainstTheMoney) {
    Play();
    FoodBehaviour* item = MakeCollected(glm::vec3(1.0f, 0.0f, 15.0f), [](FoodBehaviour& f) {
        f.Type = FoodType::Donut;
        f.m_Price = 4;
        // The first effect belongs to cooking and the second to burning, so three bakes leave one
        // of the first and two of the second.
        f.m_BakingParticles = {Effect("CookSmoke"), Effect("BurnSmoke")};
    });
    ClearFeedback();

    item->GetBaked();
    EXPECT_EQ(item->m_Price, 5);
    EXPECT_EQ(item->Price(), 5);
    engine::GameObject* smoke = FindChild(LevelObject(), "CookSmoke");
    ASSERT_NE(smoke, nullptr) << "the effect is a child of the level";
    EXPECT_NEAR(glm::distance(smoke->GetTransform().GetPosition(), glm::vec3(1.0f, 0.0f, 15.0f)), 0.0f,
                1e-4f);
    // The template's -90 degrees reads back as 270, the same angle in the range from 0 to 360.
    EXPECT_NEAR(smoke->GetTransform().GetEulerAngles().x, 270.0f, 1e-2f) << "with the effect's own rotation";

    item->GetBaked();
    EXPECT_EQ(item->m_Price, 5) << "the price keeps its value";
    EXPECT_EQ(item->Price(), -5);
    item->GetBaked();

    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1, -5, -5}));
    for (const auto& m : events.money) {
        EXPECT_EQ(m.Origin.Get(), &item->GetGameObject());
        EXPECT_FALSE(m.AtEnd);
    }
    EXPECT_EQ(CountChildren(LevelObject(), "CookSmoke"), 1);
    EXPECT_EQ(CountChildren(LevelObject(), "BurnSmoke"), 2);
    EXPECT_EQ(Sounds("Bake"), 3);
    EXPECT_EQ(Haptics("HapticCook-MediumImpact"), 1);
    EXPECT_EQ(Haptics("HapticBurn-SoftImpact"), 2);
}

// Unlike the dough opener, baking reports money for a loose item as well. The price goes from 2 to
// 3 for a gain of 1, and burning then costs the full 3.
TEST_F(FoodBehaviourTest, ALooseItemStillReportsItsBakeMoney) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f, 0.0f, 15.0f), [](FoodBehaviour& f) { f.m_Price = 2; });
    item->GetBaked();
    item->GetBaked();
    EXPECT_EQ(events.MoneyAmounts(), (std::vector<int32_t>{1, -3}));
}

// The main menu suppresses the scale pulse but not the upgrade's sound or haptic. The first
// argument marks a specific upgrade, which keeps the haptic and the pulse but drops the sound,
// hence two haptics against one sound.
TEST_F(FoodBehaviourTest, ThePulseIsSkippedInTheMainMenuAndPlaysOutAndBackOtherwise) {
    FoodBehaviour* item = MakeItem(glm::vec3(0.0f, 0.0f, 15.0f));
    ASSERT_EQ(manager->GameState(), game::GameState::MainMenu);
    item->GetUpgraded(false, FoodBehaviour::FoodTier::Type1);
    EXPECT_FALSE(engine::Tweens::IsTweening(item->GetTransform()));
    EXPECT_EQ(Sounds("Upgrade"), 1) << "only the pulse is skipped";

    Play();
    item->GetUpgraded(true, FoodBehaviour::FoodTier::Type1);
    EXPECT_EQ(Sounds("Upgrade"), 1) << "a specific upgrade plays no upgrade sound";
    EXPECT_EQ(Haptics("HapticAddMaterials-MediumImpact"), 2);
    float peak = 0.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // The scale is sampled in every frame because it is back at 1 by the end; the tolerance
        // allows for the top of 1.5 falling between two frames.
        peak = std::max(peak, item->GetTransform().GetLocalScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.05f);
    EXPECT_NEAR(item->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(item->GetTransform()));
}

TEST_F(FoodBehaviourTest, JoiningTheStackPulsesFromTheNewestItemBackToTheFirst) {
    // Collected in the menu, where the pulses of their own collection are skipped.
    std::vector<FoodBehaviour*> stack = Stack(2);
    // With two items the longest delay is 0.10 s, so the wait lets their pulses come due while the
    // menu still suppresses them. Switching to playing earlier could let them run and spoil the
    // checks below.
    engine.RunSeconds(0.2f);
    Play();
    stack.push_back(MakeCollected(glm::vec3(0.0f, 0.0f, 11.0f)));
    // This collection schedules pulses after (n - i) * 0.05 s: 0.15, 0.10, 0.05.
    engine.RunSeconds(0.07f);
    EXPECT_TRUE(engine::Tweens::IsTweening(stack[2]->GetTransform()));
    EXPECT_FALSE(engine::Tweens::IsTweening(stack[0]->GetTransform()));
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(engine::Tweens::IsTweening(stack[0]->GetTransform()));
}

// A sale to one side: the expected sideways shift and the number of sell sounds, which is zero
// once the finish line has been reached.
struct SellCase {
    bool rightSide;
    bool afterLevelEnd;
    float dx;
    int sounds;
};

TEST_F(FoodBehaviourTest, ASoldItemLeavesTheStackSlidesSidewaysAndIsDestroyed) {
    for (const SellCase c : {SellCase{true, false, 2.0f, 1}, SellCase{false, true, -2.0f, 0}}) {
        SCOPED_TRACE(c.rightSide);
        std::vector<FoodBehaviour*> stack = Stack(2);
        if (c.afterLevelEnd) game::EventManager::LevelEndReached().Raise();
        ClearFeedback();
        engine::Ref<FoodBehaviour> sold(stack[1]);
        // The index is read before the sale, to be compared with the one in the event. It is at
        // least 1 because the other item of this stack was collected first.
        const int32_t index = stack[1]->m_Index;
        ASSERT_GE(index, 1);
        const float x = stack[1]->GetTransform().GetPosition().x;
        stack[1]->GetSold(c.rightSide, 42.0f, false);

        ASSERT_EQ(events.sold.size(), 1u);
        EXPECT_EQ(events.sold[0].Index, index);
        // The given z applies at once, while the sideways move takes time.
        EXPECT_EQ(stack[1]->GetTransform().GetPosition().z, 42.0f);
        EXPECT_EQ(Sounds("Sell"), c.sounds);
        EXPECT_EQ(Haptics("HapticDeliver-MediumImpact"), 1);
        // Just short of the slide's end the item must still exist and be close to 2 units to the
        // side; three frames later it must be gone.
        engine.RunSeconds(0.98f);
        ASSERT_TRUE(sold);
        EXPECT_NEAR(stack[1]->GetTransform().GetPosition().x, x + c.dx, 0.05f);
        Frames(3);
        EXPECT_FALSE(sold);
        engine::Destroy(stack[0]->GetGameObject());
        Frames(1);
    }
}

// The share is the price times the factor with the fraction dropped: 5 * 1.5 = 7.5 pays 7. The
// money is marked as earned at the end, unlike the money from baking.
TEST_F(FoodBehaviourTest, AServedHamburgerHopsOntoTheTableAndEarnsItsTruncatedShare) {
    FoodBehaviour* burger = MakeCollected(glm::vec3(0.0f, 0.0f, 10.0f), [](FoodBehaviour& f) {
        f.Type = FoodType::Hamburger;
        f.m_Price = 5;
    });
    engine::GameObject* table = engine::GameObject::Create("TableSpot");
    table->GetTransform().SetPosition(glm::vec3(-2.0f, 1.0f, 20.0f));
    ClearFeedback();
    burger->GoToTheTable(table->GetTransform(), 1.5f, 0);

    float highest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        // The height is tracked along the way because the landing spot, at y 1, says nothing about
        // the hop between.
        highest = std::max(highest, burger->GetTransform().GetPosition().y);
    }
    EXPECT_GT(highest, 1.5f) << "it hops above the table";
    const glm::vec3 landed = burger->GetTransform().GetPosition();
    EXPECT_NEAR(glm::distance(landed, glm::vec3(-2.0f, 1.0f, 20.0f)), 0.0f, 1e-3f);
    // The table stands at x -2, on the left, which is why the burger ends at three quarters of its
    // size.
    EXPECT_NEAR(burger->GetTransform().GetLocalScale().x, 0.75f, 1e-4f) << "tables on the left shrink it";
    ASSERT_EQ(events.money.size(), 1u);
    EXPECT_EQ(events.money[0].Money, 7);
    EXPECT_TRUE(events.money[0].AtEnd);
    EXPECT_EQ(Sounds("Serve"), 1);
}

// For the other types the call must leave everything unchanged. A pizza gains the usual 1 for
// being opened, from 0 to 1, but without the sound.
TEST_F(FoodBehaviourTest, OnlyAPizzaStartsOpenedForTheExtraDough) {
    for (const FoodType type : {FoodType::Pizza, FoodType::Donut, FoodType::Hotdog, FoodType::Hamburger}) {
        SCOPED_TRACE(int(type));
        FoodBehaviour* item =
            MakeItem(glm::vec3(0.0f, 0.0f, 40.0f), [type](FoodBehaviour& f) { f.Type = type; });
        ClearFeedback();
        item->GetOpenedAtStart();
        const bool pizza = type == FoodType::Pizza;
        EXPECT_EQ(item->IsOpened(), pizza);
        EXPECT_EQ(item->m_DoughOpened, pizza);
        EXPECT_EQ(item->m_Price, pizza ? 1 : 0);
        EXPECT_EQ(Sounds("RegularDoughOpen"), 0) << "opened silently";
        // All four types use the same spot, so each item is removed before the next is made.
        engine::Destroy(item->GetGameObject());
        Frames(1);
    }
}

// Calls the follow step directly with made-up targets. The target's height is ignored in each
// call: 5 is passed, but y ends at 0 or 0.015.
TEST_F(FoodBehaviourTest, TheBaseFollowStepPlacesTheItemAndRemembersHowFarItWent) {
    FoodBehaviour* item = MakeItem(glm::vec3(2.0f, 0.0f, 0.0f));
    item->UpdatePosition(glm::vec3(0.0f, 5.0f, 10.0f), false, 7.0f);
    // With the flag off, x lands midway between the old 2 and the target's 0, while z takes the
    // target's 10 at once.
    EXPECT_EQ(item->GetTransform().GetPosition(), glm::vec3(1.0f, 0.0f, 10.0f));
    item->UpdatePosition(glm::vec3(-1.0f, 5.0f, 4.0f), true, 0.0f);
    // With the flag on, x takes the target's value directly and y is raised to 0.015. Going back
    // to z 4 leaves the remembered maximum at 10, which the check for doors behind relies on.
    EXPECT_EQ(item->GetTransform().GetPosition(), glm::vec3(-1.0f, 0.015f, 4.0f));
    EXPECT_EQ(item->m_MaxZ, 10.0f);

    // Once the item is at the end, the step changes neither the position nor the maximum, even for
    // a target as far as z 50.
    item->m_AtEnd = true;
    item->UpdatePosition(glm::vec3(3.0f, 0.0f, 50.0f), true, 0.0f);
    EXPECT_EQ(item->GetTransform().GetPosition(), glm::vec3(-1.0f, 0.015f, 4.0f));
    EXPECT_EQ(item->m_MaxZ, 10.0f);
}

}  // namespace
