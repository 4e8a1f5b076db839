/*
 * Connects the debug panel to the game. OnStartup registers the controls, whose callbacks run on
 * the single container, and the container reads and writes through the game manager and the
 * registry. A setter that goes through raises PropertyChanged, and the connection made in
 * OnStartup passes the change on to the panel under its shown name. The static reset drops that
 * connection, so OnStartup has to run again before the panel hears of further changes.
 */
#include "game/services/DebugOptions.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "game/core/GameManager.h"
#include "game/core/Registry.h"
#include "game/runner/CameraManager.h"
#include "game/services/DebugOptionsCustomization.h"

namespace game {
namespace {

struct DebugOptionsStatics {
    engine::Connection panelConnection;
};

// Built on first use, so neither the reset nor OnStartup depends on the order in which static
// objects are initialised.
DebugOptionsStatics& S() {
    static DebugOptionsStatics statics;
    return statics;
}

const engine::StaticReset s_debugOptionsReset{"game.DebugOptions", [] {
                                      S().panelConnection.Disconnect();
                                      // Clears every other listener too; the container itself
                                      // stays and can be connected to again.
                                      DebugOptions::Current().PropertyChanged.Clear();
                                  }};

// The panel knows an option by its shown name, the container's listeners by the property's.
std::string_view ShownName(std::string_view propertyName) {
    // Of the properties raised here, only this one is shown under another name: "LevelNo" reaches
    // the panel as "Level", while "Speed" passes unchanged.
    if (propertyName == "LevelNo") return DebugOptions::Names::Level;
    return propertyName;
}

// Looks the manager up afresh on each call and logs what could not be done. The argument completes
// the sentence: SetCoins(50) without a manager logs "no GameManager to set the coins to 50".
GameManager* Manager(std::string_view wanted) {
    GameManager* manager = GameManager::Instance();
    if (!manager) engine::Debug::LogError("DebugOptions: no GameManager to " + std::string(wanted));
    return manager;
}

}  // namespace

DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

void DebugOptions::OnStartup() {
    using N = Names;
    using C = Categories;
    engine::DebugOptionsPanel& panel = engine::Services::DebugOptions();
    // The callbacks below capture this reference; it stays valid because the container is a
    // function static, not a scene object.
    DebugOptions& o = Current();

    panel.AddIntSlider(
        C::SetLevel, N::Level, LevelNoMin, LevelNoMax, [&o] { return o.LevelNo(); },
        [&o](int value) { o.SetLevelNo(value); });
    panel.AddAction(C::Level, N::ProgressGame, [&o] { o.ProgressGame(); });
    panel.AddAction(C::Settings, N::ResetData, [&o] { o.ResetData(); });
    panel.AddAction(C::Settings, N::Restart, [&o] { o.Restart(); });
    panel.AddAction(C::Settings, N::SwitchCamera, [&o] { o.SwitchCamera(); });
    panel.AddAction(C::Settings, N::BurntCanBoxed, [&o] { o.BurntCanBoxed(); });
    panel.AddIntSlider(
        C::Settings, N::Speed, SpeedMin, SpeedMax, [&o] { return o.Speed(); },
        [&o](int value) { o.SetSpeed(value); });
    // The panel deals in list positions, and the names are indexed by enum value, so position 6
    // casts to P_1080x1920. Reordering the names without the enumeration would select the wrong
    // size.
    panel.AddChoice(
        C::Screen, N::ResolutionPreset,
        std::vector<std::string>(ResolutionPresets::Names.begin(), ResolutionPresets::Names.end()),
        [&o] { return static_cast<int>(o.ResolutionPreset()); },
        [&o](int index) { o.SetResolutionPreset(static_cast<game::ResolutionPreset>(index)); });
    panel.AddIntField(
        C::Economy, N::Coins, [&o] { return o.Coins(); }, [&o](int value) { o.SetCoins(value); });

    // Ranges are found by shown name, so one for the level must be added under "Level", not
    // "LevelNo".
    panel.SetRangeProvider(
        [](std::string_view name) { return DebugOptionsCustomization::GetOptionRange(name); });
    // Reaches the panel installed at the time of the change, never a replaced one.
    S().panelConnection = o.PropertyChanged.Connect([](std::string_view propertyName) {
        engine::Services::DebugOptions().OptionChanged.Raise(ShownName(propertyName));
    });
}

int32_t DebugOptions::LevelNo() const {
    return Registry::CurrentLevelNo();
}

void DebugOptions::SetLevelNo(int32_t value) {
    GameManager* manager = Manager(engine::Format("go to level {0}", value));
    // Leaves before the notification: without a manager no level was set, so listeners are not
    // told of one.
    if (!manager) return;
    manager->GoTo(value, -1);
    OnPropertyChanged("LevelNo");
}

void DebugOptions::ProgressGame() {
    if (GameManager* manager = Manager("progress the game")) manager->ProgressGame();
}

void DebugOptions::ResetData() {
    engine::PreferenceStore& store = engine::Services::Preferences();
    store.DeleteAll();
    store.Save();
}

void DebugOptions::Restart() {
    if (GameManager* manager = Manager("restart")) manager->Restart();
}

void DebugOptions::SwitchCamera() {
    // Flipped before the camera manager is looked up, so the setting changes even without one, and
    // ZoomIn below receives the new value: a stored false becomes true and the camera is given
    // true.
    Registry::SetCameraZoomed(!Registry::CameraZoomed());
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ZoomIn(Registry::CameraZoomed());
    else
        engine::Debug::LogError("DebugOptions: no CameraManager; the camera setting is stored only");
}

void DebugOptions::BurntCanBoxed() {
    // Toggles the registry flag alone; no manager is needed and PropertyChanged is not raised.
    Registry::SetBurntCanEnd(!Registry::BurntCanEnd());
}

int32_t DebugOptions::Speed() const {
    return Registry::Speed();
}

void DebugOptions::SetSpeed(int32_t value) {
    // Stored first because ChangeSpeed takes no value, and saved before the manager is looked up,
    // so the new speed is kept even when there is none.
    Registry::SetSpeed(value);
    Registry::Save();
    if (GameManager* manager = Manager("give the runner the speed")) manager->ChangeSpeed();
    // Raised even without a manager, unlike for the level and the coins, because the stored speed
    // has changed.
    OnPropertyChanged("Speed");
}

game::ResolutionPreset DebugOptions::ResolutionPreset() const {
    return GameManager::ResolutionPreset();
}

void DebugOptions::SetResolutionPreset(game::ResolutionPreset value) {
    // A static call, so the preset can be set before a game manager exists.
    GameManager::SetResolutionPreset(value);
    OnPropertyChanged("ResolutionPreset");
}

int32_t DebugOptions::Coins() const {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CoinCount : 0;
}

void DebugOptions::SetCoins(int32_t value) {
    GameManager* manager = Manager(engine::Format("set the coins to {0}", value));
    if (!manager) return;
    manager->UpdateCoins(value, true);
    OnPropertyChanged("Coins");
}

// Takes the property's name, not the shown one; the translation happens in the panel's connection.
void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
    PropertyChanged.Raise(propertyName);
}

}  // namespace game
