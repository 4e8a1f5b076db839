// The customers' tables, offers and reactions as serving, the bistro view and coin changes move
// them, in real frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GameState.h"
#include "game/core/Registry.h"
#include "game/services/AudioManager.h"
#include "tests/game/endarea/CustomerTestSupport.h"

namespace {

using customer_testing::CustomerTest;
using game::CustomerBehaviour;
using game::EventManager;
using game::Registry;

// An empty reference counts as not pulsing, so a test expecting a pulse fails instead of
// dereferencing nothing.
bool Pulsing(const engine::Ref<engine::GameObject>& object) {
    return object && engine::Tweens::IsTweening(*object);
}

// The flash is a tween on the outline image itself, separate from the scale tweens that Pulsing
// looks for on game objects.
bool OutlineFlashing(const CustomerBehaviour& customer) {
    return customer.m_Outline && engine::Tweens::IsTweening(*customer.m_Outline);
}

// The characters seated at a customer's table: the models made under its prop parent.
std::vector<engine::GameObject*> Seated(const CustomerBehaviour& customer) {
    std::vector<engine::GameObject*> seated;
    const engine::GameObject& table = *customer.m_PropParent;
    // rfind starting at position 0 can match only at the beginning of the name, so this is a
    // prefix test. It looks at direct children only, and skips props and chairs with other names.
    for (size_t i = 0; i < table.GetChildCount(); ++i)
        if (table.GetChild(i)->GetName().rfind("Character", 0) == 0) seated.push_back(table.GetChild(i));
    return seated;
}

// Searches the customer's whole hierarchy, so the animators of seated diners are found without
// knowing where they hang.
std::vector<engine::Animator*> Animators(const CustomerBehaviour& customer) {
    std::vector<engine::Animator*> found;
    customer.GetGameObject().GetComponentsInChildren(found);
    return found;
}

// Frames at which each animator took `trigger`, in the order of the animators.
std::vector<uint64_t> TriggerFrames(const CustomerBehaviour& customer, const std::string& trigger) {
    // An animator adds one entry for each time it took the trigger and none if it did not, so the
    // size of the result counts triggers rather than diners.
    std::vector<uint64_t> frames;
    for (const engine::Animator* animator : Animators(customer))
        for (const auto& record : animator->GetHistory())
            if (record.kind == engine::Animator::Record::Kind::Trigger && record.name == trigger)
                frames.push_back(record.frame);
    return frames;
}

TEST_F(CustomerTest, ALockedTableShowsItsOfferAndAnUnlockedOneItsPropsAndCharacters) {
    // Stores the second table at level 2, the fifth at level 9 and the sixth at level 1. The first
    // has no record and therefore starts locked.
    StartScene(0, [] { Registry::SetCustomerData("Bistro02-2;Bistro05-9;Bistro06-1"); });
    SetupAllPlain();
    Frames(1);

    const CustomerBehaviour& locked = *C(0);
    EXPECT_TRUE(Shown(locked.m_UpgradeUIParent));
    EXPECT_FALSE(Shown(locked.m_PropParent));
    EXPECT_FALSE(locked.GeneratedPeople());
    EXPECT_EQ(TextOf(locked.m_PriceTexts[0]), "0/1");
    EXPECT_EQ(TextOf(locked.m_PriceTexts[1]), "200");
    // The two icons take turns: with no coins the second one shows, and once the price can be paid
    // the first one does, as the next test checks.
    EXPECT_FALSE(Shown(locked.m_PriceIcons[0]));
    EXPECT_TRUE(Shown(locked.m_PriceIcons[1]));

    const CustomerBehaviour& second = *C(1);
    EXPECT_FALSE(Shown(second.m_UpgradeUIParent));
    EXPECT_TRUE(Shown(second.m_PropParent));
    EXPECT_EQ(TextOf(second.m_Level2Text), "2");
    // Exactly one prop set may show at a time, and level 2 picks the second of the three.
    std::vector<bool> props;
    for (const auto& set : second.m_PropLevels) props.push_back(Shown(set));
    EXPECT_EQ(props, (std::vector<bool>{false, true, false}));
    // Level 9 shows the richest set there is.
    props.clear();
    for (const auto& set : C(4)->m_PropLevels) props.push_back(Shown(set));
    EXPECT_EQ(props, (std::vector<bool>{false, false, true}));

    // Seated once: each character on its own chair, 0.05 below it, turned as it is.
    const std::vector<engine::GameObject*> seated = Seated(*C(5));
    ASSERT_EQ(seated.size(), size_t(C(5)->m_CharacterCount));
    std::set<const engine::GameObject*> chairsUsed;
    std::set<std::string> charactersUsed;
    for (const engine::GameObject* person : seated) {
        EXPECT_NE(person->GetComponentInChildren<engine::Animator>(), nullptr);
        // The sets drop repeats, so the size checks after the loop hold only if no two diners
        // share a chair or a character.
        charactersUsed.insert(person->GetName());
        for (const auto& chair : C(5)->m_Chairs) {
            const glm::vec3 seat = chair->GetTransform().GetPosition() - glm::vec3(0.0f, 0.05f, 0.0f);
            // Positions come from float arithmetic through the transform hierarchy, so the seat is
            // matched within a small distance rather than exactly.
            if (glm::length(person->GetTransform().GetPosition() - seat) < 1e-4f) {
                chairsUsed.insert(chair.Get());
                const glm::quat a = person->GetTransform().GetRotation();
                const glm::quat b = chair->GetTransform().GetRotation();
                // A quaternion and its negative describe the same rotation, hence the absolute
                // value of the dot product: near 1 means equally turned.
                EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f);
            }
        }
    }
    EXPECT_EQ(chairsUsed.size(), seated.size());
    EXPECT_EQ(charactersUsed.size(), seated.size());
    // Setup can run again on an open table and must not add a second group of diners.
    C(5)->Setup(5);
    EXPECT_EQ(Seated(*C(5)).size(), seated.size()) << "seated again";

    // Every interface canvas draws with the main camera.
    for (const auto& canvas : C(0)->m_Canvases) EXPECT_EQ(canvas->GetWorldCamera(), camera);
}

TEST_F(CustomerTest, TheOffersShadeAndRefuseWhenNeitherCoinsNorAVideoWillDo) {
    StartScene(150);
    SetupAllPlain();
    CustomerBehaviour& first = *C(0);
    // 150 coins fall short of the first price of 200 and no video is ready, so neither way of
    // paying is open. Click reports the refusal by returning false.
    EXPECT_TRUE(Shown(first.m_Mask));
    EXPECT_TRUE(Shown(first.m_Mask2));
    EXPECT_FALSE(first.m_Button->IsInteractable());
    EXPECT_FALSE(first.m_Button->Click());

    // 150 + 50 = 200, exactly the price: an equal amount is enough.
    AddCoins(50);
    EXPECT_FALSE(Shown(first.m_Mask));
    EXPECT_TRUE(first.m_Button->IsInteractable());
    EXPECT_TRUE(Shown(first.m_PriceParent));
    EXPECT_FALSE(Shown(first.m_VideoParent));
    EXPECT_TRUE(Shown(first.m_PriceIcons[0]));
    EXPECT_FALSE(Shown(first.m_PriceIcons[1]));
    // With enough coins the first text changes from the video count to the price, so both texts
    // read the same.
    EXPECT_EQ(TextOf(first.m_PriceTexts[0]), "200");
    EXPECT_EQ(TextOf(first.m_PriceTexts[1]), "200");
    // The second costs 500: still shaded, until a video is ready.
    EXPECT_TRUE(Shown(C(1)->m_Mask));
    MakeVideoReady();
    EXPECT_FALSE(Shown(C(1)->m_Mask));
    EXPECT_TRUE(C(1)->m_Button->IsInteractable());
    Ads().SetRewardedReady(false);
    // The manager may notice the lost video some frames later, so this waits until it does, for at
    // most 62 frames, about a second. The extra frame gives the customers time to react.
    for (int i = 0; i < 62 && manager->RewardedReady(); ++i) Frames(1);
    Frames(1);
    EXPECT_TRUE(Shown(C(1)->m_Mask));
}

TEST_F(CustomerTest, ServingFlashesAnAffordableLockedOfferAndOnlyPulsesTheOthers) {
    StartScene(300);
    SetupAllPlain();
    C(0)->m_Button->Click();  // one table open: 100 coins left
    AddCoins(400);            // 500: the second is affordable, the third (1000) is not
    ASSERT_TRUE(C(0)->HasTable());
    const glm::vec4 white = C(1)->m_Outline->GetColor();

    EventManager::ServeButtonReadyEvent().Raise(customers);
    // Twelve frames, 0.2 s, land in the middle of the movement, so the colour and scale checks
    // below look for values between the two ends.
    Frames(12);
    EXPECT_TRUE(OutlineFlashing(*C(1)));
    EXPECT_LT(C(1)->m_Outline->GetColor().g, white.g) << "on its way to red";
    EXPECT_FALSE(OutlineFlashing(*C(2)));
    EXPECT_EQ(C(2)->m_Outline->GetColor(), white);
    // Both locked offers pulse, affordable or not; only the outline tells them apart. The video
    // part must be caught between 0.2 and 0.22, the button parts above 1.
    for (int32_t i : {1, 2}) {
        const float video = C(i)->m_VideoParent->GetTransform().GetLocalScale().x;
        EXPECT_GT(video, 0.2f) << i;
        EXPECT_LT(video, 0.22f) << i;
        for (const auto& part : C(i)->m_ButtonParts)
            EXPECT_GT(part->GetTransform().GetLocalScale().x, 1.0f) << i;
    }
    EXPECT_FALSE(Pulsing(C(0)->m_VideoParent)) << "an open table has no offer to pulse";
    // Endless: still going long after.
    Frames(120);
    EXPECT_TRUE(OutlineFlashing(*C(1)));
    EXPECT_TRUE(Pulsing(C(2)->m_VideoParent));

    // A coin change stops what cannot be afforded and keeps the rest.
    AddCoins(1);
    // 501 coins still cover the second offer's 500 but not the third's 1000.
    EXPECT_TRUE(OutlineFlashing(*C(1)));
    EXPECT_TRUE(Pulsing(C(1)->m_VideoParent));
    EXPECT_FALSE(Pulsing(C(2)->m_VideoParent));
    EXPECT_FALSE(Pulsing(C(2)->m_ButtonParts[0]));

    // Serving starts: both offers shaded and closed.
    EventManager::ServeButtonPressedEvent().Raise();
    // Covers all six customers, including the first, whose table is already open.
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shown(C(i)->m_Mask)) << i;
        EXPECT_TRUE(Shown(C(i)->m_Mask2)) << i;
        EXPECT_FALSE(C(i)->m_Button->IsInteractable()) << i;
        EXPECT_FALSE(C(i)->m_Button2->IsInteractable()) << i;
        EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << i;
    }
}

TEST_F(CustomerTest, LevelUpOffersOpenOnlyAfterTheSixthUnlockInTheBistroAndAtTheLevelEnd) {
    StartScene(100000);
    SetupAll(200);
    // Opens the first five tables and leaves the sixth locked. Level-up offers depend on that last
    // unlock, so neither the bistro view nor the ready event may show them yet.
    UnlockInOrder(5);
    for (int32_t i = 0; i < 6; ++i) C(i)->ReactToBistro(true);
    for (int32_t i = 0; i < 6; ++i) EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << "five open, " << i;
    EventManager::ServeButtonReadyEvent().Raise(customers);
    for (int32_t i = 0; i < 6; ++i) EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << "five open, " << i;
    // Closes the view again, so the sixth unlock below is made with the bistro closed and cannot
    // show the offers by itself.
    for (int32_t i = 0; i < 6; ++i) C(i)->ReactToBistro(false);

    ASSERT_TRUE(C(5)->m_Button->Click());
    // The unlock condition now holds, but it is not enough alone: with the view closed the offers
    // must stay hidden.
    ASSERT_TRUE(C(5)->UpgradeIsOpen());
    for (int32_t i = 0; i < 6; ++i) C(i)->ReactToBistro(false);
    for (int32_t i = 0; i < 6; ++i) EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << "bistro closed, " << i;

    for (int32_t i = 0; i < 6; ++i) C(i)->ReactToBistro(true);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shown(C(i)->m_Upgrade2UIParent)) << "bistro open, " << i;
        // The base price of 200 plus 5000 for the level-up. The 100000 coins at the start leave
        // enough to pay it, so the coin icon shows instead of the video one.
        EXPECT_EQ(TextOf(C(i)->m_Price2Text), "5200") << i;
        EXPECT_TRUE(Shown(C(i)->m_Price2Icons[0])) << i;
        EXPECT_FALSE(Shown(C(i)->m_Price2Icons[1])) << i;
        EXPECT_EQ(TextOf(C(i)->m_Level2Text), "1") << i;
    }
    for (int32_t i = 0; i < 6; ++i) C(i)->ReactToBistro(false);

    // Playing: a coin change before the level end opens nothing; the level end does.
    manager->ProgressGame();
    // The coin change below says something about a running level only if the manager really got
    // there.
    ASSERT_EQ(manager->GameState(), game::GameState::Playing);
    AddCoins(1);
    for (int32_t i = 0; i < 6; ++i) EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << "running, " << i;
    // Both events are raised before the checks, the level end first, so this part does not tell
    // which of the two opens the offers.
    EventManager::LevelEndReached().Raise();
    EventManager::ServeButtonReadyEvent().Raise(customers);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(C(i)->ReachedEnd());
        EXPECT_TRUE(Shown(C(i)->m_Upgrade2UIParent)) << "level end, " << i;
    }
}

TEST_F(CustomerTest, AVideoRewardOpensTheLevelUpOffersOfEveryCustomerShortlyAfter) {
    StartScene(1000);
    SetupAll(200, 1.5f, 1);
    UnlockInOrder(5);
    // Takes whatever coins are left, so the sixth table can be opened only by a video and the
    // level-up offers must show the video count "0/1" instead of a price.
    AddCoins(-Registry::CoinCount());
    manager->ProgressGame();  // playing: coin changes do not open the offers
    MakeVideoReady();
    WatchVideoFor(5);
    ASSERT_TRUE(C(5)->HasTable());
    // Right after the reward the offers must still be closed: they follow after a short delay, not
    // within the reward itself.
    for (int32_t i = 0; i < 6; ++i) EXPECT_FALSE(Shown(C(i)->m_Upgrade2UIParent)) << "at once, " << i;
    // Four frames at 60 a second are about 0.067 s, one frame more than the delay strictly needs.
    Frames(4);  // 0.05 s
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shown(C(i)->m_Upgrade2UIParent)) << "shortly after, " << i;
        EXPECT_EQ(TextOf(C(i)->m_Price2Text), "0/1") << i;
    }
}

TEST_F(CustomerTest, AnUpgradePopsTheTableInAndPlaysTheServeSound) {
    StartScene(200);
    // The audio manager has to exist before the click, or the serve sound would have nothing to
    // play through.
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
    audio->ServeSound = game::SoundSource("Serve");
    SetupAllPlain();
    auto& sounds = dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio());
    // Drops anything recorded during the setup, so that the single play counted below belongs to
    // the click.
    sounds.Clear();
    ASSERT_TRUE(C(0)->m_Button->Click());
    ASSERT_EQ(sounds.Plays().size(), 1u);
    EXPECT_EQ(sounds.Plays()[0].Clip, "Serve");
    engine::Transform& table = C(0)->m_PropParent->GetTransform();
    // Checked before any frame passes: the upgrade shrinks the table to nothing at once, and the
    // tween then grows it back.
    EXPECT_EQ(table.GetLocalScale(), glm::vec3(0.0f));
    // After 9 frames, 0.15 s, the table is part-way; after 21 in total, 0.35 s, it must have
    // landed exactly on full size.
    Frames(9);
    EXPECT_GT(table.GetLocalScale().x, 0.0f);
    EXPECT_LT(table.GetLocalScale().x, 1.0f);
    Frames(12);
    EXPECT_EQ(table.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Seated(*C(0)).size(), size_t(C(0)->m_CharacterCount));
}

TEST_F(CustomerTest, AGoodReactionShowsTheSpotsMoneyAndCheersOneDinerAfterAnother) {
    StartScene(0, [] { Registry::SetCustomerData("Bistro06-1"); });
    SetupAllPlain();
    Frames(1);
    CustomerBehaviour& table = *C(5);
    // Fixes the number of diners that the trigger counts further down are compared with.
    ASSERT_EQ(Animators(table).size(), 4u);
    const uint64_t start = engine::Time::FrameCount();
    // The second argument is the food spot: only the money effect with that index may appear.
    table.React(true, 2);
    EXPECT_TRUE(Shown(table.m_MoneyBlasts[2]));
    EXPECT_FALSE(Shown(table.m_MoneyBlasts[1]));
    // Four waits of at most 0.15 s add up to 0.6 s, or 36 frames, so 60 leave room for the last
    // diner.
    Frames(60);
    EXPECT_EQ(table.m_MoneyBlasts[2]->GetComponent<engine::ParticleEffect>()->GetPlayCount(), 1);
    const std::vector<uint64_t> frames = TriggerFrames(table, CustomerBehaviour::Positive);
    ASSERT_EQ(frames.size(), 4u);
    // The first wait is measured from the reaction, each later one from the diner before. The
    // difference is unsigned, so frames out of order would wrap to a huge number and fail the
    // upper limit.
    uint64_t previous = start;
    for (uint64_t frame : frames) {
        // 0.05 to 0.15 s before each: 3 to 10 frames at 60 a second.
        EXPECT_GE(frame - previous, 3u);
        EXPECT_LE(frame - previous, 10u);
        previous = frame;
    }
    EXPECT_TRUE(TriggerFrames(table, CustomerBehaviour::Negative).empty());
}

TEST_F(CustomerTest, ABadReactionUpsetsEveryDinerAtOnceAfterAWhile) {
    StartScene(0, [] { Registry::SetCustomerData("Bistro06-1"); });
    SetupAllPlain();
    Frames(1);
    CustomerBehaviour& table = *C(5);
    const uint64_t start = engine::Time::FrameCount();
    // A bad reaction leaves the money effect hidden, even though a spot is passed.
    table.React(false, 0);
    EXPECT_FALSE(Shown(table.m_MoneyBlasts[0]));
    // 29 frames stay one short of 0.5 s, the earliest moment the diners may react.
    Frames(29);
    EXPECT_TRUE(TriggerFrames(table, CustomerBehaviour::Negative).empty()) << "before 0.5 s";
    // 29 + 65 = 94 frames, past the latest allowed frame of 91, so the reaction must have come by
    // now.
    Frames(65);
    const std::vector<uint64_t> frames = TriggerFrames(table, CustomerBehaviour::Negative);
    ASSERT_EQ(frames.size(), 4u);
    // The diners share one wait here, in contrast to the good reaction, so all four triggers fall
    // on the same frame.
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [&](uint64_t f) { return f == frames[0]; }));
    // 30 to 91 frames is 0.5 s to 1.5 s, with one frame to spare at the upper end.
    EXPECT_GE(frames[0] - start, 30u);
    EXPECT_LE(frames[0] - start, 91u);
    EXPECT_TRUE(TriggerFrames(table, CustomerBehaviour::Positive).empty());
}

}  // namespace
