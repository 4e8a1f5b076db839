#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/screens/GuiManager.h"
#include "game/shop/ShopManager.h"
#include "tools/autoplay/LanePlanner.h"
#include "tools/autoplay/ScreenPilot.h"
#include "tools/autoplay/TouchDriver.h"
#include "tools/autoplay/TrackMap.h"

namespace autoplay {

namespace {

// Taps land during a frame, as a player's touch reaches the screen's buttons in the game's own
// input step: a screen change then settles before the next physics step. Lives on its own object,
// kept over scene changes; the bot detaches it when it goes.
class TapRelay : public engine::Component {
public:
    ScreenPilot* pilot = nullptr;
    engine::EventSystem* events = nullptr;
    bool tapped = false;

protected:
    void Update() override {
        if (pilot && events && pilot->Step(*events)) tapped = true;
    }
};

}  // namespace

struct AutoplayBot::State {
    AutoplayOptions options;
    engine::EventSystem ownEvents;
    TrackMap track;
    LanePlanner planner;
    TouchDriver finger;
    ScreenPilot pilot;
    AutoplayStats stats;
    std::string activity;
    engine::Ref<game::Level> level;
    Plan plan;
    int framesSincePlan = 0;
    float aim = 0.0f;
    engine::Ref<TapRelay> relay;

    explicit State(const AutoplayOptions& o)
        : options(o),
          finger(FingerOptions{o.FingerId, o.FingerSpeed}),
          pilot(PilotOptions{o.ReactFrames, o.OpenChests}) {}

    engine::EventSystem& Events() { return options.Events ? *options.Events : ownEvents; }
};

namespace {

Snapshot Snap(const game::PlayerBehaviour& runner) {
    Snapshot now;
    const glm::vec3 at = runner.GetTransform().GetPosition();
    now.runnerX = at.x;
    now.runnerZ = at.z;
    now.maxSpeed = runner.MaxSpeed() > 0.0f ? runner.MaxSpeed() : 10.0f;
    now.clampX = runner.m_ClampX;
    for (const auto& entry : runner.FoodBehaviours()) {
        const game::FoodBehaviour* food = entry.Get();
        if (!food) continue;
        const glm::vec3 p = food->GetTransform().GetPosition();
        now.items.push_back({p.x, p.z, ReadItem(*food), food->m_EnteredDoor ? 15 : 0});
    }
    return now;
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplayOptions options) : m_State(std::make_unique<State>(options)) {}

AutoplayBot::~AutoplayBot() {
    if (!engine::Engine::Exists()) return;
    m_State->finger.Release();
    if (TapRelay* relay = m_State->relay.Get()) {
        relay->pilot = nullptr;
        relay->events = nullptr;
        engine::Destroy(relay->GetGameObject());
    }
}

const AutoplayStats& AutoplayBot::Stats() const {
    return m_State->stats;
}

const std::string& AutoplayBot::Activity() const {
    return m_State->activity;
}

float AutoplayBot::AimX() const {
    return m_State->aim;
}

const std::string& AutoplayBot::Covered() const {
    return m_State->pilot.Covered();
}

void AutoplayBot::Step() {
    State& s = *m_State;
    if (!engine::Engine::Exists()) return;
    ++s.stats.Frames;
    if (s.options.PressButtons) {
        TapRelay* relay = s.relay.Get();
        if (!relay) {
            engine::GameObject* holder = engine::GameObject::Create("AutoplayTaps");
            engine::DontDestroyOnLoad(holder);
            relay = holder->AddComponent<TapRelay>();
            relay->pilot = &s.pilot;
            relay->events = &s.Events();
            s.relay = relay;
        }
        if (relay->tapped) {
            relay->tapped = false;
            s.stats.Taps = s.pilot.Taps();
            s.activity = "tap " + s.pilot.LastTap();
        }
    }

    game::GameManager* manager = game::GameManager::Instance();
    game::PlayerBehaviour* runner = manager ? manager->PlayerBehaviour.Get() : nullptr;
    game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    if (!runner || !level) {
        s.finger.Release();
        return;
    }
    if (level != s.level.Get()) {
        s.level = level;
        s.track.Read(level->GetGameObject());
        s.plan = Plan{};
        s.aim = 0.0f;
        s.framesSincePlan = 0;
        ++s.stats.LevelsSeen;
    }

    // The finger stays off the screen outside the run and while the run is out of its hands.
    const game::GuiManager* gui = game::GuiManager::Instance();
    const game::ShopManager* shop = game::ShopManager::Instance();
    const bool steering = manager->GameState() == game::GameState::Playing && !runner->LevelEndWasReached() &&
                          !runner->AtEnd() && !(gui && gui->SettingsPanelActive) &&
                          !(shop && shop->IsShopOpen());
    if (!steering) {
        s.finger.Release();
        return;
    }
    ++s.stats.SteeringFrames;

    if (s.framesSincePlan >= s.options.PlanEvery || s.stats.SteeringFrames == 1) {
        s.track.Refresh();
        const Plan previous = s.plan;
        s.plan = s.planner.Choose(s.track, Snap(*runner), s.aim, &previous, s.framesSincePlan);
        s.framesSincePlan = 0;
        ++s.stats.Plans;
        const std::string x = engine::ToString(s.plan.firstX, "0.00");
        s.activity = s.plan.reason.empty() ? "steer to " + x : "steer to " + x + " for " + s.plan.reason;
        if (s.options.Trace)
            engine::Debug::Log(engine::Format(
                "autoplay: z {0:0.0}, x {1:0.00}, {2} items: {3}, then {4:0.00} after {5} frames, "
                "worth {6:0.0}",
                runner->GetTransform().GetPosition().z, runner->GetTransform().GetPosition().x,
                int(runner->FoodBehaviours().size()), s.activity, s.plan.secondX, s.plan.switchFrame,
                s.plan.score));
    }
    s.aim = s.plan.TargetAt(s.framesSincePlan);
    ++s.framesSincePlan;

    float dt = engine::Time::DeltaTime();
    if (!(dt > 0.0f)) dt = 1.0f / 60.0f;
    const float gain = runner->LateralSpeed() * dt / std::max(runner->Dpi(), 1.0f);
    const float pixelsPerUnit = gain > 0.0f ? 1.0f / gain : 0.0f;
    s.finger.Steer(runner->GetTransform().GetPosition().x, s.aim, pixelsPerUnit, dt);
    s.stats.Regrips = s.finger.Regrips();
}

}  // namespace autoplay
