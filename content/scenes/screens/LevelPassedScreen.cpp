/*
 * Assembles the level-passed screen and hands its parts to the components that run it. Build makes
 * the owning panel first, then its title, the main view with the chest bar, next food and claim
 * dial, the chest-opening view, and last the popup that covers them. Each builder creates elements
 * under its parent and stores pointers to them in the fields of the panel or view it was given.
 * Parts that must wait for their moment are built inactive. The chest templates have to be
 * registered before Build runs, because it looks them up by name.
 */
#include "content/scenes/screens/LevelPassedScreen.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/scenes/GameScreens.h"
#include "content/scenes/ui/UiBuilder.h"
#include "content/templates/ChestTemplates.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/screens/ChestOpenLevelPassedPanel.h"
#include "game/screens/ClaimScaleBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainLevelPassedPanel.h"

namespace content {
namespace {

using namespace ui;
using Gui = game::GuiManager;
using S = LevelPassedScreen;

constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
// Distance from the dial's bottom centre to the middle of a zone. With zones 110 high, the outer
// edge lies at 330 + 55 = 385, inside the 480 high dial and just past the tip of the 380 long
// arrow.
constexpr float kZoneRadius = 330.0f;
constexpr glm::vec2 kZoneSize{150.0f, 110.0f};

// Starts at fill amount 0, so a bar or picture made here shows as empty until its owner sets a
// progress. The caller picks the direction: horizontal for the bars, vertical for the food
// pictures.
engine::Image* AddFill(engine::RectTransform& rect, std::string sprite, engine::Image::FillMethod method) {
    engine::Image* fill = AddImage(rect, std::move(sprite), kWhite, false);
    fill->SetFillMethod(method);
    fill->SetFillAmount(0.0f);
    fill->SetSliced(true);
    return fill;
}

// Icon, bar and percentage in one row: the main view's chest bar and the popup share the look.
struct ChestRow {
    // These point at components living in the scene; the row itself is only a way to return them
    // together, and callers copy them into their panel's fields.
    engine::Image* icon = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* percentage = nullptr;
};

// Lays the parts out from the parent's left edge with fixed offsets: the 170 wide icon centred at
// 90 covers 5 to 175, and the 600 wide bar runs from 200 to 800. The parent therefore needs a
// width of at least 800; both callers pass one 820 wide.
ChestRow BuildChestRow(engine::GameObject& parent) {
    ChestRow row;
    row.icon = AddImage(
        *Element("ChestIcon", parent, At({0.0f, 0.5f}, {0.5f, 0.5f}, {90.0f, 0.0f}, {170.0f, 170.0f})), "",
        kWhite, false);
    engine::RectTransform* back =
        Element("BarBack", parent, At({0.0f, 0.5f}, {0.0f, 0.5f}, {200.0f, 0.0f}, {600.0f, 70.0f}));
    AddImage(*back, "BarBack", kWhite, false);
    row.fill = AddFill(*Element("Fill", back->GetGameObject(), Stretch()), "BarFill",
                       engine::Image::FillMethod::Horizontal);
    row.percentage = AddText(*Element("Percentage", back->GetGameObject(), Stretch()), "%0", 48.0f);
    return row;
}

void BuildChestBar(game::MainLevelPassedPanel& view) {
    engine::RectTransform* bar = Element(S::ChestBar, view.GetGameObject(),
                                         At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -620.0f}, {820.0f, 170.0f}));
    // Shares the icon's anchor and its centre at 90, so it rings the chest: 300 against the icon's
    // 170 leaves 65 units showing on each side. Moving the icon in BuildChestRow means moving this
    // too.
    engine::RectTransform* glow = Element(S::ChestGlow, bar->GetGameObject(),
                                          At({0.0f, 0.5f}, {0.5f, 0.5f}, {90.0f, 0.0f}, {300.0f, 300.0f}));
    AddImage(*glow, "ChestGlow", kGold, false);
    glow->GetGameObject().SetActive(false);
    const ChestRow row = BuildChestRow(bar->GetGameObject());
    // The whole bar is the progress parent here, so switching it off hides the icon, glow and
    // percentage along with the fill.
    view.ProgressParent = &bar->GetGameObject();
    view.Glow = &glow->GetGameObject();
    view.ChestIcon = row.icon;
    view.ChestProgress = row.fill;
    view.ChestPercentageText = row.percentage;
}

// One holder per food kind, in the order of the view's dictionary: a locked silhouette that the
// unlocked picture fills from the bottom.
void BuildNextFood(game::MainLevelPassedPanel& view) {
    engine::RectTransform* parent = Element(
        S::NextFood, view.GetGameObject(), At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -660.0f}, {420.0f, 420.0f}));
    engine::RectTransform* glow =
        Element("Glow", parent->GetGameObject(), Centered({0.5f, 0.5f}, {560.0f, 560.0f}));
    AddImage(*glow, "FoodGlow", kGold, false);
    glow->GetGameObject().SetActive(false);
    view.m_Glow = glow;
    // The names serve twice: as holder names and as the stems of the sprite names, so "Pizza"
    // gives "PizzaLocked" and "PizzaUnlocked". Only the fill images go into m_LevelEndImages, so
    // index 2 is the unlocked Hotdog picture. A new food has to be added at its place in this
    // order, with both sprites.
    for (const char* food : {"Pizza", "Donut", "Hotdog", "Hamburger"}) {
        engine::RectTransform* holder = Element(food, parent->GetGameObject(), Stretch());
        AddImage(*holder, std::string(food) + "Locked", kWhite, false);
        view.m_LevelEndImages.emplace_back(AddFill(*Element("Fill", holder->GetGameObject(), Stretch()),
                                                   std::string(food) + "Unlocked",
                                                   engine::Image::FillMethod::Vertical));
    }
    // Anchored to the bottom edge of the picture with its own top as pivot, so it hangs 20 units
    // below the food.
    engine::RectTransform* percentage =
        Element("Percentage", parent->GetGameObject(),
                At({0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {400.0f, 90.0f}));
    view.m_Percentage = AddText(*percentage, "0%", 64.0f);
    view.m_UnlockableParent = &parent->GetGameObject();
    // Hidden at the start because it overlaps the chest bar: measured down from the top of the
    // view, this covers 450 to 870 and the bar 535 to 705. The view gets both parents and can show
    // one in place of the other.
    parent->GetGameObject().SetActive(false);
}

// The dial of zones with the arrow pivoting at its bottom centre; each zone faces outwards.
void BuildDial(engine::GameObject& bar, game::ClaimScaleBehaviour& claim) {
    engine::RectTransform* dial =
        Element(S::Dial, bar, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 480.0f}));
    AddImage(*dial, "ClaimDial", kWhite, false);
    // ZoneDegrees holds the edges between zones, so it needs one entry more than Multipliers: zone
    // k lies between edges k and k + 1 and is drawn at their midpoint.
    for (size_t k = 0; k < S::Multipliers.size(); ++k) {
        const float mid = 0.5f * (S::ZoneDegrees[k] + S::ZoneDegrees[k + 1]);
        const float radians = glm::radians(mid);
        // Angles count from straight up and grow anticlockwise, which is why the sine is negated.
        // A midpoint of 30 degrees gives x = -165 and y of about 286, up and to the left; a
        // midpoint of 0 gives (0, 330), the top of the dial.
        const glm::vec2 at{-std::sin(radians) * kZoneRadius, std::cos(radians) * kZoneRadius};
        engine::RectTransform* zone = Element(engine::Format("Zone {0}", int64_t(k)), dial->GetGameObject(),
                                              At({0.5f, 0.0f}, {0.5f, 0.5f}, at, kZoneSize));
        // Turning by the same angle that placed the zone keeps its upper edge pointing away from
        // the dial's centre, and its label turns with it.
        zone->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, mid});
        claim.m_MultiplierImages.emplace_back(AddImage(*zone, "ClaimZone", kWhite, false));
        AddText(*Element("Label", zone->GetGameObject(), Stretch()),
                engine::Format("x{0}", S::Multipliers[k]), 56.0f);
    }
    // Anchor and pivot are both the dial's bottom centre, the very point the zones are laid
    // around, so a turn of the arrow by a given angle points it at the zone drawn at that angle.
    engine::RectTransform* arrow = Element(S::Arrow, dial->GetGameObject(),
                                           At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {60.0f, 380.0f}));
    AddImage(*arrow, "ClaimArrow", kWhite, false);
    claim.m_ArrowParent = &arrow->GetGameObject();
    // The component gets the same edges and multipliers the zones were drawn from, so changing the
    // two arrays changes the picture and the component's values together.
    claim.m_Degrees.assign(S::ZoneDegrees.begin(), S::ZoneDegrees.end());
    claim.m_Multipliers.assign(S::Multipliers.begin(), S::Multipliers.end());
}

// Children in the order the bar relies on: the dial and the multiplied offer first (the get
// choice hides both), then the claim button with its shine, then the get button.
void BuildClaimBar(game::MainLevelPassedPanel& view) {
    // From the bar's bottom edge upwards, the get button takes 0 to 110, the claim button 150 to
    // 310 and the dial 340 to 820. The offer text is centred at 820 - 350 = 470, over the dial's
    // lower part. Changing the bar's height of 820 moves the dial and the offer but leaves the
    // buttons where they are.
    engine::RectTransform* rect = Element(S::ClaimBar, view.GetGameObject(),
                                          At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 300.0f}, {1000.0f, 820.0f}));
    engine::GameObject& bar = rect->GetGameObject();
    auto* claim = bar.AddComponent<game::ClaimScaleBehaviour>();
    BuildDial(bar, *claim);
    claim->m_RotationAmount = S::SweepSpeed;
    // Slower near the ends of the dial, quickest over the middle zone.
    claim->m_AnimationCurve.Keys = {{0.0f, 0.6f}, {0.5f, 1.4f}, {1.0f, 0.6f}};

    engine::RectTransform* offer =
        Element(S::MultipliedText, bar, At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -350.0f}, {700.0f, 110.0f}));
    claim->m_MultipliedText = AddText(*offer, "+0", 96.0f);

    // Centred at 230, the middle of the claim button (150 plus half of 160), and larger than it by
    // 70 units on the left and right and 50 above and below.
    engine::RectTransform* shine =
        Element("Shine", bar, At({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 230.0f}, {700.0f, 260.0f}));
    AddImage(*shine, "ClaimShine", kGold, false);
    shine->GetGameObject().SetActive(false);

    engine::RectTransform* button =
        Element(S::ClaimButton, bar, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 160.0f}));
    claim->m_UIImages.emplace_back(AddImage(*button, "ClaimButton"));
    claim->m_ClaimButton = AddButton(*button, *claim, &game::ClaimScaleBehaviour::Claim);
    engine::RectTransform* adIcon = Element("AdIcon", button->GetGameObject(),
                                            At({0.0f, 0.5f}, {0.5f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f}));
    claim->m_UIImages.emplace_back(AddImage(*adIcon, "AdIcon", kWhite, false));
    adIcon->GetGameObject().SetActive(false);
    // Both start inactive; this list is how the component reaches them, since neither object is
    // stored in a field of its own.
    claim->m_ScaleObjects = {&adIcon->GetGameObject(), &shine->GetGameObject()};
    claim->m_ClaimText = AddText(*Element("Label", button->GetGameObject(), Stretch()), "CLAIM", 72.0f);

    engine::RectTransform* get =
        Element(S::GetButton, bar, At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {420.0f, 110.0f}));
    AddImage(*get, "", kClear);
    AddButton(*get, *claim, &game::ClaimScaleBehaviour::Get);
    AddImage(
        *Element("Coin", get->GetGameObject(), At({0.0f, 0.5f}, {0.5f, 0.5f}, {60.0f, 0.0f}, {70.0f, 70.0f})),
        "Coin", kWhite, false);
    claim->m_GetText = AddText(*Element("Label", get->GetGameObject(), Stretch()), "+0", 60.0f);
    // Built with its handler and label in place but hidden; the component holds the object in
    // m_GetButton and can show it later.
    get->GetGameObject().SetActive(false);
    claim->m_GetButton = &get->GetGameObject();
}

// The tap goes to the view's ProgressPanel, while the button's rect is stored on the owner, so two
// components share this button. It covers 95 to 205 from the bottom, below the claim bar that
// starts at 300, and is hidden at first.
game::MainLevelPassedPanel* BuildMainView(game::LevelPassedPanel& owner) {
    engine::RectTransform* rect = Element(S::MainView, owner.GetGameObject(), Stretch());
    auto* view = rect->GetGameObject().AddComponent<game::MainLevelPassedPanel>();
    BuildChestBar(*view);
    BuildNextFood(*view);
    BuildClaimBar(*view);
    engine::RectTransform* next = Element(S::TapToNextLevel, rect->GetGameObject(),
                                          At({0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {600.0f, 110.0f}));
    AddImage(*next, "", kClear);
    AddButton(*next, *view, &game::MainLevelPassedPanel::ProgressPanel);
    AddText(*Element("Label", next->GetGameObject(), Stretch()), "TAP TO CONTINUE", 56.0f);
    next->GetGameObject().SetActive(false);
    owner.TapToNextLevelButton = next;
    return view;
}

// Makes one tappable option of the chest view, hidden until something activates it. The child must
// keep the name "Label", because BuildChestView looks it up by that name.
engine::Button* AddChoice(engine::GameObject& parent, std::string_view name, glm::vec2 position,
                          glm::vec2 size, std::string sprite, std::string label, float fontSize,
                          game::ChestOpenLevelPassedPanel& view,
                          void (game::ChestOpenLevelPassedPanel::*handler)()) {
    engine::RectTransform* rect = Element(name, parent, At({0.5f, 0.0f}, {0.5f, 0.5f}, position, size));
    // Chosen before the sprite name is moved into AddImage: after the move the string can no
    // longer tell whether a name was given. An option without a sprite gets the clear colour and
    // shows just its label.
    const glm::vec4 color = sprite.empty() ? kClear : kWhite;
    AddImage(*rect, std::move(sprite), color);
    engine::Button* button = AddButton(*rect, view, handler);
    AddText(*Element("Label", rect->GetGameObject(), Stretch()), std::move(label), fontSize);
    rect->GetGameObject().SetActive(false);
    return button;
}

// The chest and the pedestals live on the chest layer under the screen, which the world view never
// draws: ChestImage shows them through their own camera. The stage sits at world height 0, where
// the opened chest's drop to y -2 takes it down out of that view.
void BuildChestStage(game::ChestOpenLevelPassedPanel& view) {
    engine::GameObject* stage = engine::GameObject::Create(std::string(S::ChestStage), &view.GetGameObject());
    stage->SetLayer(ChestTemplates::Layer);
    // Sets the layer on each node itself and does not count on the stage's layer reaching its
    // children. Positions are relative to the stage; the prize parents stand 0.35 to 0.55 above
    // the chest's.
    const auto node = [stage](std::string_view name, glm::vec3 position) {
        engine::GameObject* object = engine::GameObject::Create(std::string(name), stage);
        object->SetLayer(ChestTemplates::Layer);
        object->GetTransform().SetLocalPosition(position);
        return object;
    };
    view.ChestParent = node(S::ChestParent, {0.0f, 0.0f, 0.0f});
    view.PizzaParent = node("PizzaParent", {0.0f, 0.5f, 0.0f});
    view.HandParent = node("HandParent", {0.0f, 0.35f, 0.0f});
    view.ShovelParent = node("ShovelParent", {0.0f, 0.4f, 0.0f});
    view.HotdogParent = node("HotdogParent", {0.0f, 0.5f, 0.0f});
    view.DonutParent = node("DonutParent", {0.0f, 0.55f, 0.0f});
}

game::ChestOpenLevelPassedPanel* BuildChestView(game::LevelPassedPanel& owner) {
    engine::RectTransform* rect = Element(S::ChestView, owner.GetGameObject(), Stretch());
    engine::GameObject& object = rect->GetGameObject();
    // Switched off before the component is added, so the view is wired up while hidden and the
    // main view is the one showing at first.
    object.SetActive(false);
    auto* view = object.AddComponent<game::ChestOpenLevelPassedPanel>();

    engine::RectTransform* image =
        Element(S::ChestImage, object, Centered({0.5f, 0.55f}, {1000.0f, 1000.0f}));
    view->ChestImage = AddImage(*image, "ChestRender", kWhite, false);

    engine::RectTransform* bar =
        Element(S::ChestViewBar, object, At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -520.0f}, {700.0f, 70.0f}));
    AddImage(*bar, "BarBack", kWhite, false);
    view->ProgressImage = AddFill(*Element("Fill", bar->GetGameObject(), Stretch()), "BarFill",
                                  engine::Image::FillMethod::Horizontal);
    view->ProgressBar = &bar->GetGameObject();
    engine::RectTransform* percentage =
        Element("Percentage", object, At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -610.0f}, {400.0f, 80.0f}));
    view->PercentageText = AddText(*percentage, "%0", 56.0f);

    using V = game::ChestOpenLevelPassedPanel;
    // Open and equip share the spot at 520, lose it and next the one at 330, so at most one of
    // each pair should be active at a time.
    view->OpenButton = AddChoice(object, S::OpenButton, {0.0f, 520.0f}, {600.0f, 170.0f}, "OpenChestButton",
                                 "OPEN", 72.0f, *view, &V::OpenClick);
    engine::GameObject& open = view->OpenButton->GetGameObject();
    // The same button goes into two fields of the view; replacing it means setting both.
    view->m_OpenButton = view->OpenButton;
    view->m_AdIcon =
        AddImage(*Element("AdIcon", open, At({0.0f, 0.5f}, {0.5f, 0.5f}, {85.0f, 0.0f}, {90.0f, 90.0f})),
                 "AdIcon", kWhite, false);
    // The label is found by the name AddChoice gives it, and the result is used at once, so
    // renaming that child breaks this line.
    view->m_OpenText = open.GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>();
    view->LoseItButton = AddChoice(object, S::LoseItButton, {0.0f, 330.0f}, {420.0f, 100.0f}, "", "LOSE IT",
                                   52.0f, *view, &V::LoseItClick);
    view->EquipButton = AddChoice(object, S::EquipButton, {0.0f, 520.0f}, {560.0f, 160.0f}, "EquipButton",
                                  "EQUIP", 72.0f, *view, &V::EquipClick);
    view->NextButton = AddChoice(object, S::NextButton, {0.0f, 330.0f}, {420.0f, 100.0f}, "", "NEXT", 52.0f,
                                 *view, &V::NextClick);
    BuildChestStage(*view);
    return view;
}

// Over the whole screen, so nothing under it takes a tap while its bar runs.
void BuildChestPopup(game::LevelPassedPanel& owner) {
    engine::RectTransform* popup = Element(S::ChestPopup, owner.GetGameObject(), Stretch());
    AddImage(*popup, "", kDim);
    engine::RectTransform* box =
        Element("Box", popup->GetGameObject(), Centered({0.5f, 0.5f}, {860.0f, 420.0f}));
    AddImage(*box, "Popup", kWhite, false);
    // The same 820 by 170 as the main view's chest bar, so the fixed offsets in BuildChestRow fit
    // here as well.
    engine::RectTransform* row = Element("Row", box->GetGameObject(),
                                         At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {820.0f, 170.0f}));
    const ChestRow parts = BuildChestRow(row->GetGameObject());
    AddText(*Element("Caption", box->GetGameObject(),
                     At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 90.0f})),
            "NEXT CHEST", 60.0f);
    owner.ChestIcon = parts.icon;
    owner.ChestProgress = parts.fill;
    owner.ChestPercentageText = parts.percentage;
    // The parent is the whole popup and not just the row, so switching it also switches the dimmed
    // backdrop and the box.
    owner.ProgressParent = &popup->GetGameObject();
    popup->GetGameObject().SetActive(false);
}

// Adds one chest per look, in the order of Looks. A missing template is logged but its entry is
// still added with a null template, so that positions in the list keep matching Looks and Icons;
// code reading Chests has to allow for that null. Icons needs at least as many entries as Looks.
void AddChestLooks(game::LevelPassedPanel& owner) {
    for (size_t i = 0; i < ChestTemplates::Looks.size(); ++i) {
        engine::TemplatePtr chest = ObjectTemplates::Find(ChestTemplates::Looks[i]);
        if (!chest)
            engine::Debug::LogError("LevelPassedScreen: the chest template " +
                                    std::string(ChestTemplates::Looks[i]) + " is not registered");
        owner.Chests.push_back(game::ChestItem{std::move(chest), std::string(ChestTemplates::Icons[i])});
    }
}

}  // namespace

void LevelPassedScreen::Build(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::LevelPassedPanel>(GameScreens::LevelPassedPanel, canvas);
    gui.LevelPassedPanel = owner;
    engine::GameObject& panel = owner->GetGameObject();
    // The dim backdrop sits on the panel's own rect, so it belongs to the panel and needs no child
    // element.
    AddImage(*panel.GetComponent<engine::RectTransform>(), "", kDim, false);

    engine::RectTransform* title =
        Element(S::Title, panel, At({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -360.0f}, {960.0f, 140.0f}));
    owner->LevelCompletedText = AddText(*title, "", 88.0f);
    owner->m_TextY = {TitleYWithoutFood};

    // The owner's pointers to its two views are set here, from what the builders return; the popup
    // has no component of its own, so BuildChestPopup writes its parts straight into the owner.
    owner->m_MainMenuPanel = BuildMainView(*owner);
    owner->m_ChestOpenLevelPassedPanel = BuildChestView(*owner);
    BuildChestPopup(*owner);
    AddChestLooks(*owner);
}

}  // namespace content
