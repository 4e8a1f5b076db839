/*
 * Drives trigger volumes through whole engine frames and checks which objects hear that another
 * volume has begun to overlap theirs. Each test builds a small scene of boxes, attaches a
 * component that logs enter events as "name/tag", changes transforms, shapes or lifetimes, runs
 * physics steps and compares the log. A change counts only once a step has run, and a pair must
 * spend a step apart before it can be heard again, so the order of change, step and check matters
 * throughout. The later tests aim at the placement of a box in the world, using touching faces and
 * neighbouring float values, and one compares the results with placements computed directly from
 * the shape functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TriggerVolume.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Logs each enter event its object receives. The log only grows unless a test clears it, so sizes
// compared against it are running totals.
class Listener : public Component {
public:
    std::vector<std::string> entered;  // names of the other volumes' objects
    bool destroyOther = false;

protected:
    void OnTriggerEnter(TriggerVolume& other) override {
        entered.push_back(other.GetGameObject().GetName() + "/" + other.GetGameObject().GetTag());
        // The entry is written first, while the other object's name and tag are still there to
        // read; destruction comes second.
        if (destroyOther) Destroy(&other.GetGameObject());
    }
};

class TriggerWorldTest : public testing_support::EngineTest {
protected:
    // Makes a cube of side 1 centred on pos, so it spans pos minus 0.5 to pos plus 0.5 on each
    // axis at scale 1. Two such cubes in line on the other axes overlap when their centres are
    // less than 1 apart. The parent is given at creation, before the position is set.
    GameObject* Box(const char* name, glm::vec3 pos, const char* tag = "Untagged",
                    GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetTag(tag);
        go->GetTransform().SetPosition(pos);
        TriggerVolume::AddBox(*go, {0, 0, 0}, {1, 1, 1});
        return go;
    }
    // Each frame lasts 0.02 of time, and the tests count on one physics step per frame: many of
    // them make a change, call this with 1 and expect the result at once.
    void FixedSteps(int n) { Frames(n, 0.02f); }

    // A change, then a step: `hears` has heard this many entries in all by then.
    struct EnterStep {
        const char* change;
        std::function<void()> apply;
        // A running total, not the number of events from this step. An unchanged total means that
        // no new meeting began: the pair may be apart, or may have stayed in contact.
        size_t entersSoFar;
    };
    // Takes the table as an array reference so that its length is deduced. The steps build on each
    // other: every entry starts from the scene the one before it left, so moving or removing a row
    // changes what the later totals should be.
    template <size_t N>
    void ExpectEntersAfterEach(const Listener& hears, const EnterStep (&steps)[N]) {
        // One step before any change places the volumes where the scene put them and proves that
        // they start apart, which makes the first total count from zero.
        FixedSteps(1);
        ASSERT_TRUE(hears.entered.empty());
        for (const EnterStep& step : steps) {
            step.apply();
            FixedSteps(1);
            EXPECT_EQ(hears.entered.size(), step.entersSoFar) << step.change;
        }
    }
};

TEST_F(TriggerWorldTest, EnterOncePerMeetingOnBothSides) {
    GameObject* a = Box("a", {0, 0, 0}, "Player");
    GameObject* b = Box("b", {5, 0, 0}, "Pizza");
    auto* la = a->AddComponent<Listener>();
    auto* lb = b->AddComponent<Listener>();
    FixedSteps(3);
    EXPECT_TRUE(la->entered.empty());

    // Centres 0.5 apart on x, so the unit boxes share half their width.
    b->GetTransform().SetPosition({0.5f, 0, 0});
    FixedSteps(5);  // stays overlapping
    EXPECT_EQ(la->entered, (std::vector<std::string>{"b/Pizza"}));
    EXPECT_EQ(lb->entered, (std::vector<std::string>{"a/Player"}));

    // Parted for a while so that the pair ends. The return is along z with centres 0.9 apart, an
    // overlap of only 0.1, and has to count as a second meeting on both sides.
    b->GetTransform().SetPosition({3, 0, 0});
    FixedSteps(2);
    b->GetTransform().SetPosition({0, 0, 0.9f});
    FixedSteps(2);
    EXPECT_EQ(la->entered.size(), 2u);
    EXPECT_EQ(lb->entered.size(), 2u);
}

TEST_F(TriggerWorldTest, VolumeOnAChildReportsToTheChildThatCarriesIt) {
    GameObject* parent = GameObject::Create("parent");
    // The parent has a listener but no volume. It must stay silent, which shows that events are
    // not passed up the hierarchy.
    auto* parentListener = parent->AddComponent<Listener>();
    GameObject* child = Box("child", {0, 0, 10}, "Hand", parent);
    auto* childListener = child->AddComponent<Listener>();
    GameObject* item = Box("item", {0, 0, 10.5f}, "Pizza");
    item->AddComponent<Listener>();
    FixedSteps(1);
    EXPECT_EQ(childListener->entered, (std::vector<std::string>{"item/Pizza"}));
    EXPECT_TRUE(parentListener->entered.empty());
    EXPECT_EQ(item->GetComponent<Listener>()->entered, (std::vector<std::string>{"child/Hand"}));
}

TEST_F(TriggerWorldTest, MovingWithTheParentAndRotatedBoxesCount) {
    GameObject* runner = GameObject::Create("runner");
    GameObject* holder = Box("holder", {0, 0, 0}, "Player", runner);
    auto* l = holder->AddComponent<Listener>();
    GameObject* door = Box("door", {0, 0, 3}, "Door");
    // The door becomes a thin slab, 4 wide and 0.2 deep, turned 45 degrees across the path. Its
    // axis-aligned bounds reach about 1.49 towards the runner, much further than the slab does on
    // the centre line.
    door->GetTransform().SetLocalScale({4, 1, 0.2f});
    door->GetTransform().SetEulerAngles({0, 45, 0});
    FixedSteps(1);
    EXPECT_TRUE(l->entered.empty());
    // Only the runner is moved; the holder's volume has to follow its parent. By geometry the
    // boxes touch once the centres are (0.1 + 0.707) * 1.414, about 1.14, apart on z: at i = 9 the
    // distance is 1.2, at i = 10 it is 1.0. The loop ends at the first event, and its limit of 20
    // keeps a missed meeting from looping for good.
    for (int i = 0; i < 20 && l->entered.empty(); ++i) {
        runner->GetTransform().SetPosition({0, 0, 0.2f * float(i)});
        FixedSteps(1);
    }
    EXPECT_EQ(l->entered, (std::vector<std::string>{"door/Door"}));
}

TEST_F(TriggerWorldTest, DisabledVolumesAreSilentAndReenteringCountsAgain) {
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0.2f, 0, 0});
    auto* la = a->AddComponent<Listener>();
    FixedSteps(1);
    ASSERT_EQ(la->entered.size(), 1u);
    // Neither object moves in this test. Switching the volume off, and later its whole object,
    // must end the pair; the steps run while it is off let that happen before it returns at the
    // same place.
    b->GetComponent<TriggerVolume>()->SetEnabled(false);
    FixedSteps(2);
    b->GetComponent<TriggerVolume>()->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(la->entered.size(), 2u);
    b->SetActive(false);
    FixedSteps(1);
    b->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(la->entered.size(), 3u);
}

TEST_F(TriggerWorldTest, DestroyingTheOtherInsideTheHandlerIsSafe) {
    GameObject* saw = Box("saw", {0, 0, 0}, "Obstacle");
    saw->AddComponent<Listener>()->destroyOther = true;
    // Held through a Ref because the object is destroyed during the steps: the Ref tests false
    // afterwards, where a raw pointer would dangle. The item has a listener too, so both sides of
    // the meeting have someone to tell while one of them is being destroyed.
    Ref<GameObject> item(Box("item", {0.1f, 0, 0}, "Pizza"));
    item->AddComponent<Listener>();
    FixedSteps(2);
    EXPECT_FALSE(item);
}

TEST_F(TriggerWorldTest, FixedStepsFollowScaledTime) {
    GameObject* a = Box("a", {0, 0, 0});
    auto* l = a->AddComponent<Listener>();
    GameObject* b = Box("b", {0, 0, 2});
    Time::SetTimeScale(0.0f);
    // Brought into full overlap while time stands still. Ten frames pass without an event, and the
    // meeting is reported only after the time scale is back at 1.
    b->GetTransform().SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_TRUE(l->entered.empty());  // paused time: no physics
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(l->entered.size(), 1u);
}

// Objects waiting for their end-of-frame destruction take no part: a level replaced between
// frames must not touch the one replacing it.
TEST_F(TriggerWorldTest, WhatWaitsForDestructionMeetsNothing) {
    struct Case {
        const char* what;
        std::function<void(GameObject& doomed)> destroy;
    };
    // The three ways a volume can be doomed. In the second, the piece's parent is the row and the
    // row's parent is the top, so the whole old level goes and the piece is condemned only through
    // its ancestors.
    const Case cases[] = {
        {"its object", [](GameObject& doomed) { Destroy(&doomed); }},
        {"an ancestor of its object", [](GameObject& doomed) { Destroy(doomed.GetParent()->GetParent()); }},
        {"the volume itself", [](GameObject& doomed) { Destroy(doomed.GetComponent<TriggerVolume>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case destroys this object during the step, so it is held by Ref for the
        // clean-up below. The piece's listener is held the same way.
        Ref<GameObject> top(GameObject::Create("old level"));
        GameObject* row = GameObject::Create("row", top.Get());
        GameObject* piece = Box("piece", {0, 0, 0}, "Door", row);
        Ref<Listener> pieceHears(piece->AddComponent<Listener>());
        GameObject* item = Box("item", {0, 0, 0.5f}, "Pizza");
        auto* itemHears = item->AddComponent<Listener>();
        // Destroyed before the first step, so the piece and the item overlap by half a unit yet
        // have had no step in which to meet.
        c.destroy(*piece);
        FixedSteps(1);
        EXPECT_TRUE(itemHears->entered.empty());
        // The listener goes with its object in the first two cases. When only the volume is
        // destroyed it survives, and its log must be empty as well.
        if (pieceHears) {
            EXPECT_TRUE(pieceHears->entered.empty());
        }
        // Each case places its piece and item at the same coordinates, so what is left of this one
        // has to be gone before the next begins.
        DestroyImmediate(top.Get());
        DestroyImmediate(item);
    }
}

TEST_F(TriggerWorldTest, ALevelReplacedBetweenFramesNeverMeetsTheNewOne) {
    // Builds a root with four unit doors at z = 0, 3, 6 and 9. The gaps of 2 between them keep
    // pieces of one level from meeting each other.
    auto level = [&](const char* name, float x) {
        GameObject* root = GameObject::Create(name);
        for (int i = 0; i < 4; ++i) {
            GameObject* piece = Box("piece", {x, 0, float(i) * 3.0f}, "Door", root);
            piece->AddComponent<Listener>();
        }
        return root;
    };
    GameObject* old = level("old", 0.0f);
    // Lets the old level's volumes take part in a step first, so that the replacement arrives
    // while they are already established.
    FixedSteps(1);
    Destroy(old);
    GameObject* replacement = level("new", 0.3f);  // each piece overlaps an old one
    // At z = 6.2 the item overlaps the new door at z = 6 and also the old one there, since the
    // levels are only 0.3 apart on x. A meeting with the old level would therefore show as a
    // second "piece/Door" entry.
    GameObject* item = Box("item", {0.3f, 0, 6.2f}, "Pizza", replacement);
    auto* itemHears = item->AddComponent<Listener>();
    FixedSteps(3);
    // The new level's own pieces meet as ever: the item lies on its third door.
    EXPECT_EQ(itemHears->entered, (std::vector<std::string>{"piece/Door"}));
    std::vector<Listener*> heard;
    replacement->GetComponentsInChildren(heard);
    for (Listener* l : heard) {
        if (l == itemHears) continue;
        // One entry is allowed because the door under the item rightly hears it.
        EXPECT_LE(l->entered.size(), 1u) << l->GetGameObject().GetName();
    }
}

TEST_F(TriggerWorldTest, AVolumeIsPlacedAgainWhenItsShapeOrAnyAncestorChanges) {
    GameObject* door = Box("door", {0, 0, 10}, "Door");
    auto* doorHears = door->AddComponent<Listener>();
    GameObject* runner = GameObject::Create("runner");
    GameObject* holder = GameObject::Create("holder", runner);
    GameObject* item = Box("item", {0, 0, 0}, "Pizza", holder);
    FixedSteps(3);
    EXPECT_TRUE(doorHears->entered.empty());

    // Nothing moves; the volume grows until it reaches the door.
    item->GetComponent<TriggerVolume>()->SetBox({0, 0, 0}, {1, 1, 19.2f});
    FixedSteps(1);
    EXPECT_EQ(doorHears->entered, (std::vector<std::string>{"item/Pizza"}));

    // Back to its size; then the grandparent takes it there.
    item->GetComponent<TriggerVolume>()->SetBox({0, 0, 0}, {1, 1, 1});
    // This step sees the two apart, so that the next contact counts as a new meeting. The step
    // after the runner goes back to the origin does the same.
    FixedSteps(1);
    // The item's own transform is untouched. It is carried by the runner, two levels up, and its
    // front face ends at 9.5 + 0.5 = 10.
    runner->GetTransform().SetPosition({0, 0, 9.5f});
    FixedSteps(1);
    EXPECT_EQ(doorHears->entered.size(), 2u);

    // Moved and switched off in the same step, then gone: nothing heard, nothing left behind.
    runner->GetTransform().SetPosition({0, 0, 0});
    FixedSteps(1);
    // This position lies squarely on the door, so only the deactivation in the same step keeps the
    // meeting from being reported. Destroying the runner then takes the item with it.
    runner->GetTransform().SetPosition({0, 0, 10});
    item->SetActive(false);
    FixedSteps(1);
    DestroyImmediate(runner);
    FixedSteps(1);
    EXPECT_EQ(doorHears->entered.size(), 2u);
}

// Scale, turn and shape all feed the placement; a placement kept from before must follow each.
TEST_F(TriggerWorldTest, APlacementFollowsScaleTurnAndShape) {
    GameObject* door = Box("door", {0, 0, 10}, "Door");
    auto* doorHears = door->AddComponent<Listener>();
    GameObject* item = Box("item", {0, 0, 0}, "Pizza");
    Transform& t = item->GetTransform();
    TriggerVolume& volume = *item->GetComponent<TriggerVolume>();
    // The door's near face is at z = 9.5. A unit box stretched by 19.2 reaches 9.6 and meets it;
    // at scale 1 it reaches 0.5, moved back by 1 it reaches 8.6, turned by 90 degrees it reaches
    // 0.5 along z, and with a depth of 0.5 it reaches 4.8.
    const EnterStep cases[] = {
        {"stretched along z to reach the door",
         [&] {
             t.SetLocalScale({1, 1, 19.2f});
         },
         1},
        {"moved, same scale, away",
         [&] {
             t.SetPosition({0, 0, -1});
         },
         1},
        {"moved back",
         [&] {
             t.SetPosition({0, 0, 0});
         },
         2},
        {"scale back to 1",
         [&] {
             t.SetLocalScale({1, 1, 1});
         },
         2},
        {"stretched again",
         [&] {
             t.SetLocalScale({1, 1, 19.2f});
         },
         3},
        {"turned: the stretch lies across the track",
         [&] {
             t.SetEulerAngles({0, 90, 0});
         },
         3},
        {"turned back",
         [&] {
             t.SetEulerAngles({0, 0, 0});
         },
         4},
        {"shorter box, same scale",
         [&] {
             volume.SetBox({0, 0, 0}, {1, 1, 0.5f});
         },
         4},
        {"full box again",
         [&] {
             volume.SetBox({0, 0, 0}, {1, 1, 1});
         },
         5},
        {"a sphere of the same reach is sized by the largest scale",
         [&] {
             // Radius 0.5 times the largest scale, 19.2, is again 9.6. Contact is kept while the
             // shape changes, so the total stays at 5: a new shape alone is not a new meeting.
             volume.SetSphere({0, 0, 0}, 0.5f);
         },
         5},
        {"back to a box, mirrored on z",
         [&] {
             volume.SetBox({0, 0, 0}, {1, 1, 1});
             // A negative scale mirrors the box but must not turn its reach negative. It still
             // extends 9.6 and stays in contact, so no event is due until it has shrunk away and
             // been stretched again.
             t.SetLocalScale({1, 1, -19.2f});
         },
         5},
        {"scale 1 then mirrored again",
         [&] {
             t.SetLocalScale({1, 1, 1});
         },
         5},
        {"mirrored stretch",
         [&] {
             t.SetLocalScale({1, 1, -19.2f});
         },
         6},
    };
    ExpectEntersAfterEach(*doorHears, cases);
}

// A box placed again at the same scale only moves its centre; its reach must stay exact, down to
// touching, under a parent that only moves and after the parent's scale changes it.
TEST_F(TriggerWorldTest, AMovedBoxReachesExactlyAsFarAsAFreshlyPlacedOne) {
    GameObject* door = Box("door", {0, 0, 10}, "Door");  // its near face at z = 9.5
    auto* doorHears = door->AddComponent<Listener>();
    GameObject* holder = GameObject::Create("holder");
    GameObject* item = Box("item", {0, 0, 7.75f}, "Pizza", holder);
    item->GetComponent<TriggerVolume>()->SetBox({0, 0, 0}, {1, 1, 3});  // reaches 1.5 ahead
    Transform& h = holder->GetTransform();
    Transform& t = item->GetTransform();
    // Every coordinate here is a binary fraction that a float holds exactly, so faces can meet at
    // exactly 9.5. At scale 1 the item reaches its centre plus 1.5: 7.75 gives 9.25, short of the
    // door, and 8.0 gives 9.5, touching, which counts as a meeting.
    const EnterStep cases[] = {
        {"the item moves up to touch the door",
         [&] {
             t.SetPosition({0, 0, 8.0f});
         },
         1},
        {"and back",
         [&] {
             t.SetPosition({0, 0, 7.75f});
         },
         1},
        {"the holder takes it up to touch",
         [&] {
             h.SetPosition({0, 0, 0.25f});
         },
         2},
        {"the holder goes back",
         [&] {
             h.SetPosition({0, 0, 0});
         },
         2},
        {"the holder doubles along z, the item nearer, touching",
         [&] {
             // The parent's scale changes both the offset and the size: the centre is at 2 * 3.25
             // = 6.5 and the half depth is 3, so the face is at 9.5 again. A half depth kept from
             // the old scale would stop at 8.
             h.SetLocalScale({1, 1, 2});
             t.SetLocalPosition({0, 0, 3.25f});
         },
         3},
        {"a hair short at the doubled scale",
         [&] {
             // The centre falls to 6 and the face to 9, which ends the contact so that the next
             // touch is a new one.
             t.SetLocalPosition({0, 0, 3.0f});
         },
         3},
        {"touching again at the doubled scale",
         [&] {
             t.SetLocalPosition({0, 0, 3.25f});
         },
         4},
        {"the holder's scale back: well short",
         [&] {
             // The local position is still 3.25, so at scale 1 the face is at only 4.75.
             h.SetLocalScale({1, 1, 1});
         },
         4},
        {"the item touches at scale 1 again",
         [&] {
             t.SetPosition({0, 0, 8.0f});
         },
         5},
        {"the item steps back by its local position",
         [&] {
             t.SetLocalPosition({0, 0, 7.75f});
         },
         5},
        {"and touches again by its local position",
         [&] {
             t.SetLocalPosition({0, 0, 8.0f});
         },
         6},
    };
    ExpectEntersAfterEach(*doorHears, cases);
}

// A box that only moved is placed the quick way; after any other change it must be placed in full.
// Each case starts from a freshly placed unit box, changes it, and then meets fresh probes: one
// whose face touches where the box truly reaches, one a float step past it (or a corner that only
// a box reaches). Coordinates are chosen so every sum is exact.
TEST_F(TriggerWorldTest, AQuickPlacementAgreesWithAFullOne) {
    GameObject* item = Box("item", {0, 0, 0}, "Pizza");
    auto* hears = item->AddComponent<Listener>();
    Transform& t = item->GetTransform();
    TriggerVolume& volume = *item->GetComponent<TriggerVolume>();
    constexpr float kAboveOne = 0x1.000002p0f;  // the float after 1
    struct Probe {
        // The probe's centre is set 0.125 beyond this corner and its size is 0.25, so the corner
        // is the point that touches the item.
        glm::vec3 nearCorner;  // its lowest corner; it reaches 0.25 beyond on each axis
        bool met;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<Probe> probes;
    };
    const glm::vec3 cornerOfUnitBox(0.5f, 0.5f, 0.5f);
    // In most cases the first probe sits on the true face and the second one float beyond it.
    // Moved by 0.25, the unit box ends at x = 0.75 and the next float, 0x1.800002p-1, must miss.
    // Scaled by the float after 1, its half width becomes 0x1.000002p-1, so a reach kept from
    // scale 1 would fall one float short of the first probe.
    const Case cases[] = {
        {"nothing: a probe on its corner", [] {}, {{cornerOfUnitBox, true}}},
        {"moved only",
         [&] {
             t.SetPosition({0.25f, 0, 0});
         },
         {{{0.75f, 0, 0}, true}, {{0x1.800002p-1f, 0, 0}, false}}},
        {"moved, the rotation's zeros negative",
         [&] {
             // Negative zero compares equal to zero but has different bits. The rotation is still
             // the identity, so the reach must be the same as in the case before.
             t.SetLocalRotation(glm::quat(1.0f, -0.0f, -0.0f, -0.0f));
             t.SetPosition({0.25f, 0, 0});
         },
         {{{0.75f, 0, 0}, true}, {{0x1.800002p-1f, 0, 0}, false}}},
        {"scale a float step above 1",
         [&] {
             t.SetLocalScale({kAboveOne, 1, 1});
         },
         {{{0x1.000002p-1f, 0, 0}, true}, {{0x1.000004p-1f, 0, 0}, false}}},
        {"moved and scaled a float step at once",
         [&] {
             t.SetPosition({0.25f, 0, 0});
             t.SetLocalScale({kAboveOne, 1, 1});
         },
         {{{0x1.800002p-1f, 0, 0}, true}, {{0x1.800004p-1f, 0, 0}, false}}},
        {"resized, same scale",
         [&] {
             volume.SetBox({0, 0, 0}, {1.5f, 1, 1});
         },
         {{{0.75f, 0, 0}, true}, {{0x1.800002p-1f, 0, 0}, false}}},
        {"made a sphere of the same reach",
         [&] {
             // The sphere still touches a probe at (0.5, 0, 0), but the old box corner is about
             // 0.87 from its centre and lies outside the radius of 0.5.
             volume.SetSphere({0, 0, 0}, 0.5f);
         },
         {{{0.5f, 0, 0}, true}, {cornerOfUnitBox, false}}},
        {"turned a quarter: reach along x from its depth",
         [&] {
             volume.SetBox({0, 0, 0}, {1, 1, 0.5f});
             // The depth of 0.5 now lies along x and gives a reach of 0.25, while the unturned
             // width would reach 0.5. The probes keep 0.01 away from the face because the sine and
             // cosine of a float quarter turn are not exact.
             t.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         },
         {{{0.24f, 0, 0}, true}, {{0.26f, 0, 0}, false}}},
    };
    FixedSteps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The item is placed with its change before any probe exists. The probes are new objects
        // in each case, so what varies is the way the item itself was placed.
        FixedSteps(1);
        std::vector<GameObject*> probes;
        for (std::size_t i = 0; i < c.probes.size(); ++i) {
            const std::string name = "probe" + std::to_string(i);
            GameObject* probe = GameObject::Create(name);
            probe->GetTransform().SetPosition(c.probes[i].nearCorner + glm::vec3(0.125f));
            TriggerVolume::AddBox(*probe, {0, 0, 0}, glm::vec3(0.25f));
            probes.push_back(probe);
        }
        FixedSteps(1);
        for (std::size_t i = 0; i < c.probes.size(); ++i) {
            const std::string seen = "probe" + std::to_string(i) + "/Untagged";
            const bool met =
                std::find(hears->entered.begin(), hears->entered.end(), seen) != hears->entered.end();
            EXPECT_EQ(met, c.probes[i].met) << "probe " << i;
        }
        // Probe names repeat from case to case, so the old probes must be gone and the log emptied
        // before the next. The item is also put back and stepped once, giving the next change a
        // plain unit box to start from.
        for (GameObject* probe : probes) Destroy(probe);
        t.SetPosition({0, 0, 0});
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale({1, 1, 1});
        volume.SetBox({0, 0, 0}, {1, 1, 1});
        FixedSteps(1);
        hears->entered.clear();
    }
}

// A turning, scaled box with an offset centre meets moving probes exactly when the plain placement
// (ToWorld, WorldAabb, then the box test) says a meeting begins, step after step.
TEST_F(TriggerWorldTest, ATurningBoxMeetsWhatThePlainPlacementSays) {
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::vec3 center(0.25f, 0.5f, -0.125f);
    const glm::vec3 size(1.0f, 0.5f, 2.0f);
    GameObject* spinner = GameObject::Create("spinner");
    Transform& t = spinner->GetTransform();
    // Uneven and partly negative scale together with an offset centre: the turn and scale must
    // move the centre as well as size the box.
    t.SetLocalScale({1.5f, -0.75f, 1.25f});
    TriggerVolume::AddBox(*spinner, center, size);
    auto* hears = spinner->AddComponent<Listener>();
    constexpr int kProbes = 12;
    std::vector<GameObject*> probes;
    std::vector<glm::vec3> probeHalf;
    for (int i = 0; i < kProbes; ++i) {
        GameObject* probe = GameObject::Create("probe" + std::to_string(i));
        const glm::vec3 half(0.1f + 0.05f * static_cast<float>(i % 4), 0.15f,
                             0.1f + 0.025f * static_cast<float>(i));
        // Parked far outside the spinner's reach, so every pair starts apart and the was flags can
        // begin as false.
        probe->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
        TriggerVolume::AddBox(*probe, {0, 0, 0}, half * 2.0f);
        probes.push_back(probe);
        probeHalf.push_back(half);
    }
    FixedSteps(1);
    hears->entered.clear();
    std::vector<bool> was(kProbes, false);
    int began = 0;
    for (int step = 0; step < 400; ++step) {
        const glm::vec3 axis(unit(rng), unit(rng), unit(rng));
        const float angle = 3.14159265f * unit(rng);
        // An axis close to zero length cannot be normalised reliably, so such a draw uses the
        // identity rotation instead.
        t.SetLocalRotation(glm::length(axis) > 0.01f ? glm::angleAxis(angle, glm::normalize(axis))
                                                     : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetPosition(0.25f * glm::vec3(unit(rng), unit(rng), unit(rng)));
        for (GameObject* probe : probes)
            probe->GetTransform().SetPosition(2.0f * glm::vec3(unit(rng), unit(rng), 1.25f * unit(rng)));
        FixedSteps(1);

        // The expected pose is read back from the transform, not from the random numbers. The type
        // is written engine::Box because the fixture's Box method hides the plain name here.
        const engine::Box box = ToWorld(engine::Box{center, size * 0.5f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
                                        t.GetPosition(), t.GetRotation(), t.GetLossyScale());
        const Aabb bounds = WorldAabb(box);
        std::vector<std::string> expected;
        for (int i = 0; i < kProbes; ++i) {
            const engine::Box probeBox{probes[i]->GetTransform().GetPosition(), probeHalf[i]};
            // Both tests must pass, the bounds first and then the exact boxes. Only a change from
            // apart to overlapping is expected as an event, so was is updated for each probe on
            // every step, met or not.
            const bool now = bounds.Overlaps(WorldAabb(probeBox)) && Overlaps(box, probeBox);
            if (now && !was[i]) expected.push_back(probes[i]->GetName() + "/Untagged");
            was[i] = now;
        }
        began += static_cast<int>(expected.size());
        // Both lists are sorted because the order in which several meetings of one step are heard
        // is not what is compared.
        std::sort(expected.begin(), expected.end());
        std::sort(hears->entered.begin(), hears->entered.end());
        ASSERT_EQ(hears->entered, expected) << "step " << step;
        hears->entered.clear();
    }
    EXPECT_GT(began, 100);  // the probes must meet it often for the comparison to mean anything
}

}  // namespace

namespace {

// A pose that cannot be placed is refused and logged; the volume meets nothing from there, and
// meets as usual once it is back in a finite place.
TEST_F(TriggerWorldTest, AVolumeSentOutOfTheFiniteWorldIsRefusedAndMeetsAgainOnItsReturn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad value on each axis in turn: not a number, then infinity in either direction.
    const glm::vec3 away[] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}};
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {5, 0, 0});
    auto* la = a->AddComponent<Listener>();
    FixedSteps(1);
    size_t enters = 0;
    for (const glm::vec3& where : away) {
        // Emptied for each pose, so that the message found below belongs to this one and not to an
        // earlier pose.
        Debug::ClearLines();
        b->GetTransform().SetPosition(where);
        FixedSteps(2);
        EXPECT_TRUE(Debug::Contains("keeps its old bounds")) << where.x << " " << where.y << " " << where.z;
        // The bounds it keeps are those at x = 5, well clear of the other box, so a refused move
        // brings no event.
        EXPECT_EQ(la->entered.size(), enters);
        b->GetTransform().SetPosition({0.5f, 0, 0});
        FixedSteps(1);
        EXPECT_EQ(la->entered.size(), ++enters);
        // Moved back out of contact before the next bad pose. This ends the pair, so each return
        // adds exactly one enter, and it gives the next refusal old bounds that touch nothing.
        b->GetTransform().SetPosition({5, 0, 0});
        FixedSteps(1);
    }
}

}  // namespace
