/*
 * Checks the obstacle and thief templates by instantiating them, either directly by name or
 * through a small level text, and looking at the object tree that results. Place builds a template
 * on its own, LoadFirst passes JSON entries through LevelLoader, and Part and Volumes find the
 * pieces to inspect. The tests cover where the moving components and tagged volumes sit, which
 * field each level value reaches, and which values make the loader refuse the level. The last two
 * run the thieves in a runner scene, from the grab or catch to its animation. SetUp registers the
 * templates, which the lookup by name relies on.
 */
#include "content/templates/ObstacleTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelLoader.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/runner/PlayerBehaviourTestSupport.h"
#include "game/runner/track/AxeObstacle.h"
#include "game/runner/track/HammerObstacle.h"
#include "game/runner/track/ObstacleMover.h"
#include "game/runner/track/ObstacleRotator.h"
#include "game/runner/track/PoliceAnimatorBehaviour.h"
#include "game/runner/track/Rotator.h"
#include "game/runner/track/SawObstacle.h"
#include "game/runner/track/SpikyObstacle.h"
#include "game/runner/track/StealerHand.h"
#include "game/runner/track/StealerPolice.h"

namespace {

using content::ObstacleTemplates;

class ObstacleTemplatesTest : public runner_testing::RunnerTest {
protected:
    void SetUp() override { content::RegisterObstacleTemplates(); }

    static engine::GameObject* Place(std::string_view name, engine::GameObject* parent = nullptr) {
        engine::TemplatePtr source = content::ObjectTemplates::Find(name);
        return source ? engine::Instantiate(*source, parent) : nullptr;
    }
    static engine::GameObject* Part(engine::GameObject& root, std::string_view path) {
        // An empty path means the root itself, as for Spikes, whose component sits there; a path
        // with no match gives null.
        if (path.empty()) return &root;
        engine::Transform* found = root.GetTransform().Find(path);
        return found ? &found->GetGameObject() : nullptr;
    }
    // Every volume in the tree with `tag`.
    static std::vector<engine::TriggerVolume*> Volumes(engine::GameObject& root, const std::string& tag) {
        // The tag that counts is that of the object carrying the volume, not that of the root, so
        // a mixed tree yields only its matching parts.
        std::vector<engine::TriggerVolume*> all, tagged;
        root.GetComponentsInChildren(all);
        for (auto* v : all)
            if (v->GetGameObject().CompareTag(tag)) tagged.push_back(v);
        return tagged;
    }
    // The first object of the level built from `objects` (a JSON array), or null when refused.
    static engine::GameObject* LoadFirst(const std::string& objects) {
        // Splices the array into a pizza level. The whole level is instantiated and only its first
        // child returned, so a caller cleans up by destroying that child's parent.
        const engine::TemplatePtr level = content::LevelLoader::Load(
            "FoodLevels/Level009", R"({"type": "Pizza", "objects": )" + objects + "}");
        if (!level) return nullptr;
        engine::GameObject* root = engine::Instantiate(*level);
        return root->GetChild(0);
    }
};

TEST_F(ObstacleTemplatesTest, EachObstacleCarriesItsHarmfulVolumesWhereItsMotionAndHitsNeedThem) {
    struct Case {
        std::string_view name;
        const char* part;  // holder of the moving component
        // Filled with generic lambdas, which is why the calls need o.template; the component
        // pointer they return converts to bool.
        std::function<bool(engine::GameObject&)> hasComponent;
        bool volumeOnPart;  // the component reacts to its own volume's contacts
        size_t volumes;
    };
    const std::vector<Case> cases = {
        {ObstacleTemplates::Saw, "Blade",
         [](auto& o) { return o.template GetComponent<game::SawObstacle>(); }, true, 1},
        {ObstacleTemplates::Axe, "Pivot",
         [](auto& o) { return o.template GetComponent<game::AxeObstacle>(); }, false, 1},
        {ObstacleTemplates::Hammer, "Hammer",
         [](auto& o) { return o.template GetComponent<game::HammerObstacle>(); }, true, 1},
        {ObstacleTemplates::Spikes, "",
         [](auto& o) { return o.template GetComponent<game::SpikyObstacle>(); }, false,
         size_t(ObstacleTemplates::SpikeCount)},
        {ObstacleTemplates::MovingObstacle, "Block",
         [](auto& o) { return o.template GetComponent<game::ObstacleMover>(); }, true, 1},
        {ObstacleTemplates::RotatingObstacle, "Bar",
         [](auto& o) { return o.template GetComponent<game::ObstacleRotator>(); }, true, 1},
        {ObstacleTemplates::Rotator, "Wheel",
         [](auto& o) { return o.template GetComponent<game::Rotator>(); }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        engine::GameObject* root = Place(c.name);
        ASSERT_NE(root, nullptr);
        engine::GameObject* part = Part(*root, c.part);
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(c.hasComponent(*part));
        // Searches the whole tree, so a surplus volume fails the count just as a missing one does.
        const auto harmful = Volumes(*root, "Obstacle");
        EXPECT_EQ(harmful.size(), c.volumes);
        // For the axe and the spikes the row asks only for the count, since their volumes need not
        // sit on the part that holds the component.
        if (c.volumeOnPart) {
            EXPECT_TRUE(part->GetComponent<engine::TriggerVolume>());
        }
        // The level's placement is the rest point: the root itself never moves.
        Frames(30);
        // Exact comparison after 30 frames of motion: the tweened or turned object must be a part
        // below the root. Spikes keep this rule too, with the component on the root moving the
        // children.
        EXPECT_EQ(root->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(root->GetTransform().GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::DestroyImmediate(root);
    }
}

TEST_F(ObstacleTemplatesTest, SpikesTemplateMovesEachOfItsSpikes) {
    engine::GameObject* root = Place(ObstacleTemplates::Spikes);
    auto* spikes = root->GetComponent<game::SpikyObstacle>();
    ASSERT_EQ(spikes->m_Spikes.size(), size_t(ObstacleTemplates::SpikeCount));
    for (const auto& spike : spikes->m_Spikes) {
        ASSERT_TRUE(spike);
        EXPECT_EQ(spike->GetParent(), root);
        // No frame has run yet, so the tweens must have started during instantiation.
        EXPECT_TRUE(engine::Tweens::IsTweening(spike->GetTransform()));
    }
}

TEST_F(ObstacleTemplatesTest, LevelFilesSetTheObstacleAndThiefValues) {
    struct Case {
        const char* entry;
        std::function<void(engine::GameObject&)> check;
    };
    // Some keys differ from the fields they set: halfSweep lands in m_X, and minX and maxX apply
    // to the axis given, here y. The checks run right after loading, with no frame stepped.
    const std::vector<Case> cases = {
        {R"({"template": "Saw", "values": {"startPosition": -0.5, "time": 3, "halfSweep": 2}})",
         [](engine::GameObject& root) {
             auto* saw = Part(root, "Blade")->GetComponent<game::SawObstacle>();
             EXPECT_FLOAT_EQ(saw->m_StartPosition, -0.5f);
             EXPECT_FLOAT_EQ(saw->m_Time, 3.0f);
             EXPECT_FLOAT_EQ(saw->m_X, 2.0f);
             // Placed at its phase when the level was built.
             EXPECT_FLOAT_EQ(Part(root, "Blade")->GetTransform().GetLocalPosition().x, -1.0f);
         }},
        {R"({"template": "Axe", "values": {"maxAngle": 60, "startPosition": 1}})",
         [](engine::GameObject& root) {
             auto* axe = Part(root, "Pivot")->GetComponent<game::AxeObstacle>();
             EXPECT_FLOAT_EQ(axe->m_MaxAngle, 60.0f);
             EXPECT_FLOAT_EQ(axe->m_StartPosition, 1.0f);
         }},
        {R"({"template": "Hammer", "values": {"minRotation": -30, "maxRotation": 45, "returnToMiddle": true}})",
         [](engine::GameObject& root) {
             auto* hammer = Part(root, "Hammer")->GetComponent<game::HammerObstacle>();
             EXPECT_FLOAT_EQ(hammer->m_MinRotation, -30.0f);
             EXPECT_FLOAT_EQ(hammer->m_MaxRotation, 45.0f);
             EXPECT_TRUE(hammer->m_ReturnToMiddle);
         }},
        {R"({"template": "MovingObstacle", "values": {"minX": 0.5, "maxX": 2.5, "axis": "Y"}})",
         [](engine::GameObject& root) {
             auto* mover = Part(root, "Block")->GetComponent<game::ObstacleMover>();
             EXPECT_FLOAT_EQ(mover->m_MinX, 0.5f);
             EXPECT_FLOAT_EQ(mover->m_MaxX, 2.5f);
             EXPECT_EQ(mover->m_Axis, game::ObstacleMover::Axis::Y);
             // The mover begins at its maximum, so y is 2.5 straight after loading.
             EXPECT_FLOAT_EQ(Part(root, "Block")->GetTransform().GetLocalPosition().y, 2.5f);
         }},
        {R"({"template": "RotatingObstacle", "values": {"rotationAmount": -45, "axis": "X"}})",
         [](engine::GameObject& root) {
             auto* rotator = Part(root, "Bar")->GetComponent<game::ObstacleRotator>();
             EXPECT_FLOAT_EQ(rotator->m_RotationAmount, -45.0f);
             EXPECT_EQ(rotator->m_Axis, game::ObstacleRotator::Axis::X);
         }},
        {R"({"template": "StealerHand", "values": {"rightSided": true, "clampX": 2.25, "size": [1, 2, 1],
              "center": [0, 1, 0]}})",
         [](engine::GameObject& root) {
             auto* hand = root.GetComponent<game::StealerHand>();
             EXPECT_TRUE(hand->m_RightSided);
             EXPECT_FLOAT_EQ(hand->m_ClampX, 2.25f);
             EXPECT_EQ(hand->m_Collider->GetSize(), glm::vec3(1.0f, 2.0f, 1.0f));
             EXPECT_EQ(hand->m_Collider->GetCenter(), glm::vec3(0.0f, 1.0f, 0.0f));
         }},
        {R"({"template": "StealerPolice", "values": {"size": [3, 2, 1]}})",
         [](engine::GameObject& root) {
             const auto volumes = Volumes(root, "Hand");
             // A failed ASSERT leaves only this lambda, which is enough to keep volumes[0] from
             // being read on an empty list.
             ASSERT_EQ(volumes.size(), 1u);
             EXPECT_EQ(volumes[0]->GetSize(), glm::vec3(3.0f, 2.0f, 1.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::GameObject* root = LoadFirst(std::string("[") + c.entry + "]");
        ASSERT_NE(root, nullptr);
        c.check(*root);
        engine::DestroyImmediate(root->GetParent());
    }
}

TEST_F(ObstacleTemplatesTest, BadValuesRefuseTheLevelNamingTheEntry) {
    struct Case {
        const char* entry;
        const char* error;
    };
    // Each entry breaks one rule of the loader: range, sign, type, allowed letters, known key or
    // no values at all. Keys are case-sensitive, so clampx is not clampX. A phase of 2 is refused
    // here, whereas the saw component itself reports and clamps a phase outside the range.
    const std::vector<Case> cases = {
        {R"({"template": "Saw", "values": {"startPosition": 2}})",
         R"(entry 0 ("Saw"): value "startPosition" must be from -1 to 1)"},
        {R"({"template": "Saw", "values": {"time": 0}})", R"(value "time" must be a positive number)"},
        {R"({"template": "Axe", "values": {"maxAngle": "wide"}})", R"(value "maxAngle" must be a number)"},
        {R"({"template": "Hammer", "values": {"returnToMiddle": 1}})",
         R"(value "returnToMiddle" must be true or false)"},
        {R"({"template": "MovingObstacle", "values": {"axis": "W"}})",
         R"(entry 0 ("MovingObstacle"): value "axis" must be "X", "Y" or "Z")"},
        {R"({"template": "RotatingObstacle", "values": {"axis": 2}})",
         R"(value "axis" must be "X", "Y" or "Z")"},
        {R"({"template": "StealerHand", "values": {"clampx": 1}})", R"(unknown value "clampx")"},
        {R"({"template": "StealerPolice", "values": {"size": [1, 0, 1]}})",
         R"(value "size" must be three positive numbers)"},
        {R"({"template": "Spikes", "values": {"count": 4}})", R"(takes no values, got "count")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Without this, a message left by an earlier entry could satisfy Contains; the two axis
        // entries, for instance, share the same ending.
        engine::Debug::ClearLines();
        EXPECT_EQ(LoadFirst(std::string("[") + c.entry + "]"), nullptr);
        EXPECT_TRUE(engine::Debug::Contains(c.error));
    }
}

TEST_F(ObstacleTemplatesTest, AHandFromItsTemplateGrabsTheStackFrontAndPlaysItsGrab) {
    // Prefab 0 becomes the item that GetExtraDough puts in the stack, so the scene must be loaded
    // before that call.
    LoadScene(0, [](game::PlayerBehaviour& p) { p.m_FoodPrefabs[0] = PizzaItem(1); });
    runner.player->GetExtraDough();
    // Held as a Ref from before the grab, so the check below follows this very item, whatever its
    // parent is by then; at(0) throws if the stack is empty.
    const engine::Ref<game::FoodBehaviour> pizza = runner.player->FoodBehaviours().at(0);
    engine::GameObject* root = Place(ObstacleTemplates::StealerHand, LevelObject());
    root->GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    auto* hand = root->GetComponent<game::StealerHand>();
    auto* animator = root->GetComponentInChildren<engine::Animator>();
    Play();
    TouchDown();
    ASSERT_GT(FramesUntil([&] { return hand->GotPizza(); }), 0);
    EXPECT_EQ(pizza->GetGameObject().GetParent(), hand->m_Target.Get());
    // The parent changes when the grab succeeds; the animator gets two more frames to enter the
    // Grab state.
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Grab");
}

TEST_F(ObstacleTemplatesTest, ThePoliceFromItsTemplateEndsItsCatchWithTheCatchAnimation) {
    LoadScene();
    engine::GameObject* root = Place(ObstacleTemplates::StealerPolice, LevelObject());
    auto* police = root->GetComponent<game::StealerPolice>();
    engine::GameObject* figure = Part(*root, "Figure");
    ASSERT_TRUE(figure->GetComponent<game::PoliceAnimatorBehaviour>());
    EXPECT_EQ(police->m_Animator.Get(), figure->GetComponent<engine::Animator>());
    EXPECT_TRUE(police->Target().IsChildOf(figure->GetTransform()));
    EXPECT_EQ(Volumes(*root, "Hand").size(), 1u);

    // A pizza in the grip: the catch animation's end shrinks it away.
    engine::GameObject* held = engine::Instantiate(
        engine::Template("Pizza", [](engine::GameObject& r) { r.AddComponent<game::FoodBehaviour>(); }),
        &police->Target().GetGameObject());
    const engine::Ref<engine::GameObject> ref(held);
    // Called by hand with the pizza already under the target, so the test depends on the
    // animation's timing and not on a contact.
    police->GetDonut();
    // Stops two frames short of the animation's end at 60 frames a second, so the pizza must still
    // exist; the 12 frames that follow cover those two and leave ten for the shrinking.
    Frames(int(ObstacleTemplates::CatchSeconds * 60.0f) - 2);
    EXPECT_TRUE(ref);
    Frames(12);
    EXPECT_FALSE(ref);
}

}  // namespace
