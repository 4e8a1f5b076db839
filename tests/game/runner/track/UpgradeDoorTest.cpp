/*
 * Exercises the upgrade door through its icon, its reaction to passing items, its event
 * subscription and its sprinkle particles. Doors and items come from the shared door fixture, and
 * the helper here adds an icon holder with a known starting sprite, so a test can tell a replaced
 * icon from an untouched one. The icon is chosen in the door's first frame, so tests set the
 * level's food type, the sprite list and the parent before running one.
 */
#include "game/runner/track/UpgradeDoor.h"

#include <gtest/gtest.h>

#include "DoorFixture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

namespace door_testing {
namespace {

using game::UpgradeDoor;

// Indexed by the numeric food type, so the order matters: Hamburger is type 3 and takes the fourth
// entry.
const std::vector<std::string> kIcons = {"icon_pizza", "icon_donut", "icon_hotdog", "icon_hamburger"};

class UpgradeDoorTest : public DoorTest {
protected:
    // An upgrade door with an icon holder child showing "icon_authored".
    UpgradeDoor* MakeIconDoor(float z, engine::GameObject* parent = nullptr) {
        UpgradeDoor* door = MakeDoor<UpgradeDoor>(z);
        if (parent) door->GetGameObject().SetParent(parent);
        engine::GameObject* icon = engine::GameObject::Create("Icon", &door->GetGameObject());
        icon->AddComponent<engine::Image>()->SetSprite("icon_authored");
        door->m_ImageParent = icon;
        door->m_Sprites = kIcons;
        return door;
    }
    static const std::string& Sprite(const UpgradeDoor& door) {
        return door.m_ImageParent->GetComponent<engine::Image>()->GetSprite();
    }
};

TEST_F(UpgradeDoorTest, IconShowsTheLevelsFood) {
    const struct {
        FoodType type;
        const char* icon;
    } cases[] = {{FoodType::Pizza, "icon_pizza"},
                 {FoodType::Donut, "icon_donut"},
                 {FoodType::Hotdog, "icon_hotdog"},
                 {FoodType::Hamburger, "icon_hamburger"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // Must be set before the door's first frame, which is when the type is turned into a
        // sprite.
        level->Type = static_cast<int32_t>(c.type);
        // Nested below a track piece: the level is found among any of the door's parents.
        engine::GameObject* piece = engine::GameObject::Create("Piece", levelObject);
        UpgradeDoor* door = MakeIconDoor(10.0f, piece);
        EXPECT_EQ(Sprite(*door), "icon_authored") << "set before the first frame, not at creation";
        Frames(1);
        EXPECT_EQ(Sprite(*door), c.icon);
        engine::Destroy(piece);
        Frames(1);
    }
}

// Three doors fail to get an icon for different reasons in the same frame: no level above it, a
// sprite list that is too short, and a holder without an Image.
TEST_F(UpgradeDoorTest, IconStaysAsAuthoredWithoutALevelOrWithTooFewSprites) {
    level->Type = static_cast<int32_t>(FoodType::Hamburger);
    UpgradeDoor* outside = MakeIconDoor(10.0f);
    // Detaching the door leaves no level among its parents, so there is no food type to look up.
    outside->GetGameObject().SetParent(nullptr);
    UpgradeDoor* shortList = MakeIconDoor(20.0f);
    // Two sprites cover types 0 and 1 only, while the level asks for 3; the door must log this and
    // keep its sprite.
    shortList->m_Sprites = {"icon_pizza", "icon_donut"};
    UpgradeDoor* noImage = MakeDoor<UpgradeDoor>(30.0f);
    noImage->m_ImageParent = engine::GameObject::Create("Bare", &noImage->GetGameObject());
    noImage->m_Sprites = kIcons;
    // Emptied so that the message checked below can only come from the frame that follows.
    engine::Debug::ClearLines();

    Frames(1);

    EXPECT_EQ(Sprite(*outside), "icon_authored");
    EXPECT_EQ(Sprite(*shortList), "icon_authored");
    EXPECT_TRUE(engine::Debug::Contains("has no icon for food type 3"));
    EXPECT_TRUE(noImage->m_ImageParent->IsActiveSelf());
}

TEST_F(UpgradeDoorTest, FirstPassingItemHidesTheIconForGoodAndOnlyAGeneralDoorSounds) {
    // Both kinds of door hide the icon and give a haptic per item; the flag decides only whether
    // the sound plays.
    for (const bool specific : {false, true}) {
        SCOPED_TRACE(specific);
        UpgradeDoor* door = MakeIconDoor(10.0f);
        door->m_SpecificUpdate = specific;
        door->m_UpgradeTier = FoodTier::Type2;
        FoodBehaviour* first = MakeItem<FoodBehaviour>(5.0f);
        FoodBehaviour* second = MakeItem<FoodBehaviour>(2.0f);
        Frames(1);
        // Drops sounds and haptics recorded during setup, so the counts below start from zero.
        ClearRecords();
        ASSERT_TRUE(door->m_ImageParent->IsActiveSelf());

        Carry(*first, 12.0f);
        EXPECT_FALSE(door->m_ImageParent->IsActiveSelf());
        EXPECT_EQ(Plays("upgrade"), specific ? 0 : 1);
        EXPECT_EQ(Haptic("HapticAddMaterials-MediumImpact"), 1);

        // The icon is already hidden, yet the second item must still bring its own haptic and, at
        // a general door, a second sound.
        Carry(*second, 12.0f);
        EXPECT_FALSE(door->m_ImageParent->IsActiveSelf());
        EXPECT_EQ(Plays("upgrade"), specific ? 0 : 2);
        EXPECT_EQ(Haptic("HapticAddMaterials-MediumImpact"), 2);

        // The casts give the braced list a single element type, which the range-for needs to
        // deduce it. Clearing up here keeps the first pass's door from reacting to the second
        // pass's items.
        for (engine::Object* gone : {static_cast<engine::Object*>(&door->GetGameObject()),
                                     static_cast<engine::Object*>(&first->GetGameObject()),
                                     static_cast<engine::Object*>(&second->GetGameObject())})
            engine::Destroy(gone);
        Frames(1);
    }
}

TEST_F(UpgradeDoorTest, ADoorWithoutAnIconHolderStillUpgrades) {
    MakeDoor<UpgradeDoor>(10.0f);
    FoodBehaviour* item = MakeItem<FoodBehaviour>(5.0f);
    ClearRecords();

    Carry(*item, 12.0f);

    EXPECT_EQ(Plays("upgrade"), 1);
    // The item records the door it went through, which shows that the upgrade ran to the end
    // without an image parent.
    EXPECT_EQ(item->m_Doors.size(), 1u);
}

TEST_F(UpgradeDoorTest, ListensForEquippedItemsOnlyWhileEnabled) {
    auto& equipped = game::EventManager::ItemEquippedEvent();
    // Compared relative to this count, since other listeners may already be connected.
    const size_t before = equipped.Count();
    UpgradeDoor* door = MakeDoor<UpgradeDoor>(10.0f);
    // No frame has run yet: the door subscribes as soon as it is created.
    EXPECT_EQ(equipped.Count(), before + 1);
    door->SetEnabled(false);
    EXPECT_EQ(equipped.Count(), before);
    door->SetEnabled(true);
    EXPECT_EQ(equipped.Count(), before + 1);
    engine::Destroy(&door->GetGameObject());
    Frames(1);
    EXPECT_EQ(equipped.Count(), before);
}

TEST_F(UpgradeDoorTest, SprinkleDoorWithoutDonutSettingsKeepsItsParticleColours) {
    UpgradeDoor* door = MakeDoor<UpgradeDoor>(10.0f);
    door->m_IsSprinkler = true;
    const glm::vec4 authored(0.2f, 0.4f, 0.6f, 1.0f);
    auto* particles = engine::GameObject::Create("Sprinkles", &door->GetGameObject())
                          ->AddComponent<engine::ParticleEffect>();
    particles->SetColor(authored);
    // An empty reference comes before the real one, so the event is raised on a list with a gap in
    // it.
    door->m_Particles = {engine::Ref<engine::ParticleEffect>(), particles};

    Frames(1);
    game::EventManager::ItemEquippedEvent().Raise();

    EXPECT_EQ(particles->GetColor(), authored);
}

}  // namespace
}  // namespace door_testing
