/*
 * Builds the main menu and the play panel as trees of UI objects, and stores pointers to the parts
 * that change in the fields of the two panel components. Build makes the menu panel and its main
 * page first, then lets one helper after another add a section to that page, and ends with the
 * bistro page and the play panel. Creation order matters, because later siblings lie on top of
 * earlier ones and so get the taps first. Click handlers lead either to the menu panel, to the
 * play panel or to the GuiManager. Nothing here runs per frame; the code sets the starting state,
 * including which parts begin hidden.
 */
#include "content/scenes/screens/MainMenuScreen.h"

#include <functional>
#include <string>

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/screens/GuiManager.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"

namespace content {
namespace {

using namespace ui;
using Gui = game::GuiManager;
using Menu = game::MainMenuPanel;

// In the menu's food order: the current food's pictures first, then the next food's.
constexpr const char* kFoods[] = {"Pizza", "Donut", "Hotdog", "Hamburger"};
// The alpha of 0.7 lets the button beneath show through the cover that uses this tint.
constexpr glm::vec4 kGrey{0.35f, 0.35f, 0.35f, 0.7f};

// A click handler that calls `handler` on `target` while it is still there.
template <class T>
std::function<void()> Call(T& target, void (T::*handler)()) {
    // The lambda holds a Ref and looks the target up at each click, so a handler that outlives its
    // panel does nothing instead of calling through a dangling pointer.
    return [ref = engine::Ref<T>(&target), handler] {
        if (T* live = ref.Get()) (live->*handler)();
    };
}

// A picture that only decorates: taps go through it to the start area below.
engine::Image* AddPicture(engine::RectTransform& rect, std::string sprite) {
    // The final false is what keeps the image from taking taps; leave it out and a decoration
    // would block the full-page start button beneath it.
    return AddImage(rect, std::move(sprite), kWhite, false);
}

// Builds two alternative hints around the same anchor point, 30% up the page. They would overlap
// if both showed, so one starts hidden and the mode set at the end matches the visible one.
void BuildStartHints(engine::GameObject& page, Menu& menu) {
    engine::RectTransform* tapText = Element(MainMenuScreen::TapToStartText, page,
                                             At({0.5f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 140.0f}));
    menu.TapToStartText = AddText(*tapText, "TAP TO START", Menu::kTapToStartFontSize);

    // The container holds track, caption and hand, so one SetActive on it switches the whole hint.
    engine::RectTransform* hold = Element(MainMenuScreen::HoldMove, page,
                                          At({0.5f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 320.0f}));
    AddPicture(*Element("Track", hold->GetGameObject(), Centered({0.5f, 0.5f}, {820.0f, 24.0f})),
               "HoldMoveTrack");
    AddText(*Element("Caption", hold->GetGameObject(),
                     At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 90.0f})),
            "HOLD AND MOVE", 64.0f);
    // The start position comes from the panel's own constants, which keeps the built layout and
    // the panel's idea of the hand's start in step. The hand is made after the track, so it lies
    // over it.
    engine::RectTransform* hand =
        Element(MainMenuScreen::HoldMoveHand, hold->GetGameObject(),
                At({0.5f, 0.5f}, {0.5f, 0.5f}, {Menu::kHandStartX, Menu::kHandStartY}, {160.0f, 160.0f}));
    menu.HoldMoveHand = AddPicture(*hand, "Hand");
    // The hidden container and the TapToStart mode below describe the same state; change them
    // together.
    hold->GetGameObject().SetActive(false);
    menu.HoldMoveContainer = &hold->GetGameObject();
    menu.MainMenuType = game::MainMenuType::TapToStart;
}

// The current food on the left, ten one-level segments, the next food on the right; the marker
// rides above the segment that fills.
void BuildNextFoodProgress(engine::GameObject& page, Menu& menu) {
    engine::RectTransform* root = Element(MainMenuScreen::Unlockable, page,
                                          At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -290.0f}, {900.0f, 200.0f}));
    engine::GameObject& parent = root->GetGameObject();
    // The panel finds pictures by position in this list, so it has to be empty before the loops
    // append to it.
    menu.m_LevelEndImages.clear();
    // The index works out as side times four plus the food's place in kFoods. NextFoodDonut, for
    // example, is side 1 and food 1, so it lands at 5. Swapping the loops or reordering kFoods
    // moves the pictures to other indexes.
    for (const char* side : {"CurrentFood", "NextFood"}) {
        // The conversion to std::string makes this compare the text; comparing two char pointers
        // would compare addresses.
        const float x = std::string(side) == "CurrentFood" ? -360.0f : 360.0f;
        for (const char* food : kFoods) {
            engine::RectTransform* picture =
                Element(std::string(side) + food, parent,
                        At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {150.0f, 150.0f}));
            engine::Image* image = AddPicture(*picture, std::string("Food") + food);
            // All eight pictures start hidden, since four of them are stacked at each end of the
            // bar.
            picture->GetGameObject().SetActive(false);
            menu.m_LevelEndImages.emplace_back(image);
        }
    }
    AddPicture(*Element("ProgressBack", parent, Centered({0.5f, 0.5f}, {520.0f, 56.0f})), "ProgressBack");
    menu.m_FillBars.clear();
    // Segment i is named FillBar followed by i and sits at index i of m_FillBars, so names and
    // indexes agree from 0 to 9.
    for (int i = 0; i < 10; ++i) {
        // Segments and marker take their x from the same function, so the marker lines up with the
        // segment it stands for.
        const float x = Menu::IndicatorX(i);
        engine::RectTransform* segment =
            Element(std::string(MainMenuScreen::FillBar) + std::to_string(i), parent,
                    At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {46.0f, 40.0f}));
        engine::Image* bar = AddPicture(*segment, "ProgressSegment");
        // With a horizontal fill a segment can be partly filled; the amount of 0 starts it empty.
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillAmount(0.0f);
        menu.m_FillBars.emplace_back(bar);
    }
    // The marker starts at index -1, the slot before the first segment. Its pivot is its bottom
    // edge and it sits 30 above the centre line, while the backing bar is 56 high and so reaches
    // up 28, which leaves a gap of 2.
    engine::RectTransform* indicator =
        Element(MainMenuScreen::Indicator, parent,
                At({0.5f, 0.5f}, {0.5f, 0.0f}, {Menu::IndicatorX(-1), 30.0f}, {44.0f, 44.0f}));
    AddPicture(*indicator, "ProgressIndicator");
    menu.m_Indicator = indicator;
    menu.m_UnlockableParent = &parent;
}

// An upgrade offer: title, level from and to, and either its price or the video that pays it.
void BuildUpgradeButton(std::string_view name, const char* title, const char* icon, float x,
                        engine::GameObject& page, Menu& menu, Menu::ButtonSettings& settings,
                        void (Menu::*handler)()) {
    // One builder serves both offers; what differs comes in as arguments, and the parts that
    // change later are written into `settings`. The buttons are 280 wide and centred at -160 and
    // 160, so their inner edges lie at -20 and 20 with a gap of 40.
    engine::RectTransform* root =
        Element(name, page, At({0.5f, 0.0f}, {0.5f, 0.0f}, {x, 260.0f}, {280.0f, 300.0f}));
    engine::GameObject& button = root->GetGameObject();
    AddImage(*root, "UpgradeButton");
    settings.Button = AddButton(*root, menu, handler);

    AddText(*Element("Title", button, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {260.0f, 60.0f})), title,
            34.0f);
    AddPicture(*Element("Icon", button, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {100.0f, 100.0f})),
               icon);

    engine::RectTransform* current =
        Element(MainMenuScreen::CurrentLevel, button,
                At({0.5f, 0.0f}, {0.5f, 0.0f}, {-70.0f, 100.0f}, {100.0f, 56.0f}));
    settings.CurrentLevel = AddText(*current, "0", 40.0f);
    AddPicture(*Element("Arrow", button, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 108.0f}, {36.0f, 36.0f})),
               "UpgradeArrow");
    engine::RectTransform* next = Element(MainMenuScreen::NextLevel, button,
                                          At({0.5f, 0.0f}, {0.5f, 0.0f}, {70.0f, 100.0f}, {110.0f, 56.0f}));
    settings.NextLevel = AddText(*next, "+1", 40.0f);

    // Price and video share this one layout because they take turns in the same place. The price
    // starts visible and the video hidden; both active at once would draw over each other.
    const Layout footer = At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {250.0f, 76.0f});
    engine::RectTransform* price = Element(MainMenuScreen::Price, button, footer);
    AddPicture(*Element("Coin", price->GetGameObject(),
                        At({0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {56.0f, 56.0f})),
               "Coin");
    // The coin ends at 10 + 56 = 66, so the text starts at 74. It is 170 wide and ends at 244,
    // just inside the 250 of the footer.
    engine::RectTransform* priceText =
        Element(MainMenuScreen::PriceText, price->GetGameObject(),
                At({0.0f, 0.5f}, {0.0f, 0.5f}, {74.0f, 0.0f}, {170.0f, 70.0f}));
    settings.PriceText = AddText(*priceText, "0", 44.0f, engine::Text::Alignment::MiddleLeft);
    settings.PriceParent = &price->GetGameObject();

    engine::RectTransform* video = Element(MainMenuScreen::Video, button, footer);
    AddPicture(*Element("VideoIcon", video->GetGameObject(),
                        At({0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {64.0f, 56.0f})),
               "VideoIcon");
    AddText(*Element("Free", video->GetGameObject(),
                     At({0.0f, 0.5f}, {0.0f, 0.5f}, {84.0f, 0.0f}, {160.0f, 70.0f})),
            "FREE", 44.0f, engine::Text::Alignment::MiddleLeft);
    video->GetGameObject().SetActive(false);
    settings.VideoParent = &video->GetGameObject();

    // Made last so that it greys out everything on the button. It takes no taps itself, so a tap
    // on a covered offer still reaches the button's handler. The cover is left active, so it shows
    // together with the button until it is switched off.
    engine::RectTransform* cover = Element(MainMenuScreen::Disabled, button, Stretch());
    AddImage(*cover, "UpgradeDisabled", kGrey, false);
    settings.DisableSprite = &cover->GetGameObject();
    // Shown by the panel once the menu upgrades are on.
    button.SetActive(false);
}

// The page is a sibling of the main page under the same panel, so either can be hidden without the
// other. It starts hidden, and the panel keeps the pointer it needs to show it.
void BuildBistroPage(engine::GameObject& panel, Menu& menu) {
    engine::RectTransform* page = Element(MainMenuScreen::BistroPage, panel, Stretch());
    engine::GameObject& object = page->GetGameObject();
    AddText(*Element("Title", object, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 110.0f})),
            "BISTRO", 84.0f);
    engine::RectTransform* exit = Element(MainMenuScreen::BistroExitButton, object,
                                          At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 260.0f}, {360.0f, 140.0f}));
    AddLabelledButton(*exit, "ButtonBack", "BACK", 56.0f, Call(menu, &Menu::ExitBistro));
    object.SetActive(false);
    menu.m_BistroPanel = &object;
}

// The play panel hangs directly under the canvas, not under the menu panel, so hiding the menu
// does not hide it.
void BuildPlayPanel(engine::GameObject& canvas, Gui& gui) {
    auto* play = AddPanel<game::PlayPanel>(GameScreens::PlayPanel, canvas);
    engine::GameObject& panel = play->GetGameObject();
    engine::RectTransform* level = Element(MainMenuScreen::PlayLevelText, panel,
                                           At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {520.0f, 96.0f}));
    play->LevelText = AddText(*level, "", 64.0f);

    engine::RectTransform* serve = Element(MainMenuScreen::ServePanel, panel,
                                           At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 300.0f}, {520.0f, 180.0f}));
    // The button fills its parent, and the parent is what gets switched on and off, so the panel
    // needs just that one pointer.
    engine::RectTransform* button = Element(MainMenuScreen::ServeButton, serve->GetGameObject(), Stretch());
    AddLabelledButton(*button, "ButtonServe", "SERVE", 72.0f, Call(*play, &game::PlayPanel::Serve));
    serve->GetGameObject().SetActive(false);
    play->m_ServePanel = &serve->GetGameObject();
    gui.PlayPanel = play;
}

}  // namespace

void MainMenuScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* menu = AddPanel<Menu>(GameScreens::MainMenuPanel, canvas);
    gui.MainMenuPanel = menu;
    engine::GameObject& panel = menu->GetGameObject();

    // Start area, hints, progress, offers and corner buttons are children of this page, so hiding
    // it through m_MainPanel removes them together and leaves the bistro page alone.
    engine::GameObject& page = Element(MainPage, panel, Stretch())->GetGameObject();
    menu->m_MainPanel = &page;
    // The whole page starts the level; everything after it lies on top.
    engine::RectTransform* tap = Element(GameScreens::TapToStart, page, Stretch());
    // The image is invisible but still gives the button an area to hit. It must be the page's
    // first child, or it would take the taps meant for the buttons.
    AddImage(*tap, "", kClear);
    AddButton(*tap, gui, &Gui::OnMainMenuStartClicked);
    BuildStartHints(page, *menu);
    BuildNextFoodProgress(page, *menu);

    // The prices, the settings object and the handler belong to one offer and must be kept paired;
    // mixing them up would let one button show or buy the other upgrade.
    menu->m_ExtraDoughButton.BasePrice = ExtraDoughBasePrice;
    menu->m_ExtraDoughButton.AdditionalPrice = ExtraDoughAdditionalPrice;
    // Inside this struct the bare name ExtraDoughButton is the object-name string, while
    // &Menu::ExtraDoughButton is the panel's click method.
    BuildUpgradeButton(ExtraDoughButton, "EXTRA DOUGH", "DoughIcon", -160.0f, page, *menu,
                       menu->m_ExtraDoughButton, &Menu::ExtraDoughButton);
    menu->m_OfflineEarningButton.BasePrice = OfflineEarningBasePrice;
    menu->m_OfflineEarningButton.AdditionalPrice = OfflineEarningAdditionalPrice;
    BuildUpgradeButton(OfflineEarningButton, "OFFLINE EARNINGS", "OfflineIcon", 160.0f, page, *menu,
                       menu->m_OfflineEarningButton, &Menu::OfflineEarningButton);

    // Anchor and pivot are both the bottom-left corner, so the offset is the inset from the screen
    // edge: 40 in and 260 up. The shop button mirrors this on the right with -40.
    engine::RectTransform* bistro =
        Element(BistroButton, page, At({0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 260.0f}, {180.0f, 180.0f}));
    AddImage(*bistro, "BistroIcon");
    AddButton(*bistro, *menu, &Menu::GoToBistro);
    menu->m_BistroButton = &bistro->GetGameObject();

    engine::RectTransform* shop = Element(GameScreens::ShopButton, page,
                                          At({1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 260.0f}, {180.0f, 180.0f}));
    AddImage(*shop, "ShopIcon");
    AddButton(*shop, gui, &Gui::ShopOpenClick);

    BuildBistroPage(panel, *menu);
    BuildPlayPanel(canvas, gui);
}

}  // namespace content
