/*
 * Carries food items through baker, seller and dough doors and checks what each contact changes.
 * Every test places its doors and an item, clears the records left by that setup and then moves
 * the item frame by frame, so the contacts come from real overlaps. An item keeps the doors it has
 * passed in a list, and both that list and a half-second guard decide whether a baker acts on it.
 * Money, sales, sounds and haptics are then read from the fixture's records.
 */
#include <gtest/gtest.h>

#include "DoorFixture.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/DoughDoor.h"
#include "game/runner/track/SellerDoor.h"

namespace door_testing {
namespace {

using game::BakerDoor;
using game::DoughDoor;
using game::SellerDoor;

using BakerDoorTest = DoorTest;

// Passed to MakeItem as its setup, so the price is already in place when the item's creation hooks
// run.
std::function<void(FoodBehaviour&)> Priced(int32_t price) {
    return [price](FoodBehaviour& food) { food.m_Price = price; };
}

bool HasDoor(const FoodBehaviour& food, const game::Door* door) {
    for (const auto& passed : food.m_Doors)
        if (passed == door) return true;
    return false;
}

TEST_F(BakerDoorTest, TwoBakersFarApartCookThenBurn) {
    MakeDoor<BakerDoor>(10.0f);
    MakeDoor<BakerDoor>(16.0f);  // a full second of travel after the first
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f, 0.0f, Priced(4));
    ClearRecords();

    Carry(*item, 20.0f);

    EXPECT_EQ(item->m_BakedCount, 2);
    // The first baker raises the price from 4 to 5. The second burns the item, which leaves the
    // stored price at 5 and makes Price() return -5.
    EXPECT_EQ(item->m_Price, 5);
    EXPECT_EQ(item->Price(), -5);
    // The burn reports the item's new value of -5, not the drop of 10 from 5 to -5.
    EXPECT_EQ(money, (std::vector<int32_t>{1, -5}));
    EXPECT_EQ(Plays("bake"), 2);
    EXPECT_EQ(Haptic("HapticCook-MediumImpact"), 1);
    EXPECT_EQ(Haptic("HapticBurn-SoftImpact"), 1);
    EXPECT_EQ(item->m_Doors.size(), 2u);
}

TEST_F(BakerDoorTest, TheSameBakerCarriedThroughTwiceBakesOnce) {
    BakerDoor* door = MakeDoor<BakerDoor>(10.0f);
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f);
    ClearRecords();

    Carry(*item, 12.0f);
    Carry(*item, 5.0f);  // pushed back, well past the 0.5 s guard
    Carry(*item, 12.0f);

    // The way back and the third pass both touch the door after the guard has run out, so the
    // item's door list is what prevents a second bake.
    EXPECT_EQ(item->m_BakedCount, 1);
    EXPECT_EQ(money, (std::vector<int32_t>{1}));
    EXPECT_EQ(Plays("bake"), 1);
    ASSERT_EQ(item->m_Doors.size(), 1u);
    EXPECT_TRUE(HasDoor(*item, door));
}

TEST_F(BakerDoorTest, ADoorReachedWithinHalfASecondOfTheLastIsIgnoredAndNotRemembered) {
    BakerDoor* first = MakeDoor<BakerDoor>(10.0f);
    BakerDoor* close = MakeDoor<BakerDoor>(11.0f);  // about 0.17 s after the first
    BakerDoor* later = MakeDoor<BakerDoor>(18.0f);
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f);
    ClearRecords();

    Carry(*item, 12.0f);
    EXPECT_EQ(item->m_BakedCount, 1);
    EXPECT_TRUE(HasDoor(*item, first));
    EXPECT_FALSE(HasDoor(*item, close));

    // The door at 18 is 8 units past the first, about 1.3 s of travel, so the guard no longer
    // applies.
    Carry(*item, 20.0f);
    EXPECT_EQ(item->m_BakedCount, 2);
    EXPECT_TRUE(HasDoor(*item, later));
    EXPECT_FALSE(HasDoor(*item, close));
}

TEST_F(BakerDoorTest, AnItemBrushingBothDoorsOfASideBySidePairTakesOnlyOne) {
    // The two volumes overlap in the middle of the track, where the item passes.
    MakeDoor<BakerDoor>(10.0f, -1.0f, 2.2f);
    // The volumes span x from -2.1 to 0.1 and from -0.1 to 2.1, so a one-unit-wide item at x = 0
    // enters both at once.
    MakeDoor<BakerDoor>(10.0f, 1.0f, 2.2f);
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f);
    ClearRecords();

    Carry(*item, 14.0f);

    EXPECT_EQ(item->m_BakedCount, 1);
    EXPECT_EQ(item->m_Doors.size(), 1u);
    EXPECT_EQ(Plays("bake"), 1);
}

using SellerDoorTest = DoorTest;

TEST_F(SellerDoorTest, SoldItemIsPaidPlacedAtTheDoorAndSlidesOffToItsSide) {
    struct Case {
        bool rightSide;
        float direction;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, -1.0f}}) {
        SCOPED_TRACE(c.rightSide);
        SellerDoor* door = MakeDoor<SellerDoor>(10.0f, 0.0f, 3.0f);
        door->m_RightSide = c.rightSide;
        FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f, 0.25f, Priced(3));
        // This reference turns false once the object is destroyed, which the raw `item` pointer
        // cannot show.
        engine::Ref<engine::GameObject> object(&item->GetGameObject());
        ClearRecords();

        // Carrying has to stop at the sale, because another step would overwrite the position the
        // door gave the item.
        Carry(*item, 12.0f, [&] { return !sold.empty(); });

        ASSERT_EQ(sold.size(), 1u);
        EXPECT_EQ(sold[0].FoodBehaviour.Get(), item);
        EXPECT_EQ(sold[0].Index, item->m_Index);
        EXPECT_FLOAT_EQ(object->GetTransform().GetPosition().z, 10.0f);
        EXPECT_EQ(Plays("sell"), 1);
        EXPECT_EQ(Haptic("HapticDeliver-MediumImpact"), 1);

        Frames(45);  // 0.75 s into the 1 s slide
        ASSERT_TRUE(object);
        // Multiplying by the direction makes a slide to either side positive, so both cases share
        // the same bounds.
        const float slid = (object->GetTransform().GetPosition().x - 0.25f) * c.direction;
        EXPECT_GT(slid, 0.0f);
        EXPECT_LT(slid, 2.0f);
        EXPECT_FLOAT_EQ(object->GetTransform().GetPosition().z, 10.0f);

        // Together with the 45 frames above this makes 65, just over the 60 that the slide lasts.
        Frames(20);
        EXPECT_FALSE(object) << "destroyed once the slide ends";
        EXPECT_EQ(sold.size(), 1u);
        // The next case puts its door in the same place, so this one has to be gone first.
        engine::Destroy(&door->GetGameObject());
        Frames(1);
    }
}

using DoughDoorTest = DoorTest;

TEST_F(DoughDoorTest, PassingItemIsRememberedButUnchanged) {
    DoughDoor* door = MakeDoor<DoughDoor>(10.0f);
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f, 0.0f, Priced(2));
    ClearRecords();

    Carry(*item, 12.0f);

    // The remembered door proves that the contact took place, so the unchanged values below are
    // not due to a miss.
    EXPECT_TRUE(HasDoor(*item, door));
    EXPECT_EQ(item->m_Price, 2);
    EXPECT_EQ(item->m_BakedCount, 0);
    EXPECT_TRUE(money.empty());
    EXPECT_TRUE(Audio().Plays().empty());
    EXPECT_TRUE(sold.empty());
}

}  // namespace
}  // namespace door_testing
