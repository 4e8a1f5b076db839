#include "content/scenes/GameScreens.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/OfflineEarningPanel.h"
#include "game/screens/PlayPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopPanel.h"

namespace content {
namespace {

using Gui = game::GuiManager;

constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

// Where an element sits in its parent, in canvas units.
struct Layout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

constexpr Layout Stretch() {
    return Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}
constexpr Layout At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    return Layout{anchor, anchor, pivot, position, size};
}

engine::RectTransform* Element(std::string_view name, engine::GameObject& parent, const Layout& layout) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(layout.anchorMin, layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetAnchoredPosition(layout.position);
    rect->SetSizeDelta(layout.size);
    return rect;
}

engine::Image* AddImage(engine::RectTransform& rect, std::string sprite, glm::vec4 color = glm::vec4(1.0f),
                        bool raycast = true) {
    auto* image = rect.GetGameObject().AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* AddText(engine::RectTransform& rect, std::string text, float fontSize,
                      engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter) {
    auto* label = rect.GetGameObject().AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// A button that calls `handler` on the screen manager, if it is still there.
engine::Button* AddButton(engine::RectTransform& rect, engine::Ref<Gui> gui, void (Gui::*handler)()) {
    auto* button = rect.GetGameObject().AddComponent<engine::Button>();
    button->OnClick.AddListener([gui, handler] {
        if (Gui* manager = gui.Get()) (manager->*handler)();
    });
    return button;
}

// A full-screen panel, hidden until its state comes.
template <class Panel>
Panel* AddPanel(std::string_view name, engine::GameObject& canvas) {
    engine::GameObject& object = Element(name, canvas, Stretch())->GetGameObject();
    object.SetActive(false);
    return object.AddComponent<Panel>();
}

// The balance, its icon (where every flying coin lands) and the hidden coin the flights clone,
// all in one holder so the coins' anchored positions share the icon's frame.
void BuildCoinCounter(engine::GameObject& canvas, Gui& gui) {
    engine::RectTransform* holder = Element(
        GameScreens::CoinCounter, canvas, At({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {320.0f, 96.0f}));
    AddImage(*holder, "CoinCounterBack", glm::vec4(1.0f), false);
    const Layout iconPlace = At({0.0f, 0.5f}, {0.5f, 0.5f}, {48.0f, 0.0f}, {84.0f, 84.0f});

    engine::RectTransform* icon = Element(GameScreens::CoinIcon, holder->GetGameObject(), iconPlace);
    AddImage(*icon, "Coin", glm::vec4(1.0f), false);
    gui.m_TargetTransform = icon;

    engine::RectTransform* text = Element(GameScreens::CoinText, holder->GetGameObject(),
                                          At({0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {210.0f, 84.0f}));
    gui.m_CoinTexts.emplace_back(AddText(*text, "0", 56.0f, engine::Text::Alignment::MiddleLeft));

    engine::RectTransform* coin = Element(GameScreens::FlyingCoin, holder->GetGameObject(), iconPlace);
    AddImage(*coin, "Coin", glm::vec4(1.0f), false);
    coin->GetGameObject().SetActive(false);
    gui.m_RectTransform = coin;
}

void BuildMainMenu(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::MainMenuPanel>(GameScreens::MainMenuPanel, canvas);
    gui.MainMenuPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    // The whole screen starts the level; the shop button lies on top of it.
    engine::RectTransform* tap = Element(GameScreens::TapToStart, *panel, Stretch());
    AddImage(*tap, "", kClear);
    AddButton(*tap, &gui, &Gui::OnMainMenuStartClicked);
    engine::RectTransform* hint =
        Element("TapToStartText", *panel, At({0.5f, 0.25f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f}));
    AddText(*hint, "TAP TO START", 86.0f);
    engine::RectTransform* shop = Element(GameScreens::ShopButton, *panel,
                                          At({1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 260.0f}, {180.0f, 180.0f}));
    AddImage(*shop, "ShopIcon");
    AddButton(*shop, &gui, &Gui::ShopOpenClick);
}

void BuildGameover(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::GameoverPanel>(GameScreens::GameoverPanel, canvas);
    gui.GameoverPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    engine::RectTransform* title =
        Element("Title", *panel, At({0.5f, 0.65f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 140.0f}));
    AddText(*title, "LEVEL FAILED", 96.0f);
    engine::RectTransform* restart = Element(GameScreens::TapToRestartButton, *panel,
                                             At({0.5f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 160.0f}));
    AddImage(*restart, "Button");
    AddButton(*restart, &gui, &Gui::OnGameOverRestartClicked);
    AddText(*Element("Label", restart->GetGameObject(), Stretch()), "TAP TO RESTART", 64.0f);
}

void BuildLevelPassed(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::LevelPassedPanel>(GameScreens::LevelPassedPanel, canvas);
    gui.LevelPassedPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    engine::RectTransform* title =
        Element("Title", *panel, At({0.5f, 0.75f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 140.0f}));
    AddText(*title, "", 96.0f);
}

// The top-left corner: settings outside a run, restart during one.
void BuildCornerButtons(engine::GameObject& canvas, Gui& gui) {
    const Layout corner = At({0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -40.0f}, {110.0f, 110.0f});
    engine::RectTransform* settings = Element(GameScreens::SettingsButton, canvas, corner);
    AddImage(*settings, "SettingsIcon");
    AddButton(*settings, &gui, &Gui::OnSettingsPressed);
    gui.SettingsButton = settings;

    engine::RectTransform* restart = Element(GameScreens::RestartButton, canvas, corner);
    AddImage(*restart, "RestartIcon");
    AddButton(*restart, &gui, &Gui::RestartButtonClick)->OnClick.AddListener([] {
        if (game::GameManager* manager = game::GameManager::Instance()) manager->Restart();
    });
    restart->GetGameObject().SetActive(false);
    gui.RestartButton = restart;
}

void BuildShop(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::ShopPanel>(GameScreens::ShopPanel, canvas);
    gui.ShopPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    AddImage(*panel->GetComponent<engine::RectTransform>(), "ShopBackground");
    engine::RectTransform* exit =
        Element(GameScreens::ShopExitButton, *panel,
                At({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -170.0f}, {110.0f, 110.0f}));
    AddImage(*exit, "CloseIcon");
    AddButton(*exit, &gui, &Gui::CloseShop);
}

void BuildSettings(engine::GameObject& canvas, Gui& gui) {
    auto* owner = AddPanel<game::SettingsPanel>(GameScreens::SettingsPanel, canvas);
    gui.SettingsPanel = owner;
    engine::GameObject* panel = &owner->GetGameObject();
    // The dimmed backdrop takes every touch meant for what lies below.
    AddImage(*panel->GetComponent<engine::RectTransform>(), "", kDim);
    engine::RectTransform* container =
        Element("SettingsContainer", *panel, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 900.0f}));
    AddImage(*container, "Panel");
    AddText(*Element("Title", container->GetGameObject(),
                     At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 110.0f})),
            "SETTINGS", 72.0f);
    engine::RectTransform* close =
        Element(GameScreens::SettingsCloseButton, container->GetGameObject(),
                At({1.0f, 1.0f}, {0.5f, 0.5f}, {-30.0f, -30.0f}, {110.0f, 110.0f}));
    AddImage(*close, "CloseIcon");
    AddButton(*close, &gui, &Gui::OnSettingsCloseClicked);
}

// Shown over everything; a tap anywhere on it puts it away.
void BuildBistroPopup(engine::GameObject& canvas, Gui& gui) {
    engine::RectTransform* popup = Element(GameScreens::BistroPopup, canvas, Stretch());
    AddImage(*popup, "", kClear);
    engine::GameObject& object = popup->GetGameObject();
    object.AddComponent<engine::Button>()->OnClick.AddListener(
        [ref = engine::Ref<engine::GameObject>(&object)] {
            if (engine::GameObject* o = ref.Get()) o->SetActive(false);
        });
    engine::RectTransform* box =
        Element("Box", object, At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 260.0f}));
    AddImage(*box, "Popup", glm::vec4(1.0f), false);
    AddText(*Element("Message", box->GetGameObject(), Stretch()), "UNLOCK THE TABLES IN ORDER", 56.0f);
    object.SetActive(false);
    gui.m_BistroPopup = &object;
}

// An invisible touch area in the bottom-left corner and the display it toggles.
void BuildFrameRate(engine::GameObject& canvas, Gui& gui) {
    engine::RectTransform* button = Element(GameScreens::FpsButton, canvas,
                                            At({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 160.0f}));
    AddImage(*button, "", kClear);
    AddButton(*button, &gui, &Gui::FpsButtonPressed);
    engine::RectTransform* text = Element(GameScreens::FpsText, canvas,
                                          At({0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -170.0f}, {260.0f, 60.0f}));
    gui.m_FpsText = AddText(*text, "", 40.0f, engine::Text::Alignment::MiddleLeft);
    text->GetGameObject().SetActive(false);
}

}  // namespace

// Children are drawn and hit in order: state panels, the corner buttons, then the overlays.
game::GuiManager* BuildGameScreens() {
    Gui* gui = nullptr;
    engine::Instantiate(engine::Template(std::string(GameScreens::Canvas), [&gui](engine::GameObject& root) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution(kReferenceResolution);
        canvas->SetMatchWidthOrHeight(0.0f);
        gui = root.AddComponent<Gui>();

        engine::RectTransform* level = Element(
            GameScreens::LevelText, root, At({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {520.0f, 96.0f}));
        gui->LevelText = AddText(*level, "", 64.0f);

        BuildMainMenu(root, *gui);
        gui->PlayPanel = AddPanel<game::PlayPanel>(GameScreens::PlayPanel, root);
        BuildLevelPassed(root, *gui);
        BuildGameover(root, *gui);
        BuildCornerButtons(root, *gui);
        gui->OfflineEarningPanel =
            AddPanel<game::OfflineEarningPanel>(GameScreens::OfflineEarningPanel, root);
        BuildShop(root, *gui);
        BuildCoinCounter(root, *gui);
        BuildSettings(root, *gui);
        BuildBistroPopup(root, *gui);
        BuildFrameRate(root, *gui);
    }));
    return gui;
}

}  // namespace content
