/*
 * Builds the script of a tour through the game: settings, a level with a video-multiplied reward,
 * the debug panel, the shop, a chest level, the level range and the data reset. Steps only
 * collects closures; the tour calls them later, when Steps has long returned, so they hold copies
 * and share one Memory. Small builders make the common kinds of step: tap, wait, act, click in the
 * debug panel. The order is part of the script, since a step relies on the screen, coins and level
 * that earlier ones left behind.
 */
#include "frontend/app/StandardTour.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/scenes/GameScreens.h"
#include "content/scenes/screens/LevelPassedScreen.h"
#include "content/scenes/screens/MainMenuScreen.h"
#include "content/scenes/screens/ShopScreen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/text/Parse.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Registry.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/services/DebugOptions.h"

namespace frontend {
namespace {

using content::GameScreens;
using content::LevelPassedScreen;
using content::ShopScreen;
using game::GameState;
using Step = Tour::Step;
using Context = Tour::Context;
using Options = game::DebugOptions::Names;

// A person reads a screen a moment before tapping it.
constexpr double kReact = 0.3;
// The steering finger sweeps this far either side of the middle, this often.
constexpr float kSweepFraction = 0.22f;
// Seconds for one full swing, right, left and back to the middle.
constexpr double kSweepPeriod = 3.0;
// Share of the window's height at which the finger stays while it sweeps.
constexpr float kFingerHeight = 0.75f;
// Limits the steering and, separately, the wait for the level to be passed.
constexpr double kLevelSeconds = 120.0;
// The panel's item must have been there for more than this many frames in a row.
constexpr int kPanelSettleFrames = 10;

// The pizza tab's row of tier tabs.
std::string_view PizzaTiers() {
    // Static because a view of it is returned: the string has to outlive the steps that carry the
    // view.
    static const std::string name =
        std::string(ShopScreen::TabNames[0]) + std::string(ShopScreen::TierRowSuffix);
    return name;
}

// What the steps remember between them.
struct Memory {
    // The level of the first menu. Later steps expect this number plus 1 and plus 2.
    int startLevel = 0;
    // The camera setting before the first switch, to compare with afterwards.
    bool zoomed = false;
    // Carried over from one level to the next, so the steering step must clear it when it lifts
    // the finger.
    bool fingerDown = false;
    // The last place sent to the host; the release happens there.
    glm::vec2 finger{0.0f};
};

// Without a game manager the game counts as loading, so the waits for another state simply go on.
GameState State() {
    const game::GameManager* manager = game::GameManager::Instance();
    return manager ? manager->GameState() : GameState::Loading;
}

// The state alone is not enough: the level must exist and the manager's first update must be over,
// the same test App uses before it calls the level shown.
bool MenuAt(int level) {
    const game::GameManager* manager = game::GameManager::Instance();
    return manager && manager->GameState() == GameState::MainMenu && manager->CurrentLevel &&
           !manager->FirstUpdate && game::Registry::CurrentLevelNo() == level;
}

// Passing `level` fills the chest, with something left to win.
bool FillsChest(int level) {
    // No panel, no chests or nothing left to win all answer false. Otherwise the panel's own
    // calculation is asked, with the game's current gift box settings, and a target of 1.0 or more
    // is a full chest.
    const game::GuiManager* gui = game::GuiManager::Instance();
    const game::LevelPassedPanel* panel = gui ? gui->LevelPassedPanel.Get() : nullptr;
    if (!panel || panel->Chests.empty() || game::LevelPassedPanel::IsAllOwned()) return false;
    return game::LevelPassedPanel::ChestStatusFor(level, game::GameManager::GiftBoxStart(),
                                                  game::GameManager::GiftBoxFrequency(),
                                                  game::LevelPassedPanel::ChestSkinInterval(), panel->Chests)
               .TargetPercentage() >= 1.0f;
}

// Taps once the target is tappable and the step has lasted settle seconds; both must hold in the
// same frame. The path is copied into each closure because they run after this call. Explain says
// why the target could not be tapped.
Step Tap(std::string what, Tour::Names path, double settle = kReact, double timeout = 10.0) {
    Step step;
    step.What = std::move(what);
    step.Until = [path, settle](Context& c) { return c.SecondsInStep() >= settle && c.Tappable(path); };
    step.Then = [path](Context& c) { c.Tap(path); };
    step.Explain = [path](Context& c) { return c.WhyNotTappable(path); };
    step.TimeoutSeconds = timeout;
    return step;
}

// Only waits: the step has a condition and a time limit but no action.
Step Await(std::string what, std::function<bool(Context&)> until, double timeout = 10.0) {
    Step step;
    step.What = std::move(what);
    step.Until = std::move(until);
    step.TimeoutSeconds = timeout;
    return step;
}

// Only acts: there is no condition to wait for, so whatever the action needs must be ensured by
// the step before it.
Step Act(std::string what, std::function<void(Context&)> then) {
    Step step;
    step.What = std::move(what);
    step.Then = std::move(then);
    return step;
}

// A click on the debug panel's option: buttons in their middle, a field at its left, a slider at
// the end of its track.
void ClickPanel(Context& c, const DebugPanelItem& item, bool sliderEnd = false) {
    // For an item from (100, 40) to (300, 60) with a frame 150 wide, a button is clicked at (200,
    // 50), a field at (108, 50) and a slider's end at (248, 50). The small insets keep the click
    // inside the frame.
    const float y = (item.Min.y + item.Max.y) * 0.5f;
    if (item.Kind == engine::DebugOptionKind::Action)
        c.Click({(item.Min.x + item.Max.x) * 0.5f, y});
    else if (sliderEnd)
        c.Click({item.Min.x + item.FrameWidth - 2.0f, y});
    else
        c.Click({item.Min.x + 8.0f, y});
}

Step PanelClick(std::string what, std::string_view option, bool sliderEnd = false) {
    Step step;
    step.What = std::move(what);
    // A panel just opened sizes itself over its first frames: click once its layout has settled.
    step.Until = [option, frames = 0](Context& c) mutable {
        // The count lives in the closure, which is why the lambda is mutable. It falls back to 0
        // when the item disappears, so the click comes at the 11th frame in a row, about 0.2 s at
        // 60 fps and well within the limit of 2 s.
        frames = c.PanelItem(option) ? frames + 1 : 0;
        return frames > kPanelSettleFrames;
    };
    // The item can be dereferenced because Until has just seen it. It is looked up again to click
    // at its current place.
    step.Then = [option, sliderEnd](Context& c) { ClickPanel(c, *c.PanelItem(option), sliderEnd); };
    step.TimeoutSeconds = 2.0;
    return step;
}

// From a level's menu: start, steer with one finger to the finish, serve, pass.
void PlayLevel(std::vector<Step>& steps, const std::shared_ptr<Memory>& memory, const std::string& name) {
    // Appends the steps of one level and expects its menu to be on screen. It ends on the
    // level-passed screen; claiming the reward is left to the caller.
    steps.push_back(Tap("tap to start " + name, {GameScreens::TapToStart}));
    steps.push_back(
        Await("the run of " + name + " starts", [](Context&) { return State() == GameState::Playing; }));
    Step steer;
    steer.What = "steer " + name + " to the finish, then serve";
    // Ends at the serve button or at a level already passed, so a level that passes without
    // serving does not hang the step.
    steer.Until = [](Context& c) {
        return c.Tappable({GameScreens::PlayPanel, content::MainMenuScreen::ServeButton}) ||
               State() == GameState::LevelPassed;
    };
    steer.While = [memory](Context& c) {
        const glm::vec2 size = c.WindowSize();
        // A sine around the middle: in a window 1000 wide the finger is at 500 at the start, 720
        // after 0.75 s, back at 500 after 1.5 s and at 280 after 2.25 s.
        const float x =
            size.x * (0.5f + kSweepFraction *
                                 float(std::sin(glm::two_pi<double>() * c.SecondsInStep() / kSweepPeriod)));
        memory->finger = {x, size.y * kFingerHeight};
        // One press, then only moves, so the game sees a single finger dragged for the whole run.
        if (!memory->fingerDown) {
            c.Host().Press(memory->finger);
            memory->fingerDown = true;
        } else {
            c.Host().Move(memory->finger);
        }
    };
    // The finger is lifted before the button is tapped, and only if it was put down: Until may
    // hold before the first sweep.
    steer.Then = [memory](Context& c) {
        if (memory->fingerDown) c.Host().Release(memory->finger);
        memory->fingerDown = false;
        // If the level has already been passed there is nothing left to serve.
        if (State() == GameState::Playing)
            c.Tap({GameScreens::PlayPanel, content::MainMenuScreen::ServeButton});
    };
    steer.TimeoutSeconds = kLevelSeconds;
    steps.push_back(std::move(steer));
    steps.push_back(Await(
        name + " is passed", [](Context&) { return State() == GameState::LevelPassed; }, kLevelSeconds));
}

// Two waits, because "no video showing" is also true before the video starts; without the first
// the second would end at once.
void WatchVideo(std::vector<Step>& steps, const std::string& what) {
    steps.push_back(Await(
        "the video for " + what + " plays", [](Context& c) { return c.Host().VideoShowing(); }, 5.0));
    steps.push_back(Await(
        "the video for " + what + " is watched to the end",
        [](Context& c) { return !c.Host().VideoShowing(); }, 30.0));
}

// The field is clicked first so that the typing goes to it. Needs the debug panel to be open.
void SetCoins(std::vector<Step>& steps, int coins) {
    const std::string text = std::to_string(coins);
    steps.push_back(PanelClick("click the coins field", Options::Coins));
    steps.push_back(Act("type " + text + " and enter", [text](Context& c) {
        c.Wait(1);
        c.Type(text);
        c.Key(TourKey::Enter);
    }));
    // At once: the frame after the panel took it.
    steps.push_back(Await(
        "the coin counter shows " + text,
        [text, coins](Context& c) {
            // Both the label on screen and the stored count must match. The label is compared as
            // text, so it has to show the bare number: 1000, not 1,000.
            return c.Text({GameScreens::CoinCounter, GameScreens::CoinText}) == text &&
                   game::Registry::CoinCount() == coins;
        },
        0.1));
}

}  // namespace

// Needs a start one level below a chest level. The closures keep the shared memory alive after
// this function returns.
std::vector<Tour::Step> StandardTour::Steps() {
    auto memory = std::make_shared<Memory>();
    std::vector<Step> steps;

    // The menu, its level caption, and the settings opened and closed.
    steps.push_back(Await(
        "the main menu shows its level",
        [](Context& c) {
            // The caption may be missing while the screen is still being built, so it is tested
            // before it is searched.
            const auto caption = c.Text({GameScreens::MainMenuPanel, GameScreens::LevelText});
            return c.SecondsInStep() >= 0.5 && MenuAt(game::Registry::CurrentLevelNo()) && caption &&
                   caption->find("关卡") != std::string::npos;
        },
        20.0));
    steps.push_back(Act("check the next level fills a chest; shoot the menu", [memory](Context& c) {
        // The chest is checked here, at the start, so that a wrong start level fails at once and
        // not after a whole level has been played. Starting at 4, level 5 must fill the chest.
        // Fail returns early, so no shot is asked for then.
        memory->startLevel = game::Registry::CurrentLevelNo();
        if (!FillsChest(memory->startLevel + 1))
            return c.Fail("level " + std::to_string(memory->startLevel + 1) +
                          " fills no chest: start the tour one level before a chest level (e.g. --level 4)");
        c.Shoot("menu");
    }));
    steps.push_back(Tap("open the settings", {GameScreens::SettingsButton}));
    steps.push_back(
        Tap("close the settings", {GameScreens::SettingsPanel, GameScreens::SettingsCloseButton}, 0.5));
    steps.push_back(
        Await("the settings are closed", [](Context& c) { return !c.Shown({GameScreens::SettingsPanel}); }));

    // The first level, paid multiplied after a video watched to the end.
    PlayLevel(steps, memory, "the first level");
    // Waits a full second here, longer than for most taps, before the bar is shot.
    steps.push_back(Tap("shoot the claim bar and claim",
                        {GameScreens::LevelPassedPanel, LevelPassedScreen::ClaimButton}, 1.0, 10.0));
    // Replaces only the action of the step just added; its condition, explanation and time limit
    // stay. The shot is asked for before the tap.
    steps.back().Then = [](Context& c) {
        c.Shoot("claim");
        c.Tap({GameScreens::LevelPassedPanel, LevelPassedScreen::ClaimButton});
    };
    WatchVideo(steps, "the multiplier");
    // Menu and level number are checked together, so returning to the old level's menu does not
    // pass.
    steps.push_back(Await(
        "the menu of the next level", [memory](Context&) { return MenuAt(memory->startLevel + 1); }, 20.0));

    // The debug panel: coins at once, the camera switched and back.
    steps.push_back(Act("open the debug panel", [](Context& c) { c.Key(TourKey::DebugPanel); }));
    steps.push_back(Await(
        "the debug panel is open", [](Context& c) { return c.Host().DebugPanelOpen(); }, 2.0));
    // Each amount is set and checked in turn. The last one stays and is what the shop's unlock is
    // paid with.
    for (int coins : kCoins) SetCoins(steps, coins);
    steps.push_back(Act("shoot the debug panel", [memory](Context& c) {
        // Remembered just before the clicks, so the two checks below work whichever way the camera
        // was set: first it must differ, then be the same again.
        memory->zoomed = game::Registry::CameraZoomed();
        c.Shoot("debug");
    }));
    steps.push_back(PanelClick("switch the camera", Options::SwitchCamera));
    steps.push_back(Await(
        "the camera is switched",
        [memory](Context&) { return game::Registry::CameraZoomed() != memory->zoomed; }, 0.5));
    steps.push_back(PanelClick("switch the camera again", Options::SwitchCamera));
    steps.push_back(Await(
        "the camera is back", [memory](Context&) { return game::Registry::CameraZoomed() == memory->zoomed; },
        0.5));
    // The key that opened the panel closes it too.
    steps.push_back(Act("close the debug panel", [](Context& c) { c.Key(TourKey::DebugPanel); }));
    steps.push_back(Await(
        "the debug panel is closed", [](Context& c) { return !c.Host().DebugPanelOpen(); }, 2.0));

    // The shop: a tier tab, a random unlock paid with the coins, closed again.
    steps.push_back(Tap("open the shop", {GameScreens::MainMenuPanel, GameScreens::ShopButton}));
    steps.push_back(Tap("pick the second pizza tier",
                        {GameScreens::ShopPanel, PizzaTiers(), ShopScreen::TierNames[1]}, 0.5));
    // Proves that the tap took effect: the highlight must be shown inside the second tier's own
    // tab.
    steps.push_back(Await("the second tier is active", [](Context& c) {
        return c.Shown(
            {GameScreens::ShopPanel, PizzaTiers(), ShopScreen::TierNames[1], ShopScreen::TabHighlight});
    }));
    steps.push_back(Act("check the unlock is affordable; shoot the shop", [](Context& c) {
        const auto price = c.Text({GameScreens::ShopPanel, ShopScreen::UnlockText});
        // Cuts the label at its first character that is not a digit, so "500 coins" gives 500.
        // With digits only, the search finds nothing and the whole text is used.
        const size_t digits = price ? price->find_first_not_of("0123456789") : 0;
        const auto value =
            price ? engine::ParseInt(std::string_view(*price).substr(0, digits)) : std::nullopt;
        // A missing or unreadable price fails the tour like one that is too high, and the message
        // shows the text found, or "?" when there is none.
        if (!value || *value > game::Registry::CoinCount())
            return c.Fail("the unlock costs \"" + price.value_or("?") + "\", more than the " +
                          std::to_string(game::Registry::CoinCount()) + " coins held");
        c.Shoot("shop");
    }));
    // No settling time: the shop was shot in the step before, so the tap comes as soon as the
    // button takes it.
    steps.push_back(Tap("unlock a random item", {GameScreens::ShopPanel, ShopScreen::UnlockButton}, 0.0));
    // The image that blocks clicks marks a running unlock. As with the videos, it must first
    // appear and then go, or the second wait would pass before the unlock began.
    steps.push_back(Await(
        "the unlock runs",
        [](Context& c) {
            return c.Shown({GameScreens::ShopPanel, ShopScreen::IgnoreClickImage});
        },
        1.0));
    steps.push_back(Await(
        "the unlock is done",
        [](Context& c) {
            return !c.Shown({GameScreens::ShopPanel, ShopScreen::IgnoreClickImage});
        },
        5.0));
    steps.push_back(Tap("close the shop", {GameScreens::ShopPanel, GameScreens::ShopExitButton}, 0.5));
    steps.push_back(
        Await("the shop is closed", [](Context& c) { return !c.Shown({GameScreens::ShopPanel}); }));

    // The second level, paid plainly, and the chest it fills opened with a video.
    PlayLevel(steps, memory, "the chest level");
    // The other way out of the level-passed screen: this button instead of the claim button, and
    // no video is awaited.
    steps.push_back(
        Tap("take the plain reward", {GameScreens::LevelPassedPanel, LevelPassedScreen::GetButton}, 0.5));
    // Allowed 20 s, as the button must first become tappable after the reward was taken.
    steps.push_back(
        Tap("shoot the chest and open it",
            {GameScreens::LevelPassedPanel, LevelPassedScreen::ChestView, LevelPassedScreen::OpenButton},
            kReact, 20.0));
    steps.back().Then = [](Context& c) {
        c.Shoot("chest");
        c.Tap({GameScreens::LevelPassedPanel, LevelPassedScreen::ChestView, LevelPassedScreen::OpenButton});
    };
    WatchVideo(steps, "the chest");
    steps.push_back(
        Tap("go on with the chest's gift",
            {GameScreens::LevelPassedPanel, LevelPassedScreen::ChestView, LevelPassedScreen::NextButton},
            kReact, 15.0));
    // Two levels have been passed since the tour began, hence plus 2.
    steps.push_back(Await(
        "the menu after the chest level", [memory](Context&) { return MenuAt(memory->startLevel + 2); },
        20.0));

    // The level option is bounded by the catalogue; the data reset empties the store.
    steps.push_back(Act("open the debug panel again", [](Context& c) { c.Key(TourKey::DebugPanel); }));
    // The next step dereferences this item without a test, so it must have been drawn first.
    steps.push_back(Await(
        "the level option is drawn", [](Context& c) { return c.PanelItem(Options::Level) != nullptr; }, 2.0));
    steps.push_back(Act("check the level range is the catalogue's; drag it to its end", [](Context& c) {
        const DebugPanelItem& item = *c.PanelItem(Options::Level);
        const game::GameManager* manager = game::GameManager::Instance();
        const double levels = manager ? double(manager->ActiveLevels().size()) : 0.0;
        // The range must match exactly: with 50 active levels it is 1 to 50. Whole numbers of this
        // size are exact as doubles, so a plain comparison will do. A missing manager counts as 0
        // levels.
        if (!item.Range || item.Range->Min != 1.0 || item.Range->Max != levels)
            return c.Fail("the level option spans " +
                          (item.Range
                               ? std::to_string(item.Range->Min) + "-" + std::to_string(item.Range->Max)
                               : std::string("nothing")) +
                          ", not the catalogue's 1-" + std::to_string(int(levels)));
        // A click at the end of the track picks the highest level, which the next step waits for.
        ClickPanel(c, item, true);
    }));
    // The menu's caption follows at the next change of state; the level is there at once.
    steps.push_back(Await(
        "the game is at the catalogue's last level",
        [](Context&) {
            const game::GameManager* manager = game::GameManager::Instance();
            return manager && MenuAt(int(manager->ActiveLevels().size()));
        },
        2.0));
    // Near the end on purpose: it wipes the coins and the level number that the earlier steps
    // build on.
    steps.push_back(PanelClick("reset the data", Options::ResetData));
    steps.push_back(Await(
        "the store is empty",
        [](Context&) {
            // The keys must be gone, not merely set to zero, so the store is asked directly and
            // not through the registry.
            const engine::PreferenceStore& store = engine::Services::Preferences();
            return !store.HasKey("CurrentLevelKey") && !store.HasKey("CoinCountKey");
        },
        0.5));
    steps.push_back(Act("close the debug panel", [](Context& c) { c.Key(TourKey::DebugPanel); }));
    steps.push_back(Await(
        "the debug panel is closed", [](Context& c) { return !c.Host().DebugPanelOpen(); }, 2.0));
    return steps;
}

}  // namespace frontend
