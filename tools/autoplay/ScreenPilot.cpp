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

bool Shown(const engine::Component* component) {
    return component && component->GetGameObject().IsActiveInHierarchy();
}

constexpr std::string_view kMainMenu[] = {GameScreens::TapToStart};
constexpr std::string_view kPlaying[] = {content::MainMenuScreen::ServeButton};
constexpr std::string_view kPassedWithChest[] = {
    LevelPassedScreen::NextButton, LevelPassedScreen::OpenButton, LevelPassedScreen::LoseItButton,
    LevelPassedScreen::GetButton, LevelPassedScreen::TapToNextLevel};
constexpr std::string_view kPassed[] = {LevelPassedScreen::NextButton, LevelPassedScreen::LoseItButton,
                                        LevelPassedScreen::GetButton, LevelPassedScreen::TapToNextLevel};
constexpr std::string_view kGameOver[] = {GameScreens::TapToRestartButton};

}  // namespace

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

namespace {

// What the pilot asks of the object a name search found.
engine::Button* TapTarget(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    if (!button || !button->IsInteractable() || !button->IsEnabled()) return nullptr;
    return button;
}

// The longest list of names one walk looks for; every screen's is shorter.
constexpr size_t kMostNames = 8;

// One walk for a list of names, as a search per name in turn would go: each name's first match is
// the one its own search finds, and only names more wanted than the best found so far are looked
// for. The walk stops once each of those has had its first match: none of them can win any more.
struct NameWalk {
    std::span<const std::string_view> names;
    bool seen[kMostNames] = {};
    size_t best = 0;
    engine::Button* button = nullptr;
    // Names before `best` not seen yet.
    size_t unseen = 0;

    void See(engine::GameObject& o) {
        const std::string& own = o.GetName();
        for (size_t i = 0; i < best; ++i) {
            if (seen[i] || own != names[i]) continue;
            seen[i] = true;
            --unseen;
            if (engine::Button* found = TapTarget(o)) {
                button = found;
                best = i;
                unseen = 0;
                for (size_t k = 0; k < i; ++k) unseen += !seen[k];
                return;
            }
        }
    }
    // Depth first, this object first, inactive ones and all under them passed over; false once done.
    bool Walk(engine::GameObject& o) {
        if (!o.IsActiveInHierarchy()) return true;
        See(o);
        if (unseen == 0) return false;
        for (size_t i = 0; i < o.GetChildCount(); ++i)
            if (!Walk(*o.GetChild(i))) return false;
        return true;
    }
};

}  // namespace

engine::Button* ScreenPilot::FindFirst(engine::GameObject& scope, std::span<const std::string_view> names,
                                       size_t& index) {
    // Beyond what one walk holds, the rest are looked for if none of the first ones is there.
    for (size_t from = 0; from < names.size(); from += kMostNames) {
        NameWalk walk;
        walk.names = names.subspan(from, std::min(kMostNames, names.size() - from));
        walk.best = walk.unseen = walk.names.size();
        walk.Walk(scope);
        if (walk.button) {
            index = from + walk.best;
            return walk.button;
        }
    }
    return nullptr;
}

engine::Button* ScreenPilot::Find(engine::GameObject& scope, std::string_view name) const {
    engine::GameObject* object = scope.FindActiveInChildren(name);
    return object ? TapTarget(*object) : nullptr;
}

bool ScreenPilot::Tap(engine::EventSystem& events, engine::Button& button) {
    auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = button.GetGameObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return false;
    const engine::Rect area = rect->GetWorldRect(canvas->GetCanvasSize());
    const float scale = canvas->GetScaleFactor();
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
        const std::span<const std::string_view> wanted =
            Wanted(int32_t(state), m_Options.openChests && m_OpenTries == 0);
        if (wanted.size() == 1) return tryFind(screen, wanted[0]);
        // Several wanted: one walk of the screen for all of them.
        size_t index = 0;
        if (!(chosen = FindFirst(*screen, wanted, index))) return false;
        chosenName = wanted[index];
        return true;
    };
    search();
    if (!chosen) {
        m_Seen = nullptr;
        m_SeenFrames = 0;
        return false;
    }
    if (m_Seen.Get() != chosen) {
        m_Seen = chosen;
        m_SeenFrames = 0;
    }
    if (++m_SeenFrames < m_Options.reactFrames) return false;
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
