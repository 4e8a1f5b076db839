/*
 * Works the game's menus by tapping one button at a time through the event system. Each Step call
 * looks for a usable button, first on the pop-ups and then on the panel of the current game state,
 * where Wanted gives the names in order of preference. The button must be found on several calls
 * in a row before Tap presses it, so the counters kept between calls only make sense if Step runs
 * regularly, such as once per frame. Step returns true only on a call that made a tap.
 */
#include "tools/autoplay/ScreenPilot.h"

#include <functional>

#include "content/scenes/GameScreens.h"
#include "content/scenes/screens/LevelPassedScreen.h"
#include "content/scenes/screens/MainMenuScreen.h"
#include "content/scenes/screens/OfflineEarningScreen.h"
#include "content/scenes/screens/RateusScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/OfflineEarningPanel.h"
#include "game/screens/PlayPanel.h"
#include "game/screens/RateusPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/ShopManager.h"

namespace autoplay {
namespace {

using content::GameScreens;
using content::LevelPassedScreen;

// A null component counts as hidden, so a caller may dereference the panel once this returns true.
bool Shown(const engine::Component* component) {
    return component && component->GetGameObject().IsActiveInHierarchy();
}

constexpr std::string_view kMainMenu[] = {GameScreens::TapToStart};
constexpr std::string_view kPlaying[] = {content::MainMenuScreen::ServeButton};
// Order is preference: the open button is reached only when no usable next button is found, and it
// comes ahead of the buttons that would leave the chest.
constexpr std::string_view kPassedWithChest[] = {
    LevelPassedScreen::NextButton, LevelPassedScreen::OpenButton, LevelPassedScreen::LoseItButton,
    LevelPassedScreen::GetButton, LevelPassedScreen::TapToNextLevel};
constexpr std::string_view kPassed[] = {LevelPassedScreen::NextButton, LevelPassedScreen::LoseItButton,
                                        LevelPassedScreen::GetButton, LevelPassedScreen::TapToNextLevel};
constexpr std::string_view kGameOver[] = {GameScreens::TapToRestartButton};

}  // namespace

// The spans view constant arrays that live as long as the program, so the result can be kept. A
// state without a list gives an empty span, and the caller's loop then tries nothing.
std::span<const std::string_view> ScreenPilot::Wanted(int32_t gameState, bool openChests) {
    switch (static_cast<game::GameState>(gameState)) {
        case game::GameState::MainMenu:
            return kMainMenu;
        case game::GameState::Playing:
            return kPlaying;
        case game::GameState::LevelPassed:
            if (openChests) return kPassedWithChest;
            return kPassed;
        case game::GameState::GameOver:
            return kGameOver;
        default:
            return {};
    }
}

// An active object with the right name is not enough: without a button that is both interactable
// and enabled the result is null, and the caller moves on to its next name.
engine::Button* ScreenPilot::Find(engine::GameObject& scope, std::string_view name) const {
    engine::GameObject* object = scope.FindActiveInChildren(name);
    if (!object) return nullptr;
    auto* button = object->GetComponent<engine::Button>();
    if (!button || !button->IsInteractable() || !button->IsEnabled()) return nullptr;
    return button;
}

bool ScreenPilot::Tap(engine::EventSystem& events, engine::Button& button) {
    auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = button.GetGameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return false;
    const engine::Rect area = rect->GetWorldRect(canvas->GetCanvasSize());
    const float scale = canvas->GetScaleFactor();
    // Both corner and size are scaled from canvas units: at scale 2, a rect at (10, 20) sized 100
    // by 50 becomes (20, 40) sized 200 by 100. No point back means the button can't be tapped now,
    // and no event is sent.
    const std::optional<glm::vec2> screen =
        events.TapPoint(engine::Rect{area.min * scale, area.size * scale}, button);
    if (!screen) return false;
    events.PointerDown(*screen);
    events.PointerUp(*screen);
    return true;
}

bool ScreenPilot::Step(engine::EventSystem& events) {
    game::GameManager* manager = game::GameManager::Instance();
    game::GuiManager* gui = game::GuiManager::Instance();
    if (!manager || !gui) return false;
    const game::GameState state = manager->GameState();
    // Leaving the passed screen allows one chest opening again on the next one.
    if (state != game::GameState::LevelPassed) m_OpenTries = 0;

    // Pop-ups first: they lie over whatever the state shows. The first button found wins, so the
    // search stops there.
    engine::Button* chosen = nullptr;
    std::string_view chosenName;
    const auto tryFind = [&](engine::GameObject* scope, std::string_view name) {
        if (!scope || !(chosen = Find(*scope, name))) return false;
        chosenName = name;
        return true;
    };
    // The result is left in chosen and chosenName; the returned flag only ends the search early.
    const auto search = [&] {
        if (engine::GameObject* popup = gui->m_BistroPopup.Get(); popup && popup->IsActiveInHierarchy())
            if (tryFind(popup->GetParent(), GameScreens::BistroPopup)) return true;
        if (Shown(gui->RateusPanel.Get()) &&
            tryFind(&gui->RateusPanel->GetGameObject(), content::RateusScreen::LaterButton))
            return true;
        if (Shown(gui->OfflineEarningPanel.Get()) &&
            tryFind(&gui->OfflineEarningPanel->GetGameObject(), content::OfflineEarningScreen::TakeButton))
            return true;
        if (Shown(gui->SettingsPanel.Get()) &&
            tryFind(&gui->SettingsPanel->GetGameObject(), GameScreens::SettingsCloseButton))
            return true;
        if (Shown(gui->ShopPanel.Get()) && tryFind(&gui->GetGameObject(), GameScreens::ShopExitButton))
            return true;
        engine::GameObject* screen = nullptr;
        switch (state) {
            case game::GameState::MainMenu:
                screen = Shown(gui->MainMenuPanel.Get()) ? &gui->MainMenuPanel->GetGameObject() : nullptr;
                break;
            case game::GameState::Playing:
                screen = Shown(gui->PlayPanel.Get()) ? &gui->PlayPanel->GetGameObject() : nullptr;
                break;
            case game::GameState::LevelPassed:
                screen =
                    Shown(gui->LevelPassedPanel.Get()) ? &gui->LevelPassedPanel->GetGameObject() : nullptr;
                break;
            case game::GameState::GameOver:
                screen = Shown(gui->GameoverPanel.Get()) ? &gui->GameoverPanel->GetGameObject() : nullptr;
                break;
            default:
                break;
        }
        if (!screen) return false;
        // After one tap on the open button the list without it is used, so the pilot goes on to
        // the other buttons instead of opening again.
        for (std::string_view name : Wanted(int32_t(state), m_Options.openChests && m_OpenTries == 0))
            if (tryFind(screen, name)) return true;
        return false;
    };
    search();
    // A call that finds nothing breaks the run, so a button that flickers starts its count anew.
    if (!chosen) {
        m_Seen = nullptr;
        m_SeenFrames = 0;
        return false;
    }
    if (m_Seen.Get() != chosen) {
        m_Seen = chosen;
        m_SeenFrames = 0;
    }
    // With reactFrames at 3, a new button counts 1, 2, 3 and is tapped on the third call in a row.
    if (++m_SeenFrames < m_Options.reactFrames) return false;
    // Cleared whether or not the tap succeeds, so a button that stays up waits the full count
    // before the next try.
    m_SeenFrames = 0;
    if (!Tap(events, *chosen)) {
        m_Covered.assign(chosenName);
        return false;
    }
    if (chosenName == LevelPassedScreen::OpenButton) ++m_OpenTries;
    ++m_Taps;
    m_LastTap.assign(chosenName);
    return true;
}

}  // namespace autoplay
