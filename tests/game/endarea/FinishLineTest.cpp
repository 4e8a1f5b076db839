// The finish line through real frames: the runner crossing its volume ends the run once, opens the
// store when the restaurant is in use, and the cameras aim the restaurant view at it on level load.
#include "game/endarea/FinishLineBehaviour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Level.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/runner/CameraManager.h"

namespace game {
namespace {

// Holds one finish line, one box volume that plays whatever its tag says, and counters fed by the
// two events a crossing can raise. The mover has no tag of its own until a test sets one, so a
// test picks who crosses.
class FinishLineTest : public game_testing::GameManagerTest {
protected:
    // The manager and its first level (a bare Level); the finish line goes under it at z = 10
    // with `customerCount` customers, each with editor values of its own; `data` is the
    // restaurant data the manager holds when the line starts.
    void StartLevel(bool useRestaurant, int customerCount = 0, std::optional<RestaurantData> data = {}) {
        RegisterLevels(1);
        manager = StartManager(1, [useRestaurant](GameManager& m) { m.UseRestaurant = useRestaurant; });
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(manager->CurrentLevel);
        // Must come after StartManager, which makes the manager, and before the line is created,
        // since the line reads the data when it starts.
        manager->RestaurantData = std::move(data);
        engine::GameObject* level = &manager->CurrentLevel->GetGameObject();
        line = engine::Instantiate(
                   engine::Template(
                       "FinishLine",
                       [&](engine::GameObject& root) {
                           root.SetTag("LevelEnd");
                           // The volume is 0.4 deep, so at z = 10 it spans 9.8 to 10.2. The mover
                           // reaches 0.3 to either side of its own position and touches the line
                           // at z = 10 but not at 0 or 20.
                           engine::TriggerVolume::AddBox(root, {0.0f, 1.0f, 0.0f}, {5.0f, 2.0f, 0.4f});
                           auto* finish = root.AddComponent<FinishLineBehaviour>();
                           for (int i = 0; i < customerCount; ++i) {
                               auto* customer =
                                   engine::GameObject::Create("Customer " + std::to_string(i), &root)
                                       ->AddComponent<CustomerBehaviour>();
                               customer->m_UniqueID = "Guest" + std::to_string(i);
                               // 900, 9.0 and 9 occur in none of the restaurant data the tests
                               // pass, so a value that was kept can be told from one taken out of
                               // the lists.
                               customer->m_BasePrice = 900 + i;
                               customer->m_Multiplier = 9.0f;
                               customer->m_RequiredRewardedCount = 9;
                               customers.push_back(customer);
                               // The line's own table and the fixture's vector are filled in the
                               // same order, which lets tests compare them index by index.
                               finish->m_Customers.emplace_back(customer);
                           }
                       }),
                   level)
                   ->GetComponent<FinishLineBehaviour>();
        line->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        mover = engine::GameObject::Create("Mover");
        engine::TriggerVolume::AddBox(*mover, {0.0f, 0.5f, 0.0f}, {0.8f, 1.0f, 0.6f});
        levelEnds = EventManager::LevelEndReached().Connect([this] { ++levelEndCount; });
        // One entry is stored per event, even when the list it carries is empty. served.size()
        // therefore counts how often the store was opened, not how many customers it had.
        serveReady = EventManager::ServeButtonReadyEvent().Connect(
            [this](const CustomerRefs& list) { served.push_back(list); });
    }

    // Moves the volume to `z`, then steps enough frames for a physics step to see it.
    void MoveTo(float z) {
        // The mover jumps and never sweeps the space between, so a crossing is a jump into the
        // line's volume and a second one needs a jump out first.
        mover->GetTransform().SetPosition({0.0f, 0.0f, z});
        Frames(3);
    }

    GameManager* manager = nullptr;
    FinishLineBehaviour* line = nullptr;
    engine::GameObject* mover = nullptr;
    int levelEndCount = 0;
    std::vector<CustomerBehaviour*> customers;
    std::vector<CustomerRefs> served;
    engine::Connection levelEnds;
    engine::Connection serveReady;
};

class FinishLineStoreTest : public FinishLineTest, public testing::WithParamInterface<bool> {};

TEST_P(FinishLineStoreTest, TheRunnerCrossingEndsTheRunOnceAndOpensTheStoreOnlyWithTheRestaurant) {
    const bool restaurant = GetParam();
    StartLevel(restaurant);
    mover->SetTag("Player");
    MoveTo(0.0f);
    // The store counts as open before anyone crosses; it follows the restaurant setting and not
    // the end of the run.
    EXPECT_EQ(line->StoreIsOpen(), restaurant);
    EXPECT_FALSE(line->Ended());
    MoveTo(10.0f);
    EXPECT_TRUE(line->Ended());
    EXPECT_EQ(levelEndCount, 1);
    // The line has no customers here, so with the restaurant a single empty list is served.
    EXPECT_EQ(served.size(), restaurant ? 1u : 0u);
    // Leaving and crossing again changes nothing.
    MoveTo(20.0f);
    MoveTo(10.0f);
    EXPECT_EQ(levelEndCount, 1);
    EXPECT_EQ(served.size(), restaurant ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Restaurant, FinishLineStoreTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InUse") : std::string("NotInUse");
                         });

// The restaurant is in use, so a wrong reaction would show in the served list as well as in the
// level end. Each tag goes back to z = 0 before it enters, which gives every tag an entry of its
// own.
TEST_F(FinishLineTest, OtherVolumesCrossingTheLineDoNothing) {
    StartLevel(true);
    for (const char* tag : {"Pizza", "Untagged", "LevelEnd"}) {
        SCOPED_TRACE(tag);
        mover->SetTag(tag);
        MoveTo(0.0f);
        MoveTo(10.0f);
    }
    EXPECT_FALSE(line->Ended());
    EXPECT_EQ(levelEndCount, 0);
    EXPECT_TRUE(served.empty());
}

TEST_F(FinishLineTest, TheStoreHandsTheCustomersInTableOrderToServing) {
    StartLevel(true, 3);
    mover->SetTag("Player");
    MoveTo(0.0f);
    MoveTo(10.0f);
    ASSERT_EQ(served.size(), 1u);
    ASSERT_EQ(served[0].size(), 3u);
    // The references must point to the very customers created in the template, in the order they
    // were added.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(served[0][i].Get(), customers[i]);
    // Comparing addresses shows that the accessor hands out the line's own table and not a copy.
    EXPECT_EQ(&line->CustomerBehaviours(), &line->m_Customers);
}

TEST_F(FinishLineTest, WithRestaurantDataEachCustomerCoveredByTheListsIsSetUpFromThem) {
    // Two prices and multipliers for three customers: the third keeps its own values.
    StartLevel(true, 3, RestaurantData{{300, 1250}, {1.5f, 2.0f, 4.0f}, {2, 3, 4}});
    // StartLevel steps no frame once the line exists, so this frame is the one in which the
    // customers are set up.
    Frames(1);
    struct Expected {
        int32_t price;
        float multiplier;
        int32_t videos;
        int32_t index;
    };
    // The upgrade price is worked out from the listed price and can differ from it: 300 stays 300,
    // while 1250 becomes 1200. Only the price list ends after two entries, so multiplier 4.0 and
    // video count 4 go unused.
    const Expected expected[] = {{300, 1.5f, 2, 0}, {1200, 2.0f, 3, 1}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(customers[i]->UpgradePrice(), expected[i].price);
        EXPECT_FLOAT_EQ(customers[i]->m_Multiplier, expected[i].multiplier);
        EXPECT_EQ(customers[i]->m_RequiredRewardedCount, expected[i].videos);
        EXPECT_EQ(customers[i]->Index(), expected[i].index);
    }
    // Never arranged: no price worked out, its own values kept.
    EXPECT_EQ(customers[2]->UpgradePrice(), 0);
    EXPECT_EQ(customers[2]->m_BasePrice, 902);
    EXPECT_FLOAT_EQ(customers[2]->m_Multiplier, 9.0f);
    EXPECT_EQ(customers[2]->m_RequiredRewardedCount, 9);
}

// Customer 1 has a price and a multiplier in the lists but no video count. It is left out as a
// whole: no price is worked out and its own base price of 901 stays, while customer 0 is set up as
// usual.
TEST_F(FinishLineTest, AShortVideoListSkipsTheCustomerItLacksWithAnError) {
    StartLevel(true, 2, RestaurantData{{300, 400}, {1.5f, 2.0f}, {2}});
    Frames(1);
    EXPECT_EQ(customers[0]->UpgradePrice(), 300);
    EXPECT_EQ(customers[1]->UpgradePrice(), 0);
    EXPECT_EQ(customers[1]->m_BasePrice, 901);
    bool logged = false;
    // Here `line` is a line of the log and hides the fixture's finish line. The text must name the
    // customer's index, so an error about something else does not count.
    for (const auto& line : engine::Debug::Lines())
        logged |= line.level == engine::LogLevel::Error && line.text.find("customer 1") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The customers still get their index and a price, worked out from their own base: 900, 901 and
// 902. The multiplier from the editor stays.
TEST_F(FinishLineTest, WithoutRestaurantDataEveryCustomerIsSetUpWithItsIndexAlone) {
    StartLevel(true, 3);
    Frames(1);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(customers[i]->Index(), int32_t(i));
        EXPECT_EQ(customers[i]->UpgradePrice(), 900 + int32_t(i));
        EXPECT_FLOAT_EQ(customers[i]->m_Multiplier, 9.0f);
    }
}

// The data would cover both customers, so the price of 0 comes from the restaurant being off and
// not from a list that is too short.
TEST_F(FinishLineTest, WithoutTheRestaurantNoCustomerIsSetUp) {
    StartLevel(false, 2, RestaurantData{{300, 400}, {1.5f, 2.0f}, {2, 3}});
    Frames(1);
    for (CustomerBehaviour* customer : customers) EXPECT_EQ(customer->UpgradePrice(), 0);
}

// Does not use StartLevel, whose levels are bare: here the finish line has to come with the level
// template, as the cameras look for it while the level loads.
TEST_F(FinishLineTest, ALevelLoadAimsTheRestaurantViewAtTheLevelsFinishLine) {
    auto* main = engine::GameObject::Create("Main Camera");
    main->SetTag(engine::Camera::kMainCameraTag);
    main->AddComponent<engine::Camera>();
    main->AddComponent<engine::CameraBrain>();
    std::vector<engine::VirtualCamera*> world;
    // The restaurant view is index 5, the last of these six.
    for (int i = 0; i < 6; ++i)
        world.push_back(
            engine::GameObject::Create("VCam " + std::to_string(i))->AddComponent<engine::VirtualCamera>());
    auto* shop = engine::GameObject::Create("Shop VCam")->AddComponent<engine::VirtualCamera>();
    // The camera manager has to exist before the first level is created, or it would miss that
    // level's load.
    engine::Instantiate(engine::Template("CameraManager", [&](engine::GameObject& root) {
        auto* cameras = root.AddComponent<CameraManager>();
        for (auto* camera : world) cameras->VirtualCameras.emplace_back(camera);
        cameras->ShopVirtualCameras.emplace_back(shop);
    }));

    // Each level template carries its own finish line.
    for (int t = 1; t <= 2; ++t) {
        const std::string path = LevelCatalogue::LevelPath("FoodLevels", t);
        // The loop variable is captured by value because the template runs later, when the manager
        // creates that level.
        engine::Resources::Register(path, engine::Template(path, [t](engine::GameObject& root) {
                                        root.AddComponent<Level>();
                                        auto* finish =
                                            engine::GameObject::Create("Finish " + std::to_string(t), &root);
                                        finish->AddComponent<FinishLineBehaviour>();
                                    }));
    }
    manager = StartManager(2);
    ASSERT_TRUE(manager->CurrentLevel);
    // Checked without stepping a frame: the aim is already set when StartManager returns.
    ASSERT_NE(world[5]->GetFollow(), nullptr);
    EXPECT_EQ(world[5]->GetFollow()->GetName(), "Finish 1");
    EXPECT_EQ(world[5]->GetLookAt(), world[5]->GetFollow());

    // Going to the second level replaces the first finish line, and the camera must let go of the
    // old target and take the new one.
    manager->GoTo(2, -1);
    ASSERT_NE(world[5]->GetFollow(), nullptr);
    EXPECT_EQ(world[5]->GetFollow()->GetName(), "Finish 2");
    EXPECT_EQ(world[5]->GetLookAt(), world[5]->GetFollow());
}

}  // namespace
}  // namespace game
