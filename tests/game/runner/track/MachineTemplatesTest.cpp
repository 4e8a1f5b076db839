/*
 * Checks the registered machine templates in three ways: as built objects, at work on pizzas, and
 * as entries of a level file. The fixture registers the templates on top of the pizza setup, then
 * either places one by name under the level object or wraps a JSON array into a level and loads
 * it. Accepted values are read back from the finished components, while a bad value must make the
 * whole level fail with its reason in the log.
 */
#include "content/templates/MachineTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelLoader.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/SkinnedMesh.h"
#include "game/runner/food/PizzaFixture.h"
#include "game/runner/food/TomatoAdjuster.h"
#include "game/runner/track/DonutPaperMachineBehaviour.h"
#include "game/runner/track/DoughOpenerBehaviour.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/runner/track/TomatoSprinkler.h"

namespace {

using content::MachineTemplates;
using game::PizzaBehaviour;

class MachineTemplatesTest : public food_testing::PizzaTest {
protected:
    void SetUp() override {
        // The pizza fixture goes first, since Place puts machines under the level object it
        // provides.
        PizzaTest::SetUp();
        content::RegisterMachineTemplates();
    }

    engine::GameObject* Place(std::string_view name, glm::vec3 at) {
        engine::TemplatePtr source = content::ObjectTemplates::Find(name);
        // An unregistered name gives null, which the caller has to check before using the machine.
        if (!source) return nullptr;
        engine::GameObject* made = engine::Instantiate(*source, &LevelObject());
        made->GetTransform().SetLocalPosition(at);
        return made;
    }
    static engine::GameObject* Part(engine::GameObject& root, const char* path) {
        // An empty path means the root itself; any other path is looked up below it and gives null
        // when nothing is there.
        if (!*path) return &root;
        engine::Transform* found = root.GetTransform().Find(path);
        return found ? &found->GetGameObject() : nullptr;
    }

    // The level built from `objects` (a JSON array), or null when the file is refused.
    engine::GameObject* LoadLevel(const std::string& objects) {
        // The caller supplies only the array with its brackets; the level's type and the closing
        // brace are added here.
        const engine::TemplatePtr level = content::LevelLoader::Load(
            "FoodLevels/Level009", R"({"type": "Pizza", "objects": )" + objects + "}");
        return level ? engine::Instantiate(*level) : nullptr;
    }
};

TEST_F(MachineTemplatesTest, EachMachineCarriesItsTaggedVolumeBesideItsComponent) {
    struct Case {
        std::string_view name;
        const char* tag;
        const char* holder;  // the object with the volume: "" the root
        std::function<bool(engine::GameObject&)> hasComponent;
    };
    const Case cases[] = {
        {MachineTemplates::DoughOpener, "DoughOpener", "",
         [](engine::GameObject& o) { return Part(o, "Head")->GetComponent<game::DoughOpenerBehaviour>(); }},
        {MachineTemplates::KetchupSprinkler, "Sprinkler", "",
         [](engine::GameObject& o) {
             auto* s = o.GetComponent<game::SprinklerBehaviour>();
             // Ketchup must come with two different templates, one of them for items still at the
             // dough stage, so the same template in both places is refused.
             return s && s->Type() == game::SprinklerBehaviour::SprinklerType::Ketchup && s->Prefab() &&
                    s->DoughVersionPrefab() && s->Prefab() != s->DoughVersionPrefab();
         }},
        {MachineTemplates::MustardSprinkler, "Sprinkler", "",
         [](engine::GameObject& o) {
             auto* s = o.GetComponent<game::SprinklerBehaviour>();
             return s && s->Type() == game::SprinklerBehaviour::SprinklerType::Mustard && s->Prefab();
         }},
        {MachineTemplates::TomatoSprinkler, "Tomato", "",
         [](engine::GameObject& o) {
             auto* s = o.GetComponent<game::TomatoSprinkler>();
             return s && s->TomatoPrefab();
         }},
        {MachineTemplates::FlagMachine, "FlagMachine", "Head",
         [](engine::GameObject& o) {
             auto* m = Part(o, "Head")->GetComponent<game::FlagMachineBehaviour>();
             // One template for each of the three models, since both lists are indexed by the same
             // order entries.
             return m && m->m_Flags.size() == 3 && m->m_FlagPrefabs.size() == 3;
         }},
        {MachineTemplates::FruitMachine, "FruitMachine", "Head",
         [](engine::GameObject& o) {
             auto* m = Part(o, "Head")->GetComponent<game::FruitMachineBehaviour>();
             return m && m->m_Fruits.size() == 3 && m->m_FruitPrefabs.size() == 3;
         }},
        {MachineTemplates::PaperMachine, "PaperMachine", "",
         [](engine::GameObject& o) {
             auto* m = o.GetComponent<game::DonutPaperMachineBehaviour>();
             return m && m->m_Header && m->m_DonutPaper;
         }},
    };
    Frames(1);  // the level's own first frame, before the machines
    // Drops what the level itself logged, so that the error check at the end concerns the machines
    // alone.
    engine::Debug::ClearLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        engine::GameObject* machine = Place(c.name, glm::vec3(0.0f, 0.0f, 30.0f));
        // An assertion, because the checks that follow dereference the machine.
        ASSERT_NE(machine, nullptr);
        engine::GameObject* holder = Part(*machine, c.holder);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetTag(), c.tag);
        EXPECT_NE(holder->GetComponent<engine::TriggerVolume>(), nullptr);
        EXPECT_TRUE(c.hasComponent(*machine));
    }
    // Lets the machines run their first frames, so that errors they log while starting up are
    // caught too.
    Frames(2);
    for (const engine::LogLine& line : engine::Debug::Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(MachineTemplatesTest, ThePressAndTheTomatoSprinklerServeAPizzaAtEveryStrokeHeight) {
    Play();
    Place(MachineTemplates::DoughOpener, glm::vec3(0.0f, 0.0f, 20.0f));
    Place(MachineTemplates::TomatoSprinkler, glm::vec3(0.0f, 0.0f, 40.0f));
    // Pizzas reach the press at different moments of its stroke.
    std::vector<PizzaBehaviour*> pizzas;
    // The pizzas wait at x = -10, -11, -12 and -13, clear of both machines at x = 0.
    for (int i = 0; i < 4; ++i) pizzas.push_back(CollectedPizza(glm::vec3(-10.0f - i, 0.0f, 0.0f)));
    for (PizzaBehaviour* pizza : pizzas) {
        pizza->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
        // These frames and those of the later contact keep the press moving, so the next pizza
        // meets it at another height.
        Frames(2);
        EXPECT_TRUE(pizza->m_DoughOpened);
        pizza->GetCrust(true, true);
        // The pizza goes to the tomato only after the press has opened it and it has its crust,
        // the order in which the items are served here.
        pizza->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
        Contact();
        EXPECT_TRUE(pizza->HasTomato());
        // The layer can burn: it carries its adjuster and burnt material.
        game::TomatoAdjuster* tomato = pizza->GetGameObject().GetComponentInChildren<game::TomatoAdjuster>();
        // The search starts at this pizza, so layers on the pizzas already served don't count.
        ASSERT_NE(tomato, nullptr);
        tomato->Burn();
        // Burning must swap the material in slot 0 of the layer's mesh.
        EXPECT_EQ(tomato->m_SkinnedMeshRenderer->GetSharedMaterial(0)->GetName(), "BurntTomatoSauce");
    }
}

TEST_F(MachineTemplatesTest, LevelFilesSetTheMachinesValues) {
    engine::GameObject* level = LoadLevel(R"([
        {"template": "DoughOpener", "values": {"minY": 0.2, "maxY": 0.9, "size": [3, 2, 1]}},
        {"template": "MustardSprinkler", "position": [1.5, 0, 10], "values": {"mobile": true}},
        {"template": "TomatoSprinkler", "values": {"mobile": true, "center": [0, 1, 0]}},
        {"template": "FlagMachine", "values": {"order": [2, 1], "minY": 0.5, "maxY": 0.5}},
        {"template": "FruitMachine", "values": {"order": [1]}},
        {"template": "PaperMachine", "values": {"angle": 90}}
    ])");
    // A refused level comes back as null, and everything below reads its children.
    ASSERT_NE(level, nullptr);
    // Children are expected in the order of the JSON array, so child(3) is the flag machine.
    auto child = [&](size_t i) { return level->GetChild(i); };
    auto* press = Part(*child(0), "Head")->GetComponent<game::DoughOpenerBehaviour>();
    EXPECT_EQ(press->m_MinY, 0.2f);
    // The flag entry above uses 0.5 for both heights: equal values are accepted, and only a minY
    // above maxY is refused.
    EXPECT_EQ(press->m_MaxY, 0.9f);
    EXPECT_FLOAT_EQ(press->GetTransform().GetLocalPosition().y, 0.9f);  // awake with the set values
    // The size goes to the volume on the root, although the heights go to the component on the
    // head.
    EXPECT_EQ(child(0)->GetComponent<engine::TriggerVolume>()->GetSize(), glm::vec3(3, 2, 1));
    EXPECT_TRUE(child(1)->GetComponent<game::SprinklerBehaviour>()->m_IsMobile);
    EXPECT_TRUE(child(2)->GetComponent<game::TomatoSprinkler>()->m_IsMobile);
    EXPECT_EQ(child(2)->GetComponent<engine::TriggerVolume>()->GetCenter(), glm::vec3(0, 1, 0));
    auto* flags = Part(*child(3), "Head")->GetComponent<game::FlagMachineBehaviour>();
    EXPECT_EQ(flags->m_Indexes, (std::vector<int32_t>{2, 1}));
    // No frame has run yet, so the order [2, 1] is at its first entry and the template at index 2
    // is given.
    EXPECT_EQ(flags->GetFlagPrefab()->GetName(), "FlagBlue");
    auto* fruits = Part(*child(4), "Head")->GetComponent<game::FruitMachineBehaviour>();
    // With the order [1], the only choice is the template at index 1.
    EXPECT_EQ(fruits->GetFruitPrefab()->GetName(), "Orange");
    EXPECT_EQ(child(5)->GetComponent<game::DonutPaperMachineBehaviour>()->m_Angle, 90.0f);

    // 36 frames make the 0.6 s of the lean, and one more covers its start. The sprinkler goes from
    // 1.5 towards the centre by 0.1, which gives 1.4.
    Frames(37);  // the mobile mustard sprinkler is at the far end of its sway
    EXPECT_NEAR(child(1)->GetTransform().GetPosition().x, 1.4f, 1e-3f);
}

TEST_F(MachineTemplatesTest, BadMachineValuesAreRefusedWithTheReason) {
    struct Case {
        const char* entry;
        // A fragment of the expected log line, which is searched for and not compared as a whole.
        const char* reason;
    };
    // The orders fail in three ways: index 3 is past the three models 0 to 2, an empty order
    // leaves nothing to show, and 1.5 is not a whole index. The size fails on a single zero among
    // its three numbers.
    const Case cases[] = {
        {R"({"template": "FlagMachine", "values": {"order": [0, 3]}})", "value \"order\" must be"},
        {R"({"template": "FruitMachine", "values": {"order": []}})", "value \"order\" must be"},
        {R"({"template": "FruitMachine", "values": {"order": [1.5]}})", "value \"order\" must be"},
        {R"({"template": "DoughOpener", "values": {"minY": 2, "maxY": 1}})", "\"minY\" must not be above"},
        {R"({"template": "KetchupSprinkler", "values": {"mobile": "yes"}})",
         "\"mobile\" must be true or false"},
        {R"({"template": "PaperMachine", "values": {"angle": "left"}})", "\"angle\" must be a number"},
        {R"({"template": "TomatoSprinkler", "values": {"size": [1, 0, 1]}})",
         "\"size\" must be three positive"},
        {R"({"template": "PaperMachine", "values": {"speed": 2}})", "unknown value \"speed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Three cases share the same reason, so without clearing, a line left by one could satisfy
        // the next.
        engine::Debug::ClearLines();
        // One bad entry is enough to refuse the whole level; it is not loaded with that machine
        // left out.
        EXPECT_EQ(LoadLevel(std::string("[") + c.entry + "]"), nullptr);
        EXPECT_TRUE(engine::Debug::Contains(c.reason));
    }
}

}  // namespace
