/*
 * Shows the panels that fit the game state, keeps the coin balance with its counters and coin
 * flights, and answers the screen's buttons. Start loads the saved balance and then subscribes to
 * the game manager's state signal; a state change first refreshes visibility and then starts the
 * entered panel's own update. Balance changes run through UpdateTotalMoney, which may launch
 * coroutines that spawn coins at intervals. A reward flight can hold the game manager's
 * WaitingForReward until it ends and then progress the level-passed panel. Opening the shop hides
 * the state panels, and closing it brings back the one matching the current state.
 */
#include "game/screens/GuiManager.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/core/Registry.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/PlayPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/Shown.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopManager.h"

namespace game {
namespace {

// The canvas is arranged so that a UI world unit is this many screen pixels, counted from the
// screen's bottom-left corner: a flight's spawn point (camera pixels / 100) lands on its pixel.
constexpr float kPixelsPerUiUnit = 100.0f;
constexpr float kPhoneXAspect = 2.15f;
constexpr float kTallAspect = 2.0f;

// Constant-initialised, so reading it needs no first-use guard.
constinit engine::Ref<GuiManager> g_Instance;

engine::Ref<GuiManager>& InstanceSlot() {
    return g_Instance;
}

const engine::StaticReset s_guiManagerReset{"game.GuiManager", [] { InstanceSlot().Reset(); }};

// The space flying coins are laid out in: their parent's, or the canvas itself.
engine::RectTransform::Space ParentSpace(const engine::GameObject& coin, const glm::vec2& canvasSize) {
    // Climbs to the nearest ancestor with a RectTransform, passing over plain objects. The canvas
    // test comes first, so a canvas object's own RectTransform is not resolved here and the whole
    // canvas is used instead.
    for (const engine::GameObject* o = coin.GetParent(); o; o = o->GetParent()) {
        if (o->GetComponent<engine::Canvas>()) break;
        if (const auto* rect = o->GetComponent<engine::RectTransform>())
            return rect->ResolveInCanvas(canvasSize);
    }
    return engine::RectTransform::Space::Canvas(canvasSize);
}

// The anchored position that puts `rect`'s pivot on `canvasPoint`, inside `parent`.
glm::vec2 AnchoredPositionAt(const engine::RectTransform& rect, const engine::RectTransform::Space& parent,
                             const glm::vec2& canvasPoint) {
    // Takes the point into the parent's own units by undoing its offset and scale. An axis scaled
    // to zero has no inverse, so it yields 0 rather than a division by zero.
    glm::vec2 local = canvasPoint - parent.offset;
    local.x = parent.scale.x != 0.0f ? local.x / parent.scale.x : 0.0f;
    local.y = parent.scale.y != 0.0f ? local.y / parent.scale.y : 0.0f;
    const engine::Rect& p = parent.local;
    // Anchors are fractions of the parent's rectangle, and the result is measured from the point
    // lying the pivot's fraction of the way between them. With a parent running from -50 to 50, a
    // local 30 stays 30 for anchors at 0.5, but becomes 80 for anchors at 0, whose reference point
    // is -50.
    const glm::vec2 anchorLo = p.min + p.size * rect.GetAnchorMin();
    const glm::vec2 anchorHi = p.min + p.size * rect.GetAnchorMax();
    return local - (anchorLo + (anchorHi - anchorLo) * rect.GetPivot());
}

// A live copy of the coin icon (its layout, image and text) beside it, at `anchored`.
engine::RectTransform* CloneCoin(const engine::RectTransform& source, const glm::vec3& anchored) {
    const engine::GameObject& from = source.GetGameObject();
    // The clone must share the source's parent, because SpawnCoin works out the anchored position
    // in that parent's space. Children of the icon are not copied.
    engine::GameObject* coin = engine::GameObject::Create(from.GetName() + " (Clone)", from.GetParent());
    coin->SetLayer(from.GetLayer());
    coin->GetTransform().SetLocalRotation(from.GetTransform().GetLocalRotation());
    coin->GetTransform().SetLocalScale(from.GetTransform().GetLocalScale());
    auto* rect = coin->AddComponent<engine::RectTransform>();
    rect->SetAnchors(source.GetAnchorMin(), source.GetAnchorMax());
    rect->SetPivot(source.GetPivot());
    rect->SetSizeDelta(source.GetSizeDelta());
    rect->SetAnchoredPosition3D(anchored);
    if (const auto* image = from.GetComponent<engine::Image>()) {
        auto* copy = coin->AddComponent<engine::Image>();
        copy->SetSprite(image->GetSprite());
        copy->SetColor(image->GetColor());
        // A coin in flight must not catch taps meant for the buttons it passes over.
        copy->SetRaycastTarget(false);
        copy->SetPreserveAspect(image->GetPreserveAspect());
    }
    if (const auto* text = from.GetComponent<engine::Text>()) {
        auto* copy = coin->AddComponent<engine::Text>();
        copy->SetText(text->GetText());
        copy->SetColor(text->GetColor());
        copy->SetFont(text->GetFont());
        copy->SetFontSize(text->GetFontSize());
        copy->SetRaycastTarget(false);
    }
    coin->SetActive(true);
    return rect;
}

}  // namespace

GuiManager* GuiManager::Instance() {
    return InstanceSlot().Get();
}

void GuiManager::Awake() {
    // Set in Awake so that Instance() already answers when Start runs. A later manager would take
    // the slot over, which is why OnDestroy checks the owner before clearing it.
    InstanceSlot() = this;
    m_Canvas = GetGameObject().GetComponent<engine::Canvas>();
}

void GuiManager::Start() {
    // The balance starts at zero, so adding the saved count loads it; the initial flag keeps coins
    // from flying.
    UpdateTotalMoney(Registry::CoinCount(), true);
    if (GameManager* manager = GameManager::Instance())
        m_GameStateConnection =
            manager->GameStateChanged.Connect([this](game::GameState state) { OnGameStateChanged(state); });
    else
        engine::Debug::LogError("GuiManager: no GameManager; the panels will not follow the game state");
}

void GuiManager::Update() {
    UpdateFpsToggle();
    if (engine::Text* fps = m_FpsText.Get(); fps && fps->GetGameObject().IsActiveInHierarchy()) {
        const float frame = engine::Time::UnscaledDeltaTime();
        // Unscaled time keeps the reading independent of the game's time scale, and a zero-length
        // frame leaves the old text instead of dividing by zero. A frame of 0.03 s shows 33 FPS.
        if (frame > 0.0f) fps->SetText(engine::Format("{0} FPS", int64_t(std::floor(1.0 / frame))));
    }
}

void GuiManager::OnDestroy() {
    // The connected lambda captures this, so it must not outlive the component.
    m_GameStateConnection.Disconnect();
    if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

glm::vec2 GuiManager::CanvasSize() const {
    if (const engine::Canvas* canvas = m_Canvas.Get()) return canvas->GetCanvasSize();
    return glm::vec2(engine::Screen::Width(), engine::Screen::Height());
}

float GuiManager::AspectRatio() const {
    const glm::vec2 size = CanvasSize();
    return size.x > 0.0f ? size.y / size.x : 0.0f;
}

// A 1080 by 2160 screen gives exactly 2.0, which counts as tall but not as a notch phone; 1080 by
// 2340 gives about 2.17 and is both. A zero width gives 0, so both tests answer false.
float GuiManager::GetAspect() {
    const int width = engine::Screen::Width();
    return width > 0 ? float(engine::Screen::Height()) / float(width) : 0.0f;
}

bool GuiManager::IsPhoneX() {
    return GetAspect() > kPhoneXAspect;
}

bool GuiManager::IsTallScreen() {
    return GetAspect() >= kTallAspect;
}

void GuiManager::UpdateTotalMoney(int32_t count, bool initial, glm::vec3 position, bool reward,
                                  bool processAtEnd) {
    // A negative count lowers the balance and is not reported as earned. Coins still fly unless
    // initial is true, so a caller that wants a silent deduction must pass it.
    m_TotalMoney = SaturatingAdd(m_TotalMoney, count);
    if (count > 0) Analytics::Instance()->SendCurrencyEarned(count);
    const std::string shown = engine::ToString(m_TotalMoney, "0");
    for (const auto& text : m_CoinTexts)
        if (engine::Text* t = text.Get()) t->SetText(shown);
    // Both flights leave together from the same point, so their coins coincide.
    if (!initial) StartCoroutine(MoneyCoroutine(position, false));
    // Only this second flight receives processAtEnd; the first is given false, so one call
    // progresses the level-passed panel at most once.
    if (reward) StartCoroutine(MoneyCoroutine(position, processAtEnd));
    // The event goes out last, so listeners that read either the registry or TotalMoney find the
    // new balance.
    Registry::SetCoinCount(m_TotalMoney);
    Registry::Save();
    EventManager::TotalMoneyUpdatedEvent().Raise();
}

engine::Routine GuiManager::MoneyCoroutine(glm::vec3 position, bool processAtEnd) {
    GameManager* manager = GameManager::Instance();
    // Raised before the first wait, so the hold covers the whole flight and not just its landing.
    if (processAtEnd && manager) manager->WaitingForReward = true;

    // Worked out once, before the waits, so the six coins share one starting point even if the
    // camera moves meanwhile.
    glm::vec3 spawnPoint(0.0f);
    if (const engine::Camera* camera = manager ? manager->MainCamera.Get() : nullptr)
        spawnPoint = camera->WorldToScreenPoint(position) / kPixelsPerUiUnit;
    else
        engine::Debug::LogError("GuiManager: no main camera; coins fly from the screen's corner");

    for (int i = 0; i < kFlyingCoins; ++i) {
        SpawnCoin(spawnPoint);
        co_await engine::Seconds{kCoinInterval};
    }
    // The last coin leaves at 0.5 s and flies for 0.6 s, landing at 1.1 s; six intervals of 0.1 s
    // plus this 0.5 s tail end at the same moment. The tail must stay at least the flight time
    // less one interval, or the reward is released with coins still in the air.
    co_await engine::Seconds{kFlightTail};

    if (!processAtEnd) co_return;
    // Fetched again because the manager seen at the start may have been destroyed during the
    // waits.
    if (GameManager* current = GameManager::Instance()) current->WaitingForReward = false;
    if (game::LevelPassedPanel* panel = LevelPassedPanel.Get()) panel->ProgressPanel();
}

void GuiManager::SpawnCoin(const glm::vec3& spawnPoint) {
    const engine::RectTransform* source = m_RectTransform.Get();
    const engine::RectTransform* target = m_TargetTransform.Get();
    if (!source || !target) {
        engine::Debug::LogError("GuiManager: no coin icon or counter icon; no coin is shown");
        return;
    }
    const glm::vec2 canvasSize = CanvasSize();
    // Undoes the division made in MoneyCoroutine: pixel (540, 960) arrives here as (5.4, 9.6).
    // Without a canvas the pixel serves as the canvas point, in step with CanvasSize falling back
    // to the screen size.
    const glm::vec2 pixel = glm::vec2(spawnPoint) * kPixelsPerUiUnit;
    const glm::vec2 canvasPoint = m_Canvas ? m_Canvas->ScreenToCanvasPoint(pixel) : pixel;
    const glm::vec2 anchored =
        AnchoredPositionAt(*source, ParentSpace(source->GetGameObject(), canvasSize), canvasPoint);

    engine::RectTransform* coin = CloneCoin(*source, glm::vec3(anchored, 0.0f));
    // The tween outlives this call and the coin may be destroyed before it ends, so the callbacks
    // hold Refs and check them instead of keeping raw pointers.
    const engine::Ref<engine::RectTransform> flying = coin;
    const engine::Ref<engine::GameObject> object = &coin->GetGameObject();
    // The destination is read once, at launch, and used unconverted. The coin icon and the counter
    // icon therefore need the same parent space, anchors and pivot for the coin to land exactly on
    // the counter.
    engine::Tweens::To(
        [flying] {
            const engine::RectTransform* r = flying.Get();
            return r ? r->GetAnchoredPosition3D() : glm::vec3(0.0f);
        },
        [flying](glm::vec3 value) {
            if (engine::RectTransform* r = flying.Get()) r->SetAnchoredPosition3D(value);
        },
        target->GetAnchoredPosition3D(), kCoinFlightTime, &coin->GetGameObject())
        .SetEase(engine::kDefaultEase)
        .OnComplete([object] {
            if (engine::GameObject* o = object.Get()) engine::Destroy(o);
        });
}

void GuiManager::RefreshMainUI() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("GuiManager: no GameManager; the panels stay as they are");
        return;
    }
    const game::GameState s = manager->GameState();
    // The level number is padded to two digits: 7 reads as 07, and 12 stays 12.
    if (engine::Text* level = LevelText.Get())
        level->SetText(engine::Format("关卡{0:D2}", Registry::CurrentLevelNo()));
    // At most one of these four panels is on at a time; in Loading none is. The settings and
    // restart buttons take turns, with restart belonging to Playing.
    SetShown(MainMenuPanel, s == game::GameState::MainMenu);
    SetShown(GameoverPanel, s == game::GameState::GameOver);
    SetShown(LevelPassedPanel, s == game::GameState::LevelPassed);
    SetShown(PlayPanel, s == game::GameState::Playing);
    SetShown(SettingsButton, s != game::GameState::Playing);
    SetShown(RestartButton, s == game::GameState::Playing);
}

void GuiManager::OnGameStateChanged(game::GameState state) {
    // Visibility comes first, so a panel is already switched on when its animation or update
    // starts below.
    RefreshMainUI();
    switch (state) {
        case game::GameState::MainMenu:
            if (game::MainMenuPanel* panel = MainMenuPanel.Get()) panel->AnimateStart();
            break;
        case game::GameState::Playing:
            if (game::PlayPanel* panel = PlayPanel.Get()) panel->UpdatePanel();
            break;
        case game::GameState::LevelPassed:
            if (game::LevelPassedPanel* panel = LevelPassedPanel.Get()) panel->UpdatePanel();
            break;
        case game::GameState::GameOver:
            if (game::GameoverPanel* panel = GameoverPanel.Get()) panel->AnimateTapToRestart();
            break;
        case game::GameState::Loading:
            break;
    }
}

void GuiManager::InitializePanels() {
    RefreshMainUI();
    if (game::MainMenuPanel* panel = MainMenuPanel.Get()) panel->AnimateStart();
    if (game::SettingsPanel* panel = SettingsPanel.Get()) panel->InitPanel();
}

void GuiManager::UpdateShop(bool opened) {
    const GameManager* manager = GameManager::Instance();
    const bool o = !opened;
    // With no game manager no state matches, so the four panels stay hidden even when the shop
    // closes.
    const auto in = [manager](game::GameState state) { return manager && manager->GameState() == state; };
    SetShown(MainMenuPanel, o && in(game::GameState::MainMenu));
    SetShown(GameoverPanel, o && in(game::GameState::GameOver));
    SetShown(LevelPassedPanel, o && in(game::GameState::LevelPassed));
    SetShown(PlayPanel, o && in(game::GameState::Playing));
    SetShown(SettingsButton, o);
}

void GuiManager::OpenShop() {
    if (game::ShopPanel* panel = ShopPanel.Get())
        panel->Open();
    else
        engine::Debug::LogError("GuiManager: no shop panel to open");
    // The shop flag and the panels are settled before the signal is raised, so its listeners see
    // the finished change. A missing shop panel is logged but does not stop these steps.
    if (ShopManager* shop = ShopManager::Instance()) shop->SetIsShopOpen(true);
    UpdateShop(true);
    OnShopStateChanged.Raise(true);
}

void GuiManager::CloseShop() {
    if (game::ShopPanel* panel = ShopPanel.Get()) panel->Close();
    if (ShopManager* shop = ShopManager::Instance()) shop->SetIsShopOpen(false);
    UpdateShop(false);
    OnShopStateChanged.Raise(false);
}

void GuiManager::PushRestaurantErrorText() {
    if (engine::GameObject* popup = m_BistroPopup.Get())
        popup->SetActive(true);
    else
        engine::Debug::LogError("GuiManager: no restaurant error popup to show");
}

void GuiManager::OnSettingsPressed() {
    if (game::SettingsPanel* panel = SettingsPanel.Get()) panel->Show();
    SetShown(SettingsButton, false);
    Analytics::Instance()->SendSettingsTapped();
}

void GuiManager::OnSettingsCloseClicked() {
    if (game::SettingsPanel* panel = SettingsPanel.Get()) panel->Close();
    SetShown(SettingsButton, true);
}

void GuiManager::OnMainMenuStartClicked() {
    GameManager* manager = GameManager::Instance();
    // The start, restart and level-passed buttons all lead to the same ProgressGame. The state
    // test ties each to its own screen, so a tap that arrives after the state has moved on does
    // nothing.
    if (manager && manager->GameState() == game::GameState::MainMenu) manager->ProgressGame();
}

void GuiManager::OnGameOverRestartClicked() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == game::GameState::GameOver) manager->ProgressGame();
}

void GuiManager::OnLevelPassedClicked() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == game::GameState::LevelPassed) manager->ProgressGame();
}

void GuiManager::ShopOpenClick() {
    OpenShop();
}

void GuiManager::RestartButtonClick() {
    Analytics::Instance()->SendRestartTapped();
}

void GuiManager::FpsButtonPressed() {
    ++m_FpsClickAmount;
    // Each tap renews the 0.4 s window, so ten taps may take several seconds in all as long as no
    // single gap outlasts it.
    m_Timer = kFpsTapWindow;
    if (m_FpsClickAmount < kFpsToggleTaps) return;
    // Cleared before the toggle, so the next tap counts as the first of a new run; twenty quick
    // taps switch the text on and off again.
    m_FpsClickAmount = 0;
    m_Timer = 0.0f;
    if (engine::Text* fps = m_FpsText.Get()) {
        engine::GameObject& object = fps->GetGameObject();
        object.SetActive(!object.IsActiveSelf());
    } else {
        engine::Debug::LogError("GuiManager: no frame-rate text to toggle");
    }
}

// A tap counts only within the window after the one before; a longer pause starts again.
void GuiManager::UpdateFpsToggle() {
    m_Timer -= engine::Time::DeltaTime();
    // Idle frames pass here too, keeping count and timer at rest on zero. Nine taps followed by a
    // half-second pause lose their count, and the next tap is number one.
    if (m_Timer <= 0.0f) {
        m_FpsClickAmount = 0;
        m_Timer = 0.0f;
    }
}

}  // namespace game
