/*
 * Sets up a small world for testing the three food kinds and lets a test drive an item through it.
 * SetUp builds shared settings, materials and templates first; Loose and Collected then create
 * items that take those shared pointers through Setup. A test moves an item on with the Pass
 * helpers, which place a tagged volume, put the item in it and run the engine until the reaction
 * is over. Afterwards it reads the item's state, or uses the static readers for model name, opened
 * weight, children and material. Expected sums in the tests rest on the price tables, so a changed
 * table entry changes them too.
 */
#pragma once
// Hamburgers, hot dogs and donuts with tiny model templates registered in code, and the machines
// they react to, all met through real trigger contacts. Each model is a deformable mesh with the
// opened shape, named "<bake state>_<tier>" ("CookedHole_Type1" for a donut with its hole).
// Record prices: uncooked 2/5/8/12, cooked 3/6/9/13, burnt 1; the with-hole ones 2 more (burnt 3).
// Bonuses: 0/50/100/150, the with-hole ones 10 more.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/DonutBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/FoodFixture.h"
#include "game/runner/food/HamburgerBehaviour.h"
#include "game/runner/food/HamburgerSettings.h"
#include "game/runner/food/HotDogBehaviour.h"
#include "game/runner/food/HotDogSettings.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/DonutPaperMachineBehaviour.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/runner/track/StealerPolice.h"
#include "game/runner/track/UpgradeDoor.h"

namespace food_testing {

using game::DonutBehaviour;
using game::FoodKindBehaviour;
using game::HamburgerBehaviour;
using game::HotDogBehaviour;
using Tier = game::FoodBehaviour::FoodTier;
using Sauce = game::SprinklerBehaviour::SprinklerType;

// The Pass helpers are public because test tables hold lambdas that call them through a reference
// to the fixture class. From inside a TEST_F body, which is a class derived from it, protected
// members can't be reached through such a reference.
class FoodKindTest : public FoodTest {
protected:
    // Indexed by the tier's number, as are the price and bonus tables below. Fill casts 0 to 3 to
    // Tier, so the order here has to follow the enum.
    static constexpr std::array<const char*, 4> kTierNames{"Dough", "Type1", "Type2", "Type3"};
    // An upgrade pays the new tier's record price: an uncooked hamburger going from Dough to Type1
    // gains 5, and a burnt one going to Type2 gains 1.
    static constexpr std::array<int32_t, 4> kUncooked{2, 5, 8, 12};
    static constexpr std::array<int32_t, 4> kCooked{3, 6, 9, 13};
    static constexpr int32_t kBurnt = 1;
    static constexpr int32_t kHoleExtra = 2;
    static constexpr std::array<int32_t, 4> kBonus{0, 50, 100, 150};
    static constexpr int32_t kHoleBonusExtra = 10;
    // A nonzero offset and turn let a test tell a model that kept its template's pose from one
    // that was reset to the parent's.
    static constexpr glm::vec3 kModelOffset{0.0f, 0.1f, 0.0f};
    static constexpr float kModelYaw = 30.0f;

    // The base runs first, since the lines after it use the AudioManager instance without a null
    // check. The settings must be complete before an item is created, because Setup hands them
    // over at that moment.
    void SetUp() override {
        FoodTest::SetUp();
        game::AudioManager::Instance()->HotdogOpenerSound = game::SoundSource("HotdogOpener");
        game::AudioManager::Instance()->PaperSound = game::SoundSource("Paper");

        hamburgerSettings = std::make_shared<game::HamburgerSettings>();
        Fill(hamburgerSettings->UncookedHamburgers, hamburgerSettings->CookedHamburgers,
             hamburgerSettings->BurntHamburgers, "", 0);
        hotDogSettings = std::make_shared<game::HotDogSettings>();
        Fill(hotDogSettings->UncookedHotdogs, hotDogSettings->CookedHotdogs, hotDogSettings->BurntHotdogs, "",
             0);
        donutSettings = std::make_shared<game::DonutSettings>();
        Fill(donutSettings->UncookedDonuts, donutSettings->CookedDonuts, donutSettings->BurntDonuts, "", 0);
        // The with-hole records go into their own three lists of the same settings object, so a
        // donut can switch list and keep its tier.
        Fill(donutSettings->UncookedDonutsWithHole, donutSettings->CookedDonutsWithHole,
             donutSettings->BurntDonutsWithHole, "Hole", kHoleExtra);

        // One instance is shared by all items, so a test can prove burning by comparing material
        // pointers. The sauces below get a material of their own, which never equals this one.
        burntSauce = engine::Material::Create("BurntSauce");
        // PassSprinkler finds these by key, as the sauce's name and that name plus "Dough". The
        // keys must match exactly, since the map's operator[] would quietly insert a null template
        // for an unknown one.
        for (const char* name : {"Ketchup", "KetchupDough", "Mustard", "MustardDough"})
            sauces[name] = std::make_shared<engine::Template>(name, [](engine::GameObject& root) {
                root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                    engine::Material::Create("Sauce"));
            });
        for (int i = 0; i < 3; ++i) {
            flags.push_back(
                std::make_shared<engine::Template>("Flag" + std::to_string(i), [](engine::GameObject&) {}));
            fruits.push_back(
                std::make_shared<engine::Template>("Fruit" + std::to_string(i), [](engine::GameObject&) {}));
        }
        paper = std::make_shared<engine::Template>("Paper", [](engine::GameObject& root) {
            root.AddComponent<engine::SkinnedMesh>()->SetBlendShapeNames({"Wrap"});
        });
    }

    // Appends four records to each list in tier order, so it must run once per set of lists; a
    // second run would leave eight. For Type1 with an extra of 2, the uncooked record costs 5 + 2
    // = 7, the cooked one 6 + 2 = 8 and the burnt one 1 + 2 = 3, each with a bonus of 50 + 10 =
    // 60.
    static void Fill(std::vector<game::PizzaSettings::Pizza>& uncooked,
                     std::vector<game::PizzaSettings::Pizza>& cooked,
                     std::vector<game::PizzaSettings::Pizza>& burnt, const std::string& hole, int32_t extra) {
        // The bonus part is a fixed 10 for any nonzero extra; it doesn't grow with the extra
        // price.
        const int32_t bonusExtra = extra ? kHoleBonusExtra : 0;
        for (int t = 0; t < 4; ++t) {
            const size_t i = size_t(t);
            uncooked.push_back(
                {Tier(t), Model("Uncooked" + hole, t), kUncooked[i] + extra, kBonus[i] + bonusExtra});
            cooked.push_back(
                {Tier(t), Model("Cooked" + hole, t), kCooked[i] + extra, kBonus[i] + bonusExtra});
            burnt.push_back({Tier(t), Model("Burnt" + hole, t), kBurnt + extra, kBonus[i] + bonusExtra});
        }
    }

    // Every call makes a separate template. The tier indexes kTierNames unchecked and has to stay
    // within 0 to 3.
    static engine::TemplatePtr Model(const std::string& state, int tier) {
        return std::make_shared<engine::Template>(
            state + "_" + kTierNames[size_t(tier)], [](engine::GameObject& root) {
                root.GetTransform().SetLocalPosition(kModelOffset);
                root.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, kModelYaw, 0.0f));
                root.AddComponent<engine::SkinnedMesh>()->SetBlendShapeNames({"Opened"});
            });
    }

    // The kind's template values: these settings (and the burnt sauce), `tier`, base price 0.
    template <class T>
    std::function<void(T&)> Setup(Tier tier, std::function<void(T&)> more) {
        // The fixture is captured by pointer, so the settings are read when the item is built, not
        // when Setup is called. The function must not outlive the test.
        return [this, tier, more](T& item) {
            if constexpr (std::is_same_v<T, HamburgerBehaviour>) {
                item.m_HamburgerSettings = hamburgerSettings;
                item.m_BurntSauceMaterial = burntSauce;
            } else if constexpr (std::is_same_v<T, HotDogBehaviour>) {
                item.m_HotDogSettings = hotDogSettings;
                item.m_BurntSauceMaterial = burntSauce;
            } else {
                // Any type other than the two above lands here, so a new kind needs its own branch
                // before this one.
                item.m_DonutSettings = donutSettings;
            }
            item.m_FoodTier = tier;
            // Runs last so that a test can override any default set above, for example by clearing
            // the burnt sauce material.
            if (more) more(item);
        };
    }
    // type_identity_t keeps `more` out of template deduction. T is named by the caller, and a
    // plain lambda can then convert to the std::function; without it the call would not compile.
    template <class T>
    T* Loose(glm::vec3 at, Tier tier = Tier::Dough, std::function<void(std::type_identity_t<T>&)> more = {}) {
        return MakeItem<T>(at, Setup<T>(tier, std::move(more)));
    }
    // In the stack, at `at`.
    template <class T>
    T* Collected(glm::vec3 at = glm::vec3(0.0f, 0.0f, 5.0f), Tier tier = Tier::Dough,
                 std::function<void(std::type_identity_t<T>&)> more = {}) {
        T* item = MakeCollected<T>(at, Setup<T>(tier, std::move(more)));
        // The item has lived through one frame in the stack before the test sees it; Loose adds no
        // such frame.
        Frames(1);
        return item;
    }

public:
    // Moves the item into a fresh volume of `tag` at the next free spot of the track, lets the
    // contact happen and waits out the door guard.
    void Pass(game::FoodBehaviour& item, const std::string& tag,
              std::function<void(engine::GameObject&)> setup = {}) {
        // Volumes are not removed after a pass, so each one goes 4 further along: z = 10, 14, 18
        // and so on. Reusing a spot would let an old volume touch the item again.
        m_NextZ += 4.0f;
        const glm::vec3 at(0.0f, 0.0f, m_NextZ);
        // The volume and its machine are in place before the item arrives, so the contact finds a
        // finished machine.
        Volume(tag, at, std::move(setup));
        item.GetTransform().SetPosition(at);
        Contact();
        // Also lets tweens finish, so a bun reads as fully open after PassOpener. A test that has
        // to look at the contact's own frame must place the volume itself instead of calling Pass.
        engine.RunSeconds(0.6f);
    }
    void PassOpener(game::FoodBehaviour& item) { Pass(item, "DoughOpener"); }
    // With `specific` left false the door moves a hamburger one tier up, as from Dough to Type1;
    // `tier` is handed to the door either way.
    void PassUpgradeDoor(game::FoodBehaviour& item, bool specific = false, Tier tier = Tier::Dough) {
        Pass(item, "Door", [specific, tier](engine::GameObject& o) {
            auto* door = o.AddComponent<game::UpgradeDoor>();
            door->m_SpecificUpdate = specific;
            door->m_UpgradeTier = tier;
        });
    }
    void PassBaker(game::FoodBehaviour& item) {
        Pass(item, "Door", [](engine::GameObject& o) { o.AddComponent<game::BakerDoor>(); });
    }
    void PassSprinkler(game::FoodBehaviour& item, Sauce type) {
        Pass(item, "Sprinkler", [this, type](engine::GameObject& o) {
            auto* sprinkler = o.AddComponent<game::SprinklerBehaviour>();
            sprinkler->m_Type = type;
            // Anything but Ketchup counts as Mustard. Both versions are handed to the sprinkler,
            // and the item that passes decides which one it takes.
            const std::string name = type == Sauce::Ketchup ? "Ketchup" : "Mustard";
            sprinkler->m_Prefab = sauces[name];
            sprinkler->m_DoughVersionPrefab = sauces[name + "Dough"];
        });
    }
    void PassFlagMachine(game::FoodBehaviour& item) {
        Pass(item, "FlagMachine", [this](engine::GameObject& o) {
            auto* machine = o.AddComponent<game::FlagMachineBehaviour>();
            // Three shown objects to match the three prefabs, so an index valid for one list is
            // valid for the other. They are children of the machine's object.
            for (int i = 0; i < 3; ++i)
                machine->m_Flags.emplace_back(engine::GameObject::Create("Shown" + std::to_string(i), &o));
            machine->m_FlagPrefabs = flags;
        });
    }
    void PassFruitMachine(game::FoodBehaviour& item) {
        Pass(item, "FruitMachine", [this](engine::GameObject& o) {
            auto* machine = o.AddComponent<game::FruitMachineBehaviour>();
            for (int i = 0; i < 3; ++i)
                machine->m_Fruits.emplace_back(engine::GameObject::Create("Shown" + std::to_string(i), &o));
            machine->m_FruitPrefabs = fruits;
        });
    }
    void PassPaperMachine(game::FoodBehaviour& item) {
        Pass(item, "PaperMachine", [this](engine::GameObject& o) {
            auto* machine = o.AddComponent<game::DonutPaperMachineBehaviour>();
            machine->m_Header = engine::GameObject::Create("Head", &o);
            machine->m_DonutPaper = paper;
        });
    }

protected:
    // A police at `at` in the level: its grab volume (tag "Hand") is a child of the police object.
    game::StealerPolice* Police(glm::vec3 at) {
        // Filled in by the builder through a reference capture while Instantiate runs. The
        // template is a temporary, so nothing may use that builder after the call.
        game::StealerPolice* police = nullptr;
        engine::Instantiate(
            engine::Template("Police",
                             [&](engine::GameObject& root) {
                                 root.GetTransform().SetLocalPosition(at);
                                 police = root.AddComponent<game::StealerPolice>();
                                 police->m_Animator = root.AddComponent<engine::Animator>();
                                 // The grip is raised by 2 and turned by 45 degrees, so an item
                                 // attached to it can be told from one attached to the police's
                                 // root.
                                 engine::GameObject* grip = engine::GameObject::Create("Grip", &root);
                                 grip->GetTransform().SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
                                 grip->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
                                 police->m_Target = grip;
                                 engine::GameObject* hand = engine::GameObject::Create("Hand", &root);
                                 hand->SetTag("Hand");
                                 // The volume sits on the tagged child, not on the root, so code
                                 // that handles the contact has to go up to the parent to find the
                                 // police.
                                 engine::TriggerVolume::AddBox(*hand, glm::vec3(0.0f), glm::vec3(1.0f));
                             }),
            &LevelObject());
        return police;
    }

    static std::string ModelName(const FoodKindBehaviour& item) {
        engine::GameObject* model = item.Model();
        return model ? model->GetName() : "";
    }
    // Weight of the opened shape of the current model; -1 without one.
    static float Opened(const FoodKindBehaviour& item) {
        // Index 0 is the "Opened" shape, the one shape that Model gives each mesh.
        engine::GameObject* model = item.Model();
        const auto* mesh = model ? model->GetComponent<engine::SkinnedMesh>() : nullptr;
        return mesh ? mesh->GetBlendShapeWeight(0) : -1.0f;
    }
    // Searches direct children and returns the first match. Objects whose destruction was
    // requested can still be listed until the engine removes them, so they are skipped; otherwise
    // a replaced child could be returned in place of the new one.
    static engine::GameObject* Child(const engine::GameObject& parent, const std::string& name) {
        for (size_t i = 0; i < parent.GetChildCount(); ++i)
            if (parent.GetChild(i)->GetName() == name && !parent.GetChild(i)->IsDestroyRequested())
                return parent.GetChild(i);
        return nullptr;
    }
    // Accepts null and gives null for an object without a renderer, so a lookup result can be
    // passed straight in. Reads the first material slot.
    static std::shared_ptr<engine::Material> MaterialOf(const engine::GameObject* object) {
        const auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
        return renderer ? renderer->GetSharedMaterial(0) : nullptr;
    }

    std::shared_ptr<game::HamburgerSettings> hamburgerSettings;
    std::shared_ptr<game::HotDogSettings> hotDogSettings;
    std::shared_ptr<game::DonutSettings> donutSettings;
    std::shared_ptr<engine::Material> burntSauce;
    // A test may replace an entry, but has to do so before PassSprinkler, which copies the pointer
    // into the machine.
    std::map<std::string, engine::TemplatePtr> sauces;
    std::vector<engine::TemplatePtr> flags;
    std::vector<engine::TemplatePtr> fruits;
    engine::TemplatePtr paper;

private:
    // Starts beyond z = 5, where Collected puts items by default, so a new item doesn't begin
    // inside a volume. It isn't reset between the items of one test.
    float m_NextZ = 6.0f;
};

}  // namespace food_testing
