/*
 * Brings hamburgers, hot dogs and donuts into contact with the flag, fruit, paper and sprinkler
 * machines and checks what each item ends up carrying. The fixture fills the food settings with
 * plain records, makes collected items well away from the machines, and builds the machines as
 * tagged volumes. A test then waits for a chosen moment, moves an item into a volume and lets the
 * contact happen. Timing matters throughout, because what a flag or fruit machine gives, and
 * whether a swaying sprinkler reaches an item at all, depends on when the item arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/scene/Template.h"
#include "game/runner/food/DonutBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/FoodFixture.h"
#include "game/runner/food/HamburgerBehaviour.h"
#include "game/runner/food/HamburgerSettings.h"
#include "game/runner/food/HotDogBehaviour.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/track/DonutPaperMachineBehaviour.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/runner/track/SprinklerBehaviour.h"

namespace {

using game::DonutBehaviour;
using game::HamburgerBehaviour;
using game::HotDogBehaviour;
using Record = game::PizzaSettings::Pizza;
using Tier = game::FoodBehaviour::FoodTier;

// Hamburgers, hot dogs and donuts meeting the machines that serve them, through real contacts.
class MachineFoodKindsTest : public food_testing::FoodTest {
protected:
    void SetUp() override {
        FoodTest::SetUp();
        Play();
        // One plain record per tier, the same for every bake state.
        std::vector<Record> records;
        // The loop counter is cast to the tier, so the records cover tiers 0 to 3 in order.
        for (int t = 0; t < 4; ++t) records.push_back({Tier(t), Model(), 1, 0});
        burgers->UncookedHamburgers = burgers->CookedHamburgers = burgers->BurntHamburgers = records;
        hotDogs->UncookedHotdogs = hotDogs->CookedHotdogs = hotDogs->BurntHotdogs = records;
        donuts->UncookedDonuts = donuts->CookedDonuts = donuts->BurntDonuts = records;
        // Donuts with a hole have lists of their own, which need filling as well.
        donuts->UncookedDonutsWithHole = donuts->CookedDonutsWithHole = donuts->BurntDonutsWithHole = records;
    }

    static engine::TemplatePtr Model() {
        return std::make_shared<engine::Template>("Model", [](engine::GameObject& root) {
            root.AddComponent<engine::SkinnedMesh>()->SetBlendShapeNames({"Open"});
        });
    }
    // The name is what tests later compare, on the item that received the template.
    static engine::TemplatePtr Named(const std::string& name) {
        return std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
            root.AddComponent<engine::SkinnedMesh>()->SetBlendShapeNames({"Wrap"});
        });
    }

    HamburgerBehaviour* Burger(float x, bool opened = false) {
        return Collected<HamburgerBehaviour>(x, [this, opened](HamburgerBehaviour& b) {
            b.m_HamburgerSettings = burgers;
            b.m_IsOpened = opened;
        });
    }
    HotDogBehaviour* HotDog(float x) {
        return Collected<HotDogBehaviour>(x, [this](HotDogBehaviour& h) { h.m_HotDogSettings = hotDogs; });
    }
    DonutBehaviour* Donut(float x) {
        return Collected<DonutBehaviour>(x, [this](DonutBehaviour& d) { d.m_DonutSettings = donuts; });
    }
    template <class T>
    T* Collected(float x, std::function<void(T&)> setup) {
        // z = -30 is 50 units from the machines at z = 20. Callers pass different x values so that
        // waiting items don't overlap, and the one frame run here also moves the game clock on.
        T* item = MakeCollected<T>(glm::vec3(x, 0.0f, -30.0f), std::move(setup));
        Frames(1);
        return item;
    }

    // A flag or fruit machine at z = `z` with three models and templates "<prefix>0".."<prefix>2".
    template <class M>
    M* Showcase(const char* tag, float z, const std::string& prefix) {
        M* made = nullptr;
        Volume(tag, glm::vec3(0.0f, 0.0f, z), [&](engine::GameObject& o) {
            made = o.AddComponent<M>();
            made->m_MinY = 0.0f;
            made->m_MaxY = 0.2f;
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* model = engine::GameObject::Create("Model" + std::to_string(i), &o);
                // The two machines name their lists differently, so the branch has to be chosen at
                // compile time: with a plain if, the members of the other machine would fail to
                // compile.
                if constexpr (std::is_same_v<M, game::FlagMachineBehaviour>) {
                    made->m_Flags.emplace_back(model);
                    made->m_FlagPrefabs.push_back(Named(prefix + std::to_string(i)));
                } else {
                    made->m_Fruits.emplace_back(model);
                    made->m_FruitPrefabs.push_back(Named(prefix + std::to_string(i)));
                }
            }
        });
        return made;
    }

    void AdvanceTo(float seconds) {
        while (engine::Time::GetTime() < seconds) Frames(1);
    }
    // Sets the world position and puts y back to 0, whatever height the item had.
    static void MoveTo(engine::Component& item, float x, float z) {
        item.GetTransform().SetPosition(glm::vec3(x, 0.0f, z));
    }
    static int ChildrenNamed(const engine::GameObject& parent, const std::string& name) {
        int n = 0;
        // Looks at direct children only; a match deeper in the hierarchy is not counted.
        for (size_t i = 0; i < parent.GetChildCount(); ++i) n += parent.GetChild(i)->GetName() == name;
        return n;
    }

    // Items hold these same settings objects, so a change made here reaches every item of that
    // kind in the test.
    std::shared_ptr<game::HamburgerSettings> burgers = std::make_shared<game::HamburgerSettings>();
    std::shared_ptr<game::HotDogSettings> hotDogs = std::make_shared<game::HotDogSettings>();
    std::shared_ptr<game::DonutSettings> donuts = std::make_shared<game::DonutSettings>();
};

TEST_F(MachineFoodKindsTest, BurgersAndHotDogsTakeTheFlagOnShowWhenTheyTouch) {
    // Taken before the machine is made, since its cycle starts then. Making the two items runs two
    // more frames, which count towards the times below.
    const float made = engine::Time::GetTime();
    Showcase<game::FlagMachineBehaviour>("FlagMachine", 20.0f, "Flag");
    HamburgerBehaviour* burger = Burger(-6.0f);
    HotDogBehaviour* hotDog = HotDog(-8.0f);
    // The model changes every 0.2 s, so 0.43 s falls in the third step and gives "Flag2", while
    // 0.63 s falls in the fourth, which has wrapped round to "Flag0".
    AdvanceTo(made + 0.43f);
    MoveTo(*burger, 0.0f, 20.0f);
    Contact();
    AdvanceTo(made + 0.63f);
    MoveTo(*hotDog, 0.0f, 20.0f);
    Contact();
    ASSERT_NE(burger->Flag(), nullptr);
    ASSERT_NE(hotDog->Flag(), nullptr);
    EXPECT_EQ(burger->Flag()->GetName(), "Flag2");
    EXPECT_EQ(hotDog->Flag()->GetName(), "Flag0");
    EXPECT_EQ(Sounds("PizzaSaver"), 2);
}

TEST_F(MachineFoodKindsTest, DonutsTakeTheFruitOnShowWhenTheyTouch) {
    const float made = engine::Time::GetTime();
    Showcase<game::FruitMachineBehaviour>("FruitMachine", 20.0f, "Fruit");
    DonutBehaviour* early = Donut(-6.0f);
    DonutBehaviour* late = Donut(-8.0f);
    // The same moments as in the flag test: the third step gives "Fruit2" and the fourth is back
    // at "Fruit0".
    AdvanceTo(made + 0.43f);
    MoveTo(*early, 0.0f, 20.0f);
    Contact();
    AdvanceTo(made + 0.63f);
    MoveTo(*late, 0.0f, 20.0f);
    Contact();
    ASSERT_NE(early->Fruit(), nullptr);
    ASSERT_NE(late->Fruit(), nullptr);
    EXPECT_EQ(early->Fruit()->GetName(), "Fruit2");
    EXPECT_EQ(late->Fruit()->GetName(), "Fruit0");
}

TEST_F(MachineFoodKindsTest, OnlyTheFirstDonutTurnsThePaperHeadAndEveryDonutGetsPaper) {
    game::DonutPaperMachineBehaviour* machine = nullptr;
    engine::GameObject* head = nullptr;
    Volume("PaperMachine", glm::vec3(0.0f, 0.0f, 20.0f), [&](engine::GameObject& o) {
        head = engine::GameObject::Create("Head", &o);
        machine = o.AddComponent<game::DonutPaperMachineBehaviour>();
        machine->m_Header = head;
        machine->m_DonutPaper = Named("Paper");
    });
    std::vector<DonutBehaviour*> donutsInRow;
    for (int i = 0; i < 3; ++i) donutsInRow.push_back(Donut(-6.0f - 2.0f * float(i)));

    MoveTo(*donutsInRow[0], 0.0f, 20.0f);
    Contact();
    Frames(30);  // the head's half-second turn
    // The head turns to -90 degrees, which reads back as 270.
    EXPECT_NEAR(head->GetTransform().GetLocalEulerAngles().y, 270.0f, 1e-2f);
    // The head is put back by hand, because a repeated turn to the same angle would not show if it
    // were still at 270.
    head->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    for (size_t i = 1; i < donutsInRow.size(); ++i) {
        MoveTo(*donutsInRow[i], 0.0f, 20.0f);
        Contact();
    }
    // Long enough for a whole turn, so a head still at 0 shows that none was started.
    Frames(30);
    EXPECT_NEAR(head->GetTransform().GetLocalEulerAngles().y, 0.0f, 1e-3f);
    for (DonutBehaviour* donut : donutsInRow) {
        EXPECT_TRUE(donut->HasPaper());
        // Exactly one, so a donut that got its paper twice would fail too.
        EXPECT_EQ(ChildrenNamed(donut->GetGameObject(), "Paper"), 1);
    }
}

TEST_F(MachineFoodKindsTest, ASwayingSprinklerReachesItemsOnlyWhileItLeansIn) {
    // The burgers are made open and the hot dog is opened by a call, so all three are open before
    // they meet the sprinkler.
    HamburgerBehaviour* early = Burger(-4.0f, true);
    HamburgerBehaviour* burger = Burger(-6.0f, true);
    HotDogBehaviour* hotDog = HotDog(-8.0f);
    hotDog->GetOpened();
    Frames(30);  // joining the stack made them pulse; their size is settled now

    const float made = engine::Time::GetTime();
    engine::GameObject* object = Volume(
        "Sprinkler", glm::vec3(1.5f, 0.0f, 20.0f),
        [&](engine::GameObject& o) {
            auto* sprinkler = o.AddComponent<game::SprinklerBehaviour>();
            // The two templates have different names so that the checks can tell which one an item
            // was given.
            sprinkler->m_Prefab = Named("Mustard");
            sprinkler->m_DoughVersionPrefab = Named("MustardDough");
            sprinkler->m_Type = game::SprinklerBehaviour::SprinklerType::Mustard;
            sprinkler->m_IsMobile = true;
        },
        glm::vec3(0.4f, 1.0f, 1.0f));
    // Items at x = 0.75 reach as far as 1.25; the sprinkler's volume starts at 1.3 when upright.
    MoveTo(*early, 0.75f, 20.0f);
    // This contact has to be over before the sway is halfway, at 0.3 s, when the volume's near
    // edge gets to 1.25 and would touch the burger.
    Contact();
    EXPECT_FALSE(early->HasMustard());
    // Moved out of the way, or the leaning sprinkler would reach this burger as well and spoil the
    // last check.
    MoveTo(*early, 0.75f, 0.0f);

    AdvanceTo(made + 0.6f + 1.0f / 60.0f);  // leaning in to 1.4
    // At 1.4 the volume, 0.4 wide, starts at 1.2 and overlaps items reaching 1.25. The sine sway
    // hardly moves near its turning point, so a frame more or less stays well within the
    // tolerance.
    EXPECT_NEAR(object->GetTransform().GetPosition().x, 1.4f, 1e-2f);
    MoveTo(*burger, 0.75f, 20.0f);
    MoveTo(*hotDog, 0.75f, 20.0f);
    Contact();
    ASSERT_NE(burger->Mustard(), nullptr);
    // The burger gets the plain template from the same sprinkler that gives the hot dog its dough
    // version.
    EXPECT_EQ(burger->Mustard()->GetName(), "Mustard");
    EXPECT_FALSE(burger->HasKetchup());
    ASSERT_NE(hotDog->Mustard(), nullptr);
    EXPECT_EQ(hotDog->Mustard()->GetName(), "MustardDough");  // still at tier Dough
    EXPECT_FALSE(early->HasMustard());
}

}  // namespace
