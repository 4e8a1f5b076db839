/*
 * Checks how a police figure on the track takes one item from the runner's stack and what then
 * becomes of it. Most tests build a police with its catch volume, figure and grip, then either let
 * the runner carry items into the volume or call the catch directly. A catch moves the front item
 * into the grip, plays the obstacle sound and sets off the "Get" trigger. The animation behaviour
 * on the figure later removes a held pizza, while other kinds stay. Scenes are loaded before a
 * police is made, since it is placed under the current level's object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/scene/Template.h"
#include "game/core/EventManager.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/food/DonutBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/HamburgerBehaviour.h"
#include "game/runner/food/HamburgerSettings.h"
#include "game/runner/food/HotDogBehaviour.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/track/PoliceAnimatorBehaviour.h"
#include "game/runner/track/StealerPolice.h"
#include "game/services/AudioManager.h"

namespace {

using game::FoodBehaviour;
using game::StealerPolice;

using Record = game::PizzaSettings::Pizza;

// One opened-look model for every tier and bake state.
std::vector<Record> Records() {
    // All records share this one template, so these tests cannot tell tiers or bake states apart
    // by model. They check only who holds an item and whether it survives.
    const auto model = std::make_shared<engine::Template>("KindModel", [](engine::GameObject& root) {
        auto* mesh = root.AddComponent<engine::SkinnedMesh>();
        mesh->SetBlendShapeNames({"Opened"});
        mesh->SetSharedMaterial(engine::Material::Create("Kind"));
    });
    std::vector<Record> records;
    // Covers tier values 0 to 3. The zero after the model is the tier's additional price, so no
    // tier makes an item dearer here.
    for (int32_t tier = 0; tier < 4; ++tier)
        records.push_back(Record{FoodBehaviour::FoodTier(tier), model, 0, 0});
    return records;
}

// A raw item of a non-pizza kind, of footprint 1.
engine::TemplatePtr KindTemplate(FoodBehaviour::FoodType type) {
    return std::make_shared<engine::Template>("Kind", [type](engine::GameObject& root) {
        // Every kind carries the tag "Pizza". What tells the kinds apart is the behaviour
        // component added below, not the tag.
        root.SetTag("Pizza");
        engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(0.3f));
        // Points at the base part of whichever component is added, so the fields common to all
        // kinds are set once at the end.
        FoodBehaviour* item = nullptr;
        if (type == FoodBehaviour::FoodType::Hamburger) {
            auto settings = std::make_shared<game::HamburgerSettings>();
            // Records() runs once and its list is copied into all three bake states.
            settings->UncookedHamburgers = settings->CookedHamburgers = settings->BurntHamburgers = Records();
            auto* burger = root.AddComponent<game::HamburgerBehaviour>();
            burger->m_HamburgerSettings = settings;
            item = burger;
        } else if (type == FoodBehaviour::FoodType::Hotdog) {
            auto settings = std::make_shared<game::HotDogSettings>();
            settings->UncookedHotdogs = settings->CookedHotdogs = settings->BurntHotdogs = Records();
            auto* hotDog = root.AddComponent<game::HotDogBehaviour>();
            hotDog->m_HotDogSettings = settings;
            item = hotDog;
        } else {
            // Any type other than hamburger or hot dog ends up here, a pizza included, so a new
            // kind needs its own branch above.
            auto settings = std::make_shared<game::DonutSettings>();
            settings->UncookedDonuts = settings->CookedDonuts = settings->BurntDonuts = Records();
            // Donuts have a second set of lists for those with a hole, which is filled as well.
            settings->UncookedDonutsWithHole = settings->CookedDonutsWithHole =
                settings->BurntDonutsWithHole = Records();
            auto* donut = root.AddComponent<game::DonutBehaviour>();
            donut->m_DonutSettings = settings;
            item = donut;
        }
        item->m_Price = 2;
        item->m_Offset = 1.0f;
    });
}

class StealerPoliceTest : public runner_testing::RunnerTest {
protected:
    // The clip name given here is the one that Plays("obstacle") counts, so the two must stay the
    // same.
    void SetUp() override {
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        audio->ObstacleSound = game::SoundSource("obstacle");
    }

    // Pointers to the parts of one police, for the checks. They own nothing and hold only as long
    // as the instantiated object exists.
    struct Police {
        StealerPolice* police = nullptr;
        engine::GameObject* grip = nullptr;
        engine::Animator* animator = nullptr;
        game::PoliceAnimatorBehaviour* animation = nullptr;
    };

    // A police of the current level at z: its catch volume tagged "Hand" on a child, the grip
    // inside the animated figure.
    Police MakePolice(float z) {
        Police made;
        // The builder writes to `made` through a reference. That works because Instantiate runs it
        // before this function returns; a template kept for later use would write to a local that
        // is gone.
        engine::Instantiate(
            engine::Template("StealerPolice",
                             [&](engine::GameObject& root) {
                                 root.GetTransform().SetPosition({0.0f, 0.0f, z});
                                 auto* volume = engine::GameObject::Create("CatchVolume", &root);
                                 volume->SetTag("Hand");
                                 engine::TriggerVolume::AddBox(*volume, glm::vec3(0.0f),
                                                               glm::vec3(6.0f, 2.0f, 0.5f));
                                 auto* model = engine::GameObject::Create("Figure", &root);
                                 made.animator = model->AddComponent<engine::Animator>();
                                 // Sits beside the Animator on the figure, whereas StealerPolice
                                 // is on the root. The grip is a child of the figure and so moves
                                 // with it.
                                 made.animation = model->AddComponent<game::PoliceAnimatorBehaviour>();
                                 made.grip = engine::GameObject::Create("Grip", model);
                                 made.grip->GetTransform().SetLocalPosition({0.3f, 1.2f, 0.0f});
                                 made.police = root.AddComponent<StealerPolice>();
                                 made.police->m_Animator = made.animator;
                                 made.police->m_Target = made.grip;
                             }),
            LevelObject());
        return made;
    }

    // A pizza-kind item held under `parent`.
    static game::FoodBehaviour* HeldPizza(engine::GameObject& parent) {
        // Has no tag and no trigger volume and is not part of the runner's stack, so a test can
        // put it straight into the grip without a catch.
        engine::GameObject* object = engine::Instantiate(
            engine::Template("Pizza", [](engine::GameObject& root) { root.AddComponent<FoodBehaviour>(); }),
            &parent);
        return object->GetComponent<FoodBehaviour>();
    }

    static int Plays(const std::string& clip) {
        int n = 0;
        // The cast to a reference throws if the audio service is not the headless one, so a wrong
        // setup fails the test instead of counting as zero plays.
        for (const auto& play : dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio()).Plays())
            n += play.Clip == clip;
        return n;
    }
    static int HandLines() {
        int n = 0;
        // Counts lines whose whole text is "Hand!"; a longer line containing it does not count.
        for (const auto& line : engine::Debug::Lines()) n += line.text == "Hand!";
        return n;
    }
};

// Adds the food kind as a parameter on top of the fixture's helpers, so the tests on
// StealerPoliceTest itself still run once each.
class StealerPoliceKindTest : public StealerPoliceTest,
                              public ::testing::WithParamInterface<FoodBehaviour::FoodType> {};

TEST_P(StealerPoliceKindTest, PoliceTakesTheFirstItemOfAKindAndIgnoresTheNextOnes) {
    const FoodBehaviour::FoodType type = GetParam();
    // The kind's number selects both the scene and the prefab slot. They have to agree for
    // GetExtraDough to produce items of this kind, which the check on stack[1] confirms.
    LoadScene(int(type),
              [type](game::PlayerBehaviour& p) { p.m_FoodPrefabs[size_t(type)] = KindTemplate(type); });
    runner.player->GetExtraDough();
    runner.player->GetExtraDough();
    // A copy taken before the catch, so both items can still be reached after the runner's own
    // list has lost one.
    const auto stack = runner.player->FoodBehaviours();
    ASSERT_EQ(stack.size(), 2u);
    ASSERT_EQ(stack[1]->Type, type);
    const Police p = MakePolice(12.0f);
    Play();
    TouchDown();

    // GotDonut() turns true for hamburgers and hot dogs as well, despite its name.
    ASSERT_GT(FramesUntil([&] { return p.police->GotDonut(); }), 0);
    // The front item is held in the grip; the runner loses it without a penalty.
    game::FoodBehaviour* caught = stack[1].Get();
    EXPECT_EQ(caught->GetGameObject().GetParent(), p.grip);
    EXPECT_EQ(caught->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    // A StealerHand, by contrast, sets the forward speed to minus a tenth of the maximum and stops
    // the runner from speeding up.
    EXPECT_GT(runner.player->m_ForwardSpeed, 0.0f);
    EXPECT_TRUE(runner.player->CanSpeedUp());
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 1u);
    EXPECT_EQ(runner.player->FoodBehaviours()[0].Get(), stack[0].Get());
    EXPECT_EQ(p.animator->CountTriggers("Get"), 1);
    EXPECT_EQ(Plays("obstacle"), 1);
    EXPECT_EQ(HandLines(), 1);

    // The other item runs through the police and stays in the stack.
    ASSERT_GT(FramesUntil([&] { return RunnerPosition().z > 13.0f; }), 0);
    // The runner is now past z 13 and the police stands at 12, so the remaining item has been
    // through the catch volume. It is still collected because a police takes only one item.
    EXPECT_TRUE(stack[0]->IsCollected());
    EXPECT_EQ(stack[0]->GetGameObject().GetParent(), LevelObject());
    EXPECT_EQ(runner.player->FoodBehaviours().size(), 1u);
    EXPECT_EQ(p.grip->GetChildCount(), 1u);
    EXPECT_EQ(p.animator->CountTriggers("Get"), 1);
    EXPECT_EQ(HandLines(), 1);

    // Its catch animation runs to the end: the caught item, not being a pizza, stays in the grip.
    Frames(120);
    // The handle turns false once its item is destroyed, so this has to hold before the raw
    // pointer is used below.
    ASSERT_TRUE(stack[1]);
    EXPECT_EQ(caught->GetGameObject().GetParent(), p.grip);
    EXPECT_EQ(caught->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(NonPizzaKinds, StealerPoliceKindTest,
                         ::testing::Values(FoodBehaviour::FoodType::Hamburger,
                                           FoodBehaviour::FoodType::Hotdog, FoodBehaviour::FoodType::Donut),
                         [](const ::testing::TestParamInfo<FoodBehaviour::FoodType>& info) {
                             // These become part of the test names, so they must be unique and
                             // contain no spaces.
                             return std::string(info.param == FoodBehaviour::FoodType::Hamburger ? "Hamburger"
                                                : info.param == FoodBehaviour::FoodType::Hotdog  ? "HotDog"
                                                                                                 : "Donut");
                         });

// The runner goes on to z 10, past the police at 8, so the pizza has met the catch volume and been
// left alone: no parent change, no trigger and no catch.
TEST_F(StealerPoliceTest, APizzaPassesThePolice) {
    LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    runner.player->GetExtraDough();
    const engine::Ref<game::FoodBehaviour> pizza = runner.player->FoodBehaviours().at(0);
    const Police p = MakePolice(8.0f);
    Play();
    TouchDown();
    ASSERT_GT(FramesUntil([&] { return RunnerPosition().z > 10.0f; }), 0);
    EXPECT_FALSE(p.police->GotDonut());
    ASSERT_EQ(runner.player->FoodBehaviours().size(), 1u);
    EXPECT_EQ(runner.player->FoodBehaviours()[0], pizza);
    EXPECT_EQ(pizza->GetGameObject().GetParent(), LevelObject());
    EXPECT_EQ(p.grip->GetChildCount(), 0u);
    EXPECT_EQ(p.animator->CountTriggers("Get"), 0);
}

TEST_F(StealerPoliceTest, TheCatchAnimationShrinksAwayAPizzaHeldByThePoliceAtItsEnd) {
    LoadScene();
    const Police p = MakePolice(30.0f);
    // The catch state lasts 0.5 s; the call falls at 80 % of it.
    engine::AnimatorController controller;
    // Ties the trigger set off by the catch to a state of known length, so the moment of removal
    // can be worked out in frames.
    controller.triggerToState["Get"] = "Catch";
    controller.stateLengths["Catch"] = 0.5f;
    p.animator->SetController(controller);
    p.animation->CatchState = "Catch";
    // A fraction of the state's length, not seconds: 0.8 of 0.5 s is 0.4 s, or 24 frames at 60 per
    // second. CatchState must be the same name as in the controller.
    p.animation->DestroyDonutTime = 0.8f;
    const engine::Ref<FoodBehaviour> pizza = HeldPizza(*p.grip);

    // Called directly, with no item touching the volume, so the animation starts at a known frame.
    p.police->GetDonut();
    EXPECT_TRUE(p.police->GotDonut());
    EXPECT_EQ(Plays("obstacle"), 1);
    // 0.4 s into the state: not yet.
    Frames(24);
    ASSERT_TRUE(pizza);
    EXPECT_EQ(pizza->GetTransform().GetLocalScale(), glm::vec3(1.0f));
    // 26 frames in all, about 0.43 s: the shrinking has begun but the pizza still exists.
    Frames(2);
    ASSERT_TRUE(pizza);
    EXPECT_LT(pizza->GetTransform().GetLocalScale().x, 1.0f);
    // Gone 0.1 s later.
    Frames(7);
    EXPECT_FALSE(pizza);
}

TEST_F(StealerPoliceTest, DestroyDonutLeavesEveryOtherKindInTheGrip) {
    LoadScene();
    const Police p = MakePolice(30.0f);
    engine::GameObject* held = engine::Instantiate(*KindTemplate(FoodBehaviour::FoodType::Hotdog), p.grip);
    const engine::Ref<engine::GameObject> ref(held);
    p.animation->DestroyDonut();
    // Half a second, well beyond the 0.1 s in which a pizza would have shrunk away.
    Frames(30);
    ASSERT_TRUE(ref);
    EXPECT_EQ(held->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

TEST_F(StealerPoliceTest, APoliceWithoutAGripOrAnimatorSaysSoAndStillCounts) {
    LoadScene();
    Police p = MakePolice(30.0f);
    p.police->m_Target.Reset();
    p.police->m_Animator.Reset();
    // Without a grip the police's own transform stands in. Comparing addresses shows it is that
    // very object and not an equal copy.
    EXPECT_EQ(&p.police->Target(), &p.police->GetTransform());
    EXPECT_TRUE(engine::Debug::Contains("StealerPolice 'StealerPolice' has no grip"));
    p.police->GetDonut();
    // The catch is recorded even though there is no animator to trigger.
    EXPECT_TRUE(p.police->GotDonut());
    EXPECT_TRUE(engine::Debug::Contains("StealerPolice 'StealerPolice' has no animator"));
}

}  // namespace
