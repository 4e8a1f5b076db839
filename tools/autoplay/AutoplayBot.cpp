#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// Taps land during a frame, as a player's touch reaches the screen's buttons in the game's own
// input step: a screen change then settles before the next physics step. Lives on its own object,
// kept over scene changes; the bot detaches it when it goes. Not in an anonymous namespace: the
// bot's state, a member type of a class with linkage, holds it.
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
    Snapshot now;
    Plan plan;
    int framesSincePlan = 0;
    // What the plan saw: how far ahead it looked, what lay within that, and what it expected of
    // the stack from then on.
    float plannedReach = 0.0f;
    size_t plannedFeatures = 0;
    size_t plannedStack = 0;
    Forecast forecast;
    bool planNow = false;
    float aim = 0.0f;
    engine::Ref<TapRelay> relay;

    explicit State(const AutoplayOptions& o)
        : options(o),
          planner(o.Planner),
          finger(FingerOptions{o.FingerId, o.FingerSpeed}),
          pilot(PilotOptions{o.ReactFrames, o.OpenChests}) {}

    engine::EventSystem& Events() { return options.Events ? *options.Events : ownEvents; }
};

namespace {

// How far ahead a plan looks from the runner, as the planner reaches, or `share` of that look.
float Reach(const game::PlayerBehaviour& runner, const PlannerOptions& options, float share = 1.0f) {
    const float maxSpeed = runner.MaxSpeed() > 0.0f ? runner.MaxSpeed() : 10.0f;
    return runner.GetTransform().GetPosition().z + 0.8f * float(runner.FoodBehaviours().size() + 2) +
           share * maxSpeed * 1.5f * float(options.horizonFrames) / 60.0f;
}

size_t FeaturesWithin(const TrackMap& track, float reach) {
    const std::vector<Feature>& features = track.Features();
    return size_t(std::upper_bound(features.begin(), features.end(), reach,
                                   [](float z, const Feature& f) { return z < f.zMin; }) -
                  features.begin());
}

// The stack as the plan foresaw it around `frame`, give or take a couple of model steps: the model
// and the game need not agree on the very frame an item comes or goes.
bool AsForeseen(const Forecast& forecast, size_t plannedStack, int frame, size_t stack) {
    const std::vector<int16_t>& sizes = forecast.stackSize;
    if (sizes.empty()) return stack == plannedStack;
    const int step = std::max(1, forecast.stepFrames);
    const int at = frame / step - 1;
    const int last = int(sizes.size()) - 1;
    int least = at - 2 < 0 ? int(plannedStack) : sizes[size_t(std::min(at - 2, last))];
    int most = least;
    for (int n = std::max(0, at - 2); n <= std::min(last, at + 2); ++n) {
        least = std::min<int>(least, sizes[size_t(n)]);
        most = std::max<int>(most, sizes[size_t(n)]);
    }
    if (at + 2 > last) {
        least = std::min<int>(least, sizes[size_t(last)]);
        most = std::max<int>(most, sizes[size_t(last)]);
    }
    return int(stack) >= least && int(stack) <= most;
}

// "steer to 1.25 for Upgrade Door 3", into `out` (its buffer kept).
void Describe(const Plan& plan, std::string& out) {
    char x[32];
    std::snprintf(x, sizeof(x), "%.2f", double(plan.firstX));
    out.assign("steer to ");
    out.append(x);
    if (!plan.reason.empty()) out.append(" for ").append(plan.reason);
}

// The runner and its stack into `now` (its buffer kept); the items are watched on the track map.
void Snap(const game::PlayerBehaviour& runner, TrackMap& track, Snapshot& now) {
    now.items.clear();
    const glm::vec3 at = runner.GetTransform().GetPosition();
    now.runnerX = at.x;
    now.runnerZ = at.z;
    now.maxSpeed = runner.MaxSpeed() > 0.0f ? runner.MaxSpeed() : 10.0f;
    now.clampX = runner.m_ClampX;
    for (const auto& entry : runner.FoodBehaviours()) {
        game::FoodBehaviour* food = entry.Get();
        if (!food) continue;
        track.Watch(*food);
        const glm::vec3 p = food->GetTransform().GetPosition();
        now.items.push_back({p.x, p.z, ReadItem(*food), food->m_EnteredDoor ? 15 : 0});
    }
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
            s.activity.assign("tap ").append(s.pilot.LastTap());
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
        s.planNow = true;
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

    bool replan = s.stats.SteeringFrames == 1 || s.planNow;
    const int every = std::max(1, s.options.PlanEvery);
    if (!replan && s.framesSincePlan >= every && s.framesSincePlan % every == 0) {
        // Something new come near enough, or the stack not as foreseen, or an old plan. What lies
        // within the last plan's reach it has seen.
        const float reach =
            std::max(s.plannedReach, Reach(*runner, s.planner.Options(), s.options.ReplanReach));
        replan = s.framesSincePlan >= s.options.HoldFrames ||
                 FeaturesWithin(s.track, reach) != s.plannedFeatures ||
                 !AsForeseen(s.forecast, s.plannedStack, s.framesSincePlan, runner->FoodBehaviours().size());
        // Only where the loose items lie matters here: a new plan refreshes the map in full.
        if (!replan) replan = s.track.LooseWithin(s.plannedReach, reach);
        if (!replan) ++s.stats.PlansKept;
    }
    if (replan) {
        Snap(*runner, s.track, s.now);
        s.track.Refresh();
        const Plan previous = s.plan;
        s.plan = s.planner.Choose(s.track, s.now, s.aim, &previous, s.framesSincePlan);
        s.plannedReach = Reach(*runner, s.planner.Options());
        s.plannedFeatures = FeaturesWithin(s.track, s.plannedReach);
        s.plannedStack = s.now.items.size();
        s.forecast = s.planner.LastForecast();
        s.framesSincePlan = 0;
        s.planNow = false;
        ++s.stats.Plans;
        Describe(s.plan, s.activity);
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
