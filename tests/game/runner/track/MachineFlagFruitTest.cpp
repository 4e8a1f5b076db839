/*
 * Runs one set of checks against both the flag machine and the fruit machine, which step through
 * an order of model indices and hand out the template that goes with the model on show. A traits
 * struct maps their differently named members onto common names, and the typed fixture builds
 * machines through it. The tests then step the game clock, compare the models left active with the
 * expected ones, and move items into the machine's volume to record which template a contact gets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/runner/track/FlagMachineBehaviour.h"
#include "game/runner/track/FruitMachineBehaviour.h"
#include "game/services/AudioManager.h"
#include "support/EngineFixture.h"

namespace {

using game::FlagMachineBehaviour;
using game::FruitMachineBehaviour;

// What differs between the two machines that cycle their shown model.
template <class M>
struct Showcase;

template <>
struct Showcase<FlagMachineBehaviour> {
    static constexpr const char* Tag = "FlagMachine";
    // An unnamed model whose index is at or past the order's length is hidden by the flag machine
    // but left as authored by the fruit machine. The last two tests pick their expected lists by
    // this value.
    static constexpr bool HidesModelsPastTheOrder = true;
    // Returns a reference, so the fixture fills the machine's own list and not a copy.
    static auto& Models(FlagMachineBehaviour& m) { return m.m_Flags; }
    static auto& Prefabs(FlagMachineBehaviour& m) { return m.m_FlagPrefabs; }
    static engine::TemplatePtr Give(FlagMachineBehaviour& m) { return m.GetFlagPrefab(); }
};

template <>
struct Showcase<FruitMachineBehaviour> {
    static constexpr const char* Tag = "FruitMachine";
    static constexpr bool HidesModelsPastTheOrder = false;
    static auto& Models(FruitMachineBehaviour& m) { return m.m_Fruits; }
    static auto& Prefabs(FruitMachineBehaviour& m) { return m.m_FruitPrefabs; }
    static engine::TemplatePtr Give(FruitMachineBehaviour& m) { return m.GetFruitPrefab(); }
};

// Stands in for a collected item: asks the machine it touches for its template, as the kinds do.
template <class M>
class TakingItem : public engine::Component {
public:
    std::vector<std::string> taken;  // template names, "" for none
    std::vector<float> at;           // game time of each contact

protected:
    void OnTriggerEnter(engine::TriggerVolume& other) override {
        if (!other.GetGameObject().CompareTag(Showcase<M>::Tag)) return;
        M* machine = other.GetGameObject().template GetComponent<M>();
        if (!machine) return;
        engine::TemplatePtr prefab = Showcase<M>::Give(*machine);
        // A missing template is stored as "", so both lists grow together and index i means the
        // same contact in each.
        taken.push_back(prefab ? prefab->GetName() : "");
        at.push_back(engine::Time::GetTime());
    }
};

template <class M>
class MachineFlagFruitTest : public testing_support::EngineTest {
protected:
    using Traits = Showcase<M>;

    void SetUp() override {
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        audio->PizzaSaverSound = game::SoundSource("PizzaSaver");
    }

    // A machine at z = 10 with `models` models (model i authored active when `authoredActive`[i])
    // and one template per model, named "Prefab<i>"; `order` empty keeps the default order.
    M* Machine(int models, std::vector<int32_t> order = {}, std::vector<bool> authoredActive = {}) {
        M* made = nullptr;
        // The values are set inside the template's builder so that the machine already has them
        // when it starts: StampsLikeThePress expects the height m_MaxY before a single frame has
        // run.
        engine::Instantiate(engine::Template("Machine", [&](engine::GameObject& root) {
            root.SetTag(Traits::Tag);
            root.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 10.0f));
            engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), glm::vec3(2.0f, 3.0f, 1.0f));
            made = root.AddComponent<M>();
            made->m_MinY = 0.0f;
            made->m_MaxY = 0.5f;
            for (int i = 0; i < models; ++i) {
                engine::GameObject* model = engine::GameObject::Create("Model" + std::to_string(i), &root);
                if (size_t(i) < authoredActive.size()) model->SetActive(authoredActive[size_t(i)]);
                Traits::Models(*made).emplace_back(model);
                // These templates build nothing, because the tests look only at their names.
                Traits::Prefabs(*made).push_back(std::make_shared<engine::Template>(
                    "Prefab" + std::to_string(i), [](engine::GameObject&) {}));
            }
            if (!order.empty()) made->m_Indexes = order;
        }));
        return made;
    }

    // Indices of the models on show.
    static std::vector<int> Shown(M& machine) {
        std::vector<int> shown;
        const auto& models = Traits::Models(machine);
        // The scan goes by rising index, so an expected list must be sorted the same way.
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i] && models[i]->IsActiveSelf()) shown.push_back(int(i));
        return shown;
    }

    // An item far behind the machine, moved into its volume later.
    TakingItem<M>* Item() {
        engine::GameObject* object = engine::GameObject::Create("Item");
        object->SetTag("Pizza");
        // The machine stands 30 units away at z = 10, so there is no contact until a test moves
        // the item.
        object->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
        engine::TriggerVolume::AddBox(*object, glm::vec3(0.0f), glm::vec3(1.0f));
        return object->AddComponent<TakingItem<M>>();
    }

    // Steps frames until the game time reaches `seconds`.
    void AdvanceTo(float seconds) {
        while (engine::Time::GetTime() < seconds) this->Frames(1);
    }

    static int Plays(const std::string& clip) {
        int n = 0;
        // The cast is to a reference, so an audio service of another type throws std::bad_cast and
        // is not mistaken for silence.
        for (const auto& play : dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio()).Plays())
            n += play.Clip == clip;
        return n;
    }
};

using Machines = ::testing::Types<FlagMachineBehaviour, FruitMachineBehaviour>;
TYPED_TEST_SUITE(MachineFlagFruitTest, Machines);

TYPED_TEST(MachineFlagFruitTest, ShowsItsModelsInOrderChangingEveryFifthOfASecond) {
    struct Case {
        const char* name;
        std::vector<int32_t> order;
        std::vector<int> shownAtMidSteps;  // 0.1, 0.3, 0.5, 0.7, 0.9 s after creation
    };
    const Case cases[] = {
        {"default order", {}, {0, 1, 2, 0, 1}},
        {"authored order", {2, 0}, {2, 0, 2, 0, 2}},
        {"a model twice", {1, 1, 0}, {1, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one running clock, so their times count from here and not from zero.
        const float created = engine::Time::GetTime();
        TypeParam* machine = this->Machine(3, c.order);
        EXPECT_EQ(machine->index, 0);
        for (size_t step = 0; step < c.shownAtMidSteps.size(); ++step) {
            // Samples fall in the middle of each 0.2 s step, 0.1 s from the nearest change, so
            // frame rounding can't pick the wrong model. For {1, 1, 0}, 0.5 s lies in the third
            // step and shows model 0, and 0.7 s wraps round to model 1.
            this->AdvanceTo(created + 0.1f + 0.2f * float(step));
            EXPECT_EQ(this->Shown(*machine), std::vector<int>{c.shownAtMidSteps[step]}) << "step " << step;
        }
        engine::Destroy(machine->GetGameObject());
        this->Frames(1);
    }
}

TYPED_TEST(MachineFlagFruitTest, StampsLikeThePress) {
    TypeParam* machine = this->Machine(3);
    engine::Transform& transform = machine->GetTransform();
    EXPECT_FLOAT_EQ(transform.GetLocalPosition().y, 0.5f);
    // Six frames are 0.1 s, the time of the stroke from 0.5 down to 0.
    this->Frames(6);
    EXPECT_NEAR(transform.GetLocalPosition().y, 0.0f, 1e-3f);
    // Ten seconds later the tween must still be running, which shows that the stroke repeats, and
    // z must be untouched by it.
    this->Frames(600);
    EXPECT_TRUE(engine::Tweens::IsTweening(transform));
    EXPECT_EQ(transform.GetLocalPosition().z, 10.0f);
}

TYPED_TEST(MachineFlagFruitTest, AnItemTakesTheTemplateOnShowWhenItTouches) {
    TypeParam* machine = this->Machine(3);
    TakingItem<TypeParam>* early = this->Item();
    TakingItem<TypeParam>* late = this->Item();
    // 0.43 s lies in the third step (0.4 to 0.6), which shows model 2; 0.63 s lies in the fourth,
    // where the order has wrapped back to model 0.
    this->AdvanceTo(0.43f);
    early->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    this->AdvanceTo(0.63f);
    late->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    // Three frames from about 0.63 s end near 0.68 s, still inside the same step and below the 0.7
    // s limit checked further down.
    this->Frames(3);

    // The early item has stayed in the volume through a change of model, yet it must have asked
    // only once.
    ASSERT_EQ(early->taken.size(), 1u);
    ASSERT_EQ(late->taken.size(), 1u);
    EXPECT_GT(early->at[0], 0.4f);
    EXPECT_LT(early->at[0], 0.5f);
    EXPECT_EQ(early->taken[0], "Prefab2");
    EXPECT_GT(late->at[0], 0.6f);
    EXPECT_LT(late->at[0], 0.7f);
    EXPECT_EQ(late->taken[0], "Prefab0");
    EXPECT_EQ(this->Plays("PizzaSaver"), 2);
    EXPECT_EQ(machine->index, 0);
}

TYPED_TEST(MachineFlagFruitTest, ModelsPastTheOrderAreHiddenOnlyByTheFlagMachine) {
    // Five models, the last authored hidden; the default order names the first three.
    TypeParam* machine = this->Machine(5, {}, {true, true, true, true, false});
    // Model 3 is authored active and model 4 hidden, so a machine that leaves both alone shows
    // just model 3.
    const std::vector<int> untouched =
        TestFixture::Traits::HidesModelsPastTheOrder ? std::vector<int>{} : std::vector<int>{3};
    // Twelve frames make one 0.2 s step. The first check comes before any frame, so the opening
    // model must be on show from creation.
    for (int shown : {0, 1, 2, 0}) {
        std::vector<int> expected{shown};
        expected.insert(expected.end(), untouched.begin(), untouched.end());
        EXPECT_EQ(this->Shown(*machine), expected) << engine::Time::GetTime();
        this->Frames(12);
    }
}

TYPED_TEST(MachineFlagFruitTest, AnOrderEntryWithoutAModelIsReportedAndSkipped) {
    // Entry 1 names model 7 of a machine with models 0 to 2. Model 1 is not named either, but its
    // index is below the order's length of two, so both machines are expected to hide it.
    TypeParam* machine = this->Machine(3, {0, 7});
    EXPECT_TRUE(engine::Debug::Contains("order entry 1 names no"));
    // Model 2 lies past the two-entry order: the fruit machine leaves it as authored.
    const std::vector<int> past =
        TestFixture::Traits::HidesModelsPastTheOrder ? std::vector<int>{} : std::vector<int>{2};
    // The second step (0.2 to 0.4 s) belongs to the bad entry: it keeps its time slot but shows
    // nothing and gives a null template.
    this->AdvanceTo(0.3f);
    EXPECT_EQ(this->Shown(*machine), past);
    // Cleared so that the next check can only match a line logged by the call itself.
    engine::Debug::ClearLines();
    EXPECT_EQ(TestFixture::Traits::Give(*machine), nullptr);
    EXPECT_TRUE(engine::Debug::Contains("has no template for"));
    // The third step wraps round to entry 0, so the bad entry doesn't stop the cycle.
    this->AdvanceTo(0.5f);
    std::vector<int> shown{0};
    shown.insert(shown.end(), past.begin(), past.end());
    EXPECT_EQ(this->Shown(*machine), shown);
    EXPECT_EQ(TestFixture::Traits::Give(*machine)->GetName(), "Prefab0");
}

}  // namespace
