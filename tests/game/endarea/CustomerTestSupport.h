#pragma once
// A headless "Game" scene for the restaurant: a main camera, the real GameManager and GuiManager
// (coin counter, restaurant error popup), the scripted ads service, and the six content customers
// under one restaurant object, stepped through real frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/CustomerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessAds.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Registry.h"
#include "game/endarea/CustomerBehaviour.h"
#include "game/screens/GuiManager.h"

namespace customer_testing {

class CustomerTest : public game_testing::GameManagerTest {
protected:
    // `stored` runs before the game manager reads the customer records. Without `withRestaurant`
    // the test brings its own customers.
    void StartScene(int32_t coins, std::function<void()> stored = {}, bool withRestaurant = true) {
        game::Registry::SetCoinCount(coins);
        if (stored) stored();
        GiveAdsSettings();
        RegisterLevels(1);
        content::RegisterCustomerTemplates();

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        gui = canvas->AddComponent<game::GuiManager>();
        popup = engine::GameObject::Create("BistroPopup", canvas);
        popup->AddComponent<engine::RectTransform>();
        popup->SetActive(false);
        gui->m_BistroPopup = popup;

        manager = StartManager(1);
        Frames(1);  // the ads service's start is delivered
        if (!withRestaurant) return;
        restaurant = engine::Instantiate(engine::Template(
            "Restaurant", [this](engine::GameObject& root) { customers = content::BuildRestaurant(root); }));
        ASSERT_EQ(customers.size(), 6u);
        Frames(1);
    }

    // As the finish line does with restaurant data: the same price, multiplier and video count.
    void SetupAll(int32_t price, float multiplier = 1.5f, int32_t videos = 1) {
        for (int32_t i = 0; i < int32_t(customers.size()); ++i) C(i)->Setup(price, multiplier, videos, i);
    }
    // As the finish line does without restaurant data: the customers' own values.
    void SetupAllPlain() {
        for (int32_t i = 0; i < int32_t(customers.size()); ++i) C(i)->Setup(i);
    }

    game::CustomerBehaviour* C(int32_t i) const { return customers[size_t(i)].Get(); }

    // The only way the balance changes.
    void AddCoins(int32_t count) { gui->UpdateTotalMoney(count, true); }

    // Availability is polled every 60 frames; the customers see it the frame after.
    void MakeVideoReady() {
        Ads().SetRewardedReady(true);
        for (int i = 0; i < 62 && !manager->RewardedReady(); ++i) Frames(1);
        ASSERT_TRUE(manager->RewardedReady());
        Frames(1);
    }

    // Presses the unlock button with a finished video scripted; the result arrives next frame.
    void WatchVideoFor(int32_t i) {
        Ads().PushResult(engine::RewardedResult::Finished);
        EXPECT_TRUE(C(i)->m_Button->Click());
        Frames(1);
    }

    // Unlocks customers 0 .. count - 1 with coins, in table order, through their buttons.
    void UnlockInOrder(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_TRUE(C(i)->m_Button->Click()) << "customer " << i;
            ASSERT_TRUE(C(i)->HasTable()) << "customer " << i;
            Frames(1);
        }
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->IsActiveSelf();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->IsActiveSelf(); }

    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : "<none>";
    }

    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* restaurant = nullptr;
    game::CustomerRefs customers;
};

}  // namespace customer_testing
