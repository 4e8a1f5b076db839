// The shop in the booted "Game" scene: the first start's skins, the shop's camera, opening on the
// first tab or on a gift, random unlocks with and without the coins, watching for coins and
// turning the preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/scenes/GameScreens.h"
#include "content/scenes/screens/ShopScreen.h"
#include "content/shop/ShopStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/DonutSettings.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopElementContainer.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/ShopPanelElement.h"
#include "game/shop/ShopFilter.h"
#include "game/shop/ShopManager.h"
#include "support/BootedGame.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace shop_testing {
namespace {

using Category = game::ShopItemCategory;
using content::ShopScreen;

// Errors but the ads' start-up one: tests run without a settings file.
std::vector<std::string> ErrorLines() {
    return testing_support::ErrorLines("Intro: ");
}

// Boots the whole game for each test and drives the shop through the real scene. StartGame must
// come first, as it fills the pointers the other helpers use. Tests then act by Tap or Click, let
// frames pass and read the panel, the shop, the coins and the logged events.
class ShopPanelSceneTest : public testing_support::EngineTest {
protected:
    // Returns void because the ASSERT macros require it. The panel and its container are reached
    // through the gui, so the gui is checked before it is used.
    void StartGame() {
        manager = testing_support::BootToFirstLevel(engine);
        ASSERT_TRUE(manager);
        gui = game::GuiManager::Instance();
        shop = game::ShopManager::Instance();
        ASSERT_TRUE(gui && shop);
        panel = gui->ShopPanel.Get();
        container = panel->ElementContainer.Get();
        ASSERT_TRUE(panel && container);
    }

    // Searches depth first, testing an object before its children, and returns the first match or
    // null. It does not look at active flags, so hidden tabs, rows and buttons are found as well.
    engine::GameObject* Find(engine::GameObject& under, std::string_view name) const {
        if (under.GetName() == name) return &under;
        for (size_t i = 0; i < under.GetChildCount(); ++i)
            if (engine::GameObject* found = Find(*under.GetChild(i), name)) return found;
        return nullptr;
    }
    engine::GameObject* InPanel(std::string_view name) const { return Find(panel->GetGameObject(), name); }
    // Uses the result of the search unchecked, so the name must exist in the panel.
    game::ShopFilter* TabFilter(std::string_view name) const {
        return InPanel(name)->GetComponent<game::ShopFilter>();
    }

    // The screen pixel at the middle of an element (the canvas is the 1080 x 1920 screen).
    glm::vec2 Middle(const engine::GameObject& object) const {
        const engine::Rect rect =
            object.GetComponent<engine::RectTransform>()->GetWorldRect(gui->CanvasSize());
        return rect.min + rect.size * 0.5f;
    }
    // Sends a press and a release at the same point through the event system, so layout and
    // covering objects count: a blocker on top takes the tap. The frame afterwards lets the result
    // settle.
    void Tap(const engine::GameObject& object) {
        const glm::vec2 at = Middle(object);
        events.PointerDown(at);
        events.PointerUp(at);
        Frames(1);
    }
    // Calls the button directly, whatever lies over it and wherever it is on the screen. Use Tap
    // where the hit itself is being tested.
    void Click(std::string_view name) { InPanel(name)->GetComponent<engine::Button>()->Click(); }

    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        for (const auto& cell : container->ShopElements()) names.push_back(cell->ShopItem->UniqueName);
        return names;
    }
    std::vector<std::string> CustomEvents() const {
        // The cast is to a reference, so it throws if the analytics service is not the headless
        // one, instead of giving a null pointer.
        return dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics())
            .CustomEventNames();
    }
    bool Shown(std::string_view name) const {
        const engine::GameObject* o = InPanel(name);
        return o && o->IsActiveSelf();
    }
    // The gui takes a change and not a total, so the difference to the present count is passed:
    // from 50 coins, SetCoins(1250) adds 1200.
    void SetCoins(int32_t coins) { gui->UpdateTotalMoney(coins - game::Registry::CoinCount(), true); }

    // Kept for the whole test, so a press made in one step is still held when later steps move or
    // release it, as the drag of the preview needs.
    engine::EventSystem events;
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::ShopManager* shop = nullptr;
    game::ShopPanel* panel = nullptr;
    game::ShopElementContainer* container = nullptr;
};

TEST_F(ShopPanelSceneTest, TheFirstStartEquipsTheStartingSkinsOnTheFoodAndTheRunner) {
    StartGame();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    std::string starting;
    // Joins the names in catalogue order with a semicolon after each, the last one included, which
    // is the exact form of the stored strings. Both keys must match it, as a first start owns and
    // equips the same items.
    for (const auto& item : shop->Items())
        if (item->InitiallyOwned) starting += item->UniqueName + ";";
    EXPECT_EQ(engine::Services::Preferences().GetString("OwnedAccessoriesKey"), starting);
    EXPECT_EQ(engine::Services::Preferences().GetString("EquippedAccessoriesKey"), starting);
    // The lists are indexed by type number and not from zero: entry 2 holds the Type2 pizza, and
    // entry 3 below holds the Type3 donut.
    EXPECT_EQ(shop->PizzaSettings->CookedPizzas[2].ModelPrefab->GetName(),
              "Skins/Pizza/Type2/Classic/Cooked");
    EXPECT_EQ(shop->DonutSettings->BurntDonutsWithHole[3].ModelPrefab->GetName(),
              "Skins/Donut/Type3/Classic/BurntHole");

    const game::PlayerBehaviour* runner = manager->PlayerBehaviour.Get();
    // Exactly one child shows that the skin replaced the earlier hand instead of joining it. It
    // also guards the GetChild(0) that follows.
    ASSERT_EQ(runner->m_HandParent->GetChildCount(), 1u);
    EXPECT_EQ(runner->m_HandParent->GetChild(0)->GetName(), "Skins/Hand/Classic");
    EXPECT_EQ(runner->m_Shovel->GetName(), "Skins/Shovel/Classic");
    EXPECT_FALSE(shop->IsAllOwned());
}

TEST_F(ShopPanelSceneTest, OpeningShowsThePizzasOfTierOneAndTheShopsCameraClosingReturnsToTheRunner) {
    StartGame();
    game::CameraManager* cameras = game::CameraManager::Instance();
    gui->ShopOpenClick();
    EXPECT_TRUE(shop->IsShopOpen());
    const engine::VirtualCamera* shopCamera = cameras->ShopVirtualCameras[0].Get();
    // The shop's camera must beat every one of the others strictly; an equal priority would not be
    // enough here.
    for (const auto& camera : cameras->VirtualCameras) EXPECT_GT(shopCamera->Priority, camera->Priority);

    EXPECT_EQ(panel->ActiveFilter(), TabFilter(ShopScreen::TabNames[0]));
    // A tier row is named after its tab plus a suffix. The row of the active tab shows and that of
    // another tab stays hidden.
    EXPECT_TRUE(Shown(std::string(ShopScreen::TabNames[0]) + std::string(ShopScreen::TierRowSuffix)));
    EXPECT_FALSE(Shown(std::string(ShopScreen::TabNames[1]) + std::string(ShopScreen::TierRowSuffix)));
    EXPECT_EQ(CellNames(),
              (std::vector<std::string>{"Pizza1_Classic", "Pizza1_Cheesy", "Pizza1_Spicy", "Pizza1_Party"}));
    EXPECT_EQ(container->SelectedShopItem(), shop->GetShopItem("Pizza1_Classic"));
    EXPECT_EQ(panel->NameText->GetText(), "CLASSIC MARGHERITA");
    EXPECT_EQ(panel->BonusText->GetText(), "10% 奖励    ");
    // The unlock price is 600 while the starting item is the only one owned in the tier. Later
    // tests see it rise to 650 after one unlock.
    EXPECT_EQ(panel->UnlockText->GetText(), "600<sprite index=0>");
    EXPECT_EQ(panel->WatchWinText->GetText(), "+300<sprite index=0 tint=1>");
    // The stage lies outside the panel, so the search starts from its root in the world. One child
    // under the holder means that just the equipped skin stands there, in its cooked form.
    const engine::GameObject* holder = Find(*engine::World::Get().Find(content::ShopStage::Root), "Pizza1");
    ASSERT_EQ(holder->GetChildCount(), 1u);
    EXPECT_EQ(holder->GetChild(0)->GetName(), "Skins/Pizza/Type1/Classic/Cooked");
    EXPECT_EQ(CustomEvents().back(), "ShopOpen");

    // The exit closes it and clears the tabs.
    Click(content::GameScreens::ShopExitButton);
    EXPECT_FALSE(shop->IsShopOpen());
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
    // The filter can still be looked up after closing because the search ignores active flags.
    EXPECT_FALSE(TabFilter(ShopScreen::TabNames[0])->IsActive());
    EXPECT_EQ(cameras->CurrentVirtualCamera(), cameras->VirtualCameras[0].Get());
    EXPECT_EQ(CustomEvents().back(), "ShopClose");
}

TEST_F(ShopPanelSceneTest, TabsAndCellsAnswerTapsOnTheScreen) {
    StartGame();
    gui->ShopOpenClick();
    // The hand tab: seven hands over two pages, with page buttons.
    Tap(*InPanel(ShopScreen::TabNames[3]));
    EXPECT_EQ(panel->ActiveFilter(), TabFilter(ShopScreen::TabNames[3]));
    // Six cells fit on a page, so seven hands make pages of 6 and 1.
    EXPECT_EQ(container->PageCount(), 2);
    ASSERT_NE(container->RightPageButton(), nullptr);
    EXPECT_EQ(panel->UnlockText->GetText(), "600<sprite index=0>");

    // The donut tab shows its tier tabs; its third one.
    Tap(*InPanel(ShopScreen::TabNames[2]));
    // The donut tab has to be tapped first, because a tier row shows only while its tab is active
    // and a tap needs something on the screen to hit. Child 2 is the third tier, hence the Donut3
    // items.
    Tap(*InPanel(std::string(ShopScreen::TabNames[2]) + std::string(ShopScreen::TierRowSuffix))->GetChild(2));
    EXPECT_EQ(panel->ActiveFilter(), TabFilter(ShopScreen::TabNames[2]));
    EXPECT_EQ(CellNames(),
              (std::vector<std::string>{"Donut3_Classic", "Donut3_Cheesy", "Donut3_Spicy", "Donut3_Party"}));

    // A hidden cell ignores the tap; a visible one for sale is previewed, not equipped.
    Tap(container->ShopElements()[3]->GetGameObject());
    EXPECT_EQ(container->SelectedShopItem(), shop->GetShopItem("Donut3_Classic"));
    Tap(container->ShopElements()[1]->GetGameObject());
    EXPECT_EQ(container->SelectedShopItem(), shop->GetShopItem("Donut3_Cheesy"));
    EXPECT_EQ(panel->NameText->GetText(), "CHEESY ROYAL");
    // Previewing must leave the equipped item alone, or looking at an unowned skin would put it to
    // use.
    EXPECT_TRUE(shop->IsEquipped("Donut3_Classic"));

    // Dragging the preview turns the turntable by half a degree per pixel, and holding stops it.
    engine::GameObject* turntable = shop->RotatorParent.Get();
    const glm::vec2 at = Middle(*InPanel(ShopScreen::PreviewArea));
    events.PointerDown(at);
    EXPECT_TRUE(shop->MouseDownOnDummyArea);
    // Read after the press, because the turntable turns by itself until it is held. Taken earlier,
    // the angle below could include some of that turning.
    const glm::quat before = turntable->GetTransform().GetLocalRotation();
    events.PointerMove(at + glm::vec2(20.0f, 0.0f));
    // The drag covers 100 pixels in two moves, and at half a degree each that makes 50 degrees.
    // The first 20 pixels must count too.
    events.PointerMove(at + glm::vec2(100.0f, 0.0f));
    // If the turntable still turned by itself while held, these frames would push the angle away
    // from 50.
    Frames(5);
    // Undoing the rotation held before leaves just what the drag added. The angle carries no sign,
    // so the direction is checked on the axis: a drag to the right turns about negative y.
    const glm::quat turned = glm::inverse(before) * turntable->GetTransform().GetLocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 50.0f, 0.1f);
    EXPECT_LT(glm::axis(turned).y, -0.99f);
    events.PointerUp(at + glm::vec2(100.0f, 0.0f));
    EXPECT_FALSE(shop->MouseDownOnDummyArea);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ShopPanelSceneTest, ARandomUnlockSpendsTheCoinsHighlightsThenGrantsAndEquipsAnItemOfThePage) {
    StartGame();
    // Pays for exactly two unlocks, 600 and then 650, so the second one brings the count to 0.
    SetCoins(1250);
    gui->ShopOpenClick();
    Click(ShopScreen::UnlockButton);
    // The coins are taken at the click, before the highlight has run and before any item is
    // granted.
    EXPECT_EQ(game::Registry::CoinCount(), 650);
    EXPECT_TRUE(Shown(ShopScreen::IgnoreClickImage));
    // The selection is cleared so that its border does not mix with the borders of the highlight.
    EXPECT_EQ(container->SelectedShopItem(), nullptr);
    // The blocker takes every tap meanwhile.
    Tap(*InPanel(ShopScreen::TabNames[3]));
    EXPECT_EQ(panel->ActiveFilter(), TabFilter(ShopScreen::TabNames[0]));
    EXPECT_TRUE(panel->IsUnlocking());

    // The highlight lasts two seconds, 120 frames at sixty a second; the rest is slack for the
    // grant that follows it.
    Frames(125);
    EXPECT_FALSE(panel->IsUnlocking());
    EXPECT_FALSE(Shown(ShopScreen::IgnoreClickImage));
    // The item is drawn at random, so the test learns it from here and checks its category and
    // tier instead of a fixed name.
    const game::ShopItemPtr gift = manager->LastReceivedGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->ItemCategory, Category::Pizza);
    EXPECT_EQ(gift->Tier, 1);
    EXPECT_TRUE(gift->IsOwned && gift->IsEquipped);
    EXPECT_EQ(container->SelectedShopItem(), gift);
    // The gift must also reach the food settings: entry 1 belongs to tier 1 and now holds the
    // gift's own prefab.
    EXPECT_EQ(shop->PizzaSettings->UncookedPizzas[1].ModelPrefab, gift->UncookedPrefab);
    EXPECT_EQ(CustomEvents().back(), "ShopBuyItem");
    EXPECT_EQ(panel->UnlockText->GetText(), "650<sprite index=0>");
    EXPECT_TRUE(container->FindElement(gift)->Selected->GetGameObject().IsActiveSelf());

    // Closed in the middle of the highlight, the shop still hands over what was paid for.
    Click(ShopScreen::UnlockButton);
    EXPECT_EQ(game::Registry::CoinCount(), 0);
    // Half a second in, so the highlight is still running when the shop is closed.
    Frames(30);
    gui->CloseShop();
    // No frame runs between closing and this check, so the grant has to happen inside CloseShop
    // itself.
    EXPECT_NE(manager->LastReceivedGift(), gift);
    EXPECT_TRUE(manager->LastReceivedGift()->IsOwned);
    EXPECT_FALSE(panel->IsUnlocking());
    // Long enough for the interrupted highlight to have ended. Had it gone on after closing, it
    // would have granted a further item and raised the count of 2, which stands for the two
    // unlocks.
    Frames(120);
    EXPECT_EQ(shop->GetOwnedItemCount(Category::Pizza, 1), 2);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(ShopPanelSceneTest, WithoutTheCoinsOrAnythingLeftTheUnlockOnlySaysWhy) {
    StartGame();
    // One coin short of the price of 600, the closest amount that must still be refused.
    SetCoins(599);
    gui->ShopOpenClick();
    Click(ShopScreen::UnlockButton);
    EXPECT_EQ(panel->YouNeedMoreText->GetText(), " 需要更多 <sprite=0>");
    EXPECT_TRUE(Shown(ShopScreen::YouNeedMoreText));
    EXPECT_EQ(game::Registry::CoinCount(), 599);
    EXPECT_FALSE(Shown(ShopScreen::IgnoreClickImage));
    // Two and a half seconds, longer than the highlight, so an unlock started by mistake would
    // have granted its item by now.
    Frames(150);
    for (const char* name : {"Pizza1_Cheesy", "Pizza1_Spicy", "Pizza1_Party"})
        EXPECT_FALSE(shop->IsOwned(name));

    // Far more than any price here, so that the lack of items is the one thing left to stop the
    // unlock.
    SetCoins(5000);
    for (const char* name : {"Pizza1_Cheesy", "Pizza1_Spicy", "Pizza1_Party"}) shop->SetOwnedItem(name);
    Click(ShopScreen::UnlockButton);
    EXPECT_EQ(panel->YouNeedMoreText->GetText(), "No more item to unlock");
    EXPECT_EQ(game::Registry::CoinCount(), 5000);
}

TEST_F(ShopPanelSceneTest, AFinishedWatchVideoPaysTheActiveTabsWatchPrice) {
    StartGame();
    SetCoins(0);
    gui->ShopOpenClick();
    engine::Button* watch = panel->WatchWinButton.Get();
    // No video is ready yet, so the button is disabled and tinted grey.
    EXPECT_FALSE(watch->IsInteractable());
    EXPECT_EQ(watch->GetGameObject().GetComponent<engine::Image>()->GetColor(),
              glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));

    manager->SimulatedRewardVideoReady = true;
    // The button is not expected to react at once; the panel gets a second of frames to notice
    // that a video is ready.
    Frames(60);
    EXPECT_TRUE(watch->IsInteractable());
    std::vector<engine::Graphic*> graphics;
    // Collects the graphics below the button as well, since enabling it must bring all of them
    // back to white and not just its own image.
    watch->GetGameObject().GetComponentsInChildren<engine::Graphic>(graphics, true);
    for (const engine::Graphic* g : graphics) EXPECT_EQ(g->GetColor(), glm::vec4(1.0f));

    watch->Click();
    EXPECT_EQ(manager->CurrentRewardReason(), game::RewardReason::WatchAndGetCoin);
    // No real video plays, so the test reports the result itself. This follows the click, which
    // set the reason that decides what is paid: the 300 of the pizza tab.
    manager->OnRewardResult(engine::RewardedResult::Finished);
    EXPECT_EQ(game::Registry::CoinCount(), 300);
    EXPECT_EQ(gui->TotalMoney(), 300);
}

TEST_F(ShopPanelSceneTest, AGiftOpensTheShopOnItsTabAndPageWithItSelectedAndEquippingPutsItOnTheRunner) {
    StartGame();
    // The classic hand is already owned, so Hand_Ninja is the one item of the set left to give,
    // and the result is certain.
    game::GameManager::SetChestItemSet(std::vector<std::string>{"Hand_Classic", "Hand_Ninja"});
    const game::ShopItemPtr gift = shop->GetGiftBoxItem();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->UniqueName, "Hand_Ninja");
    EXPECT_EQ(manager->LastReceivedGift(), gift);

    // What the chest's equip control does: equip, then open the shop.
    shop->SetEquippedItem(gift->UniqueName);
    gui->ShopOpenClick();
    // Opening would normally start on the first tab; the gift just received leads to the hand tab
    // instead.
    EXPECT_EQ(panel->ActiveFilter(), TabFilter(ShopScreen::TabNames[3]));
    EXPECT_EQ(container->SelectedShopItem(), gift);
    // The seven hands fill pages of 6 and 1, so page 1 holds just the last of them, the gift.
    EXPECT_EQ(container->CurrentPage(), 1);
    EXPECT_TRUE(container->FindElement(gift)->Border->GetGameObject().IsActiveSelf());
    Frames(1);  // the old hand goes at the end of the frame
    ASSERT_EQ(manager->PlayerBehaviour->m_HandParent->GetChildCount(), 1u);
    EXPECT_EQ(manager->PlayerBehaviour->m_HandParent->GetChild(0)->GetName(), "Skins/Hand/Ninja");
    EXPECT_EQ(panel->NameText->GetText(), "NINJA HAND");
    // This hand brings no bonus, so its text is hidden and not shown as 0%.
    EXPECT_FALSE(panel->BonusText->GetGameObject().IsActiveSelf());
}

}  // namespace
}  // namespace shop_testing
