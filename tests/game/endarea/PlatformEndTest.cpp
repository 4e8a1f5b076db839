// The end platform through real frames: items entering its volume go into its boxes in order, the
// ones past the last box share it, and the platform moves on when the restaurant is in use.
#include "game/endarea/PlatformEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/scene/Template.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Level.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBoxBehaviour.h"

namespace game {
namespace {

// Remembers the boxes it is handed instead of moving into them.
class BoxRecordingFood : public FoodBehaviour {
public:
    std::vector<PizzaBoxBehaviour*> boxes;
    void GoToEndPizzaBox(PizzaBoxBehaviour* box) override { boxes.push_back(box); }
};

class PlatformEndTest : public game_testing::GameManagerTest {
protected:
    // Level > "Holder" at (1, 2, 3) > "Platform" with `boxCount` boxes and a volume 6 long.
    void StartLevel(bool useRestaurant, int boxCount) {
        RegisterLevels(1);
        manager = StartManager(1, [useRestaurant](GameManager& m) { m.UseRestaurant = useRestaurant; });
        ASSERT_TRUE(manager->CurrentLevel);
        engine::Instantiate(
            engine::Template(
                "EndPlatform",
                [&](engine::GameObject& root) {
                    holder = &root;
                    root.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
                    auto* platform = engine::GameObject::Create("Platform", &root);
                    engine::TriggerVolume::AddBox(*platform, {0.0f, 0.5f, 3.0f}, {5.0f, 1.0f, 6.0f});
                    end = platform->AddComponent<PlatformEnd>();
                    for (int i = 0; i < boxCount; ++i) {
                        auto* box = engine::GameObject::Create("Box " + std::to_string(i), platform);
                        boxes.push_back(box->AddComponent<PizzaBoxBehaviour>());
                        end->m_EndPizzaBoxes.emplace_back(boxes.back());
                    }
                }),
            &manager->CurrentLevel->GetGameObject());
        Frames(1);
    }

    // An item far away, tagged `tag`.
    BoxRecordingFood* MakeItem(const std::string& tag) {
        auto* object = engine::GameObject::Create(tag + " item");
        object->SetTag(tag);
        object->GetTransform().SetPosition({0.0f, 0.0f, -50.0f});
        engine::TriggerVolume::AddBox(*object, {0.0f, 0.15f, 0.0f}, {0.8f, 0.3f, 0.8f});
        return object->AddComponent<BoxRecordingFood>();
    }

    // Into the platform's volume, with frames enough for a physics step.
    void Enter(FoodBehaviour& item) {
        item.GetTransform().SetPosition(end->GetTransform().GetPosition() + glm::vec3(0.0f, 0.0f, 3.0f));
        Frames(2);
    }

    GameManager* manager = nullptr;
    engine::GameObject* holder = nullptr;
    PlatformEnd* end = nullptr;
    std::vector<PizzaBoxBehaviour*> boxes;
};

TEST_F(PlatformEndTest, EachItemGoesIntoTheNextBoxAndItemsPastTheLastShareIt) {
    StartLevel(false, 3);
    std::vector<BoxRecordingFood*> items;
    for (int i = 0; i < 5; ++i) items.push_back(MakeItem("Pizza"));
    for (BoxRecordingFood* item : items) Enter(*item);

    const std::vector<int> expected{0, 1, 2, 2, 2};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(items[i]->boxes.size(), 1u);
        EXPECT_EQ(items[i]->boxes[0], boxes[size_t(expected[i])]);
    }
    EXPECT_EQ(end->Index(), 5);
}

TEST_F(PlatformEndTest, OnlyFoodItemsAreHandedABox) {
    StartLevel(false, 2);
    BoxRecordingFood* runner = MakeItem("Player");
    BoxRecordingFood* other = MakeItem("Untagged");
    Enter(*runner);
    Enter(*other);
    EXPECT_TRUE(runner->boxes.empty());
    EXPECT_TRUE(other->boxes.empty());
    EXPECT_EQ(end->Index(), 0);

    // The next food item still takes the first box.
    BoxRecordingFood* item = MakeItem("Pizza");
    Enter(*item);
    ASSERT_EQ(item->boxes.size(), 1u);
    EXPECT_EQ(item->boxes[0], boxes[0]);
}

class PlatformEndPlacementTest : public PlatformEndTest, public testing::WithParamInterface<bool> {};

TEST_P(PlatformEndPlacementTest, ThePlatformMovesFourForwardOnlyWithTheRestaurant) {
    const bool restaurant = GetParam();
    StartLevel(restaurant, 1);
    EXPECT_EQ(holder->GetTransform().GetLocalPosition(),
              restaurant ? glm::vec3(0.0f, 0.0f, 4.0f) : glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Restaurant, PlatformEndPlacementTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InUse") : std::string("NotInUse");
                         });

}  // namespace
}  // namespace game
