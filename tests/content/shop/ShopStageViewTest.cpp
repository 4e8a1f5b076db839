// The shop's camera in the booted "Game" scene frames its preview stand: every kind of previewed
// model shows in the shop screen's preview area, with the runner out of the picture, whether the
// shop opens from the main menu or at the far end of a level.
#include <gtest/gtest.h>

#include <string>

#include "content/Boot.h"
#include "content/scenes/screens/ShopScreen.h"
#include "content/shop/ShopStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/ShopManager.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

using Category = game::ShopItemCategory;

engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
        if (engine::GameObject* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

class ShopStageViewTest : public testing_support::EngineTest, public testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot());
        for (int i = 0; i < 20 && !(manager && manager->CurrentLevel); ++i) {
            Frames(1);
            manager = game::GameManager::Instance();
        }
        ASSERT_TRUE(manager && manager->CurrentLevel);
        gui = game::GuiManager::Instance();
        shop = game::ShopManager::Instance();
        ASSERT_TRUE(gui && shop && manager->MainCamera && manager->PlayerBehaviour);
    }

    // The screen rectangle, in pixels, of the shop screen's preview area.
    engine::Rect PreviewArea() const {
        const engine::Canvas* canvas = gui->GetGameObject().GetComponent<engine::Canvas>();
        engine::GameObject* area = FindByName(gui->ShopPanel->GetGameObject(), ShopScreen::PreviewArea);
        EXPECT_NE(area, nullptr);
        engine::Rect rect =
            area->GetComponent<engine::RectTransform>()->GetWorldRect(canvas->GetCanvasSize());
        rect.min *= canvas->GetScaleFactor();
        rect.size *= canvas->GetScaleFactor();
        return rect;
    }

    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::ShopManager* shop = nullptr;
};

TEST_P(ShopStageViewTest, EveryPreviewedModelShowsInThePreviewAreaAndTheRunnerDoesNot) {
    // Where the runner stands when the shop opens: the start, or far down the track after a chest.
    game::PlayerBehaviour* runner = manager->PlayerBehaviour.Get();
    runner->GetTransform().SetPosition({0.0f, 0.0f, GetParam()});
    gui->ShopOpenClick();
    ASSERT_TRUE(shop->IsShopOpen());
    const engine::Camera* camera = manager->MainCamera.Get();
    const auto* brain = camera->GetGameObject().GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // The brain takes the shop's camera in the next frame and blends over to it.
    Frames(1);
    for (int i = 0; i < 120 && brain->IsBlending(); ++i) Frames(1);
    ASSERT_FALSE(brain->IsBlending());
    ASSERT_EQ(brain->GetActiveVirtualCamera(), game::CameraManager::Instance()->ShopVirtualCameras[0].Get());

    const engine::Rect area = PreviewArea();
    const glm::vec3 runnerOnScreen = camera->WorldToScreenPoint(runner->GetTransform().GetPosition());
    EXPECT_TRUE(runnerOnScreen.z <= 0.0f || runnerOnScreen.x < 0.0f ||
                runnerOnScreen.x > float(engine::Screen::Width()) || runnerOnScreen.y < 0.0f ||
                runnerOnScreen.y > float(engine::Screen::Height()))
        << "the runner at " << runnerOnScreen.x << ", " << runnerOnScreen.y << ", " << runnerOnScreen.z;

    engine::GameObject* stage = engine::World::Get().Find(ShopStage::Root);
    ASSERT_NE(stage, nullptr);
    for (const Category category :
         {Category::Pizza, Category::Hand, Category::Shovel, Category::Hotdog, Category::Donut}) {
        const std::string kind(game::ShopItemCategoryExtensions::Name(category));
        SCOPED_TRACE(kind);
        game::ShopItemPtr item;
        for (const game::ShopItemPtr& candidate : shop->Items())
            if (candidate->ItemCategory == category && candidate->PreviewPrefab) item = candidate;
        ASSERT_NE(item, nullptr);
        shop->PreviewItem(item);
        const engine::GameObject* holder = FindByName(*stage, kind + std::to_string(item->Tier));
        ASSERT_TRUE(holder && holder->GetChildCount() == 1);
        const glm::vec3 at = camera->WorldToScreenPoint(holder->GetChild(0)->GetTransform().GetPosition());
        EXPECT_GT(at.z, 0.0f);
        EXPECT_TRUE(area.Contains(at))
            << "at " << at.x << ", " << at.y << "; the area spans y " << area.min.y << " to " << area.Max().y;
    }
}

INSTANTIATE_TEST_SUITE_P(RunnerPlaces, ShopStageViewTest, testing::Values(0.0f, 170.0f));

}  // namespace
}  // namespace content
