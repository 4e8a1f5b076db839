/*
 * Runs a small state machine per layer: setters store parameters and queue triggers, and
 * LateUpdate turns queued triggers into states and then advances time. Play, trigger consumption
 * and the default state all go through Enter, which sets a layer's name, length, time and entry
 * frame together. The layer list starts with one entry and only grows, so index 0 stays valid.
 * Bools, floats and integers are stored and read back but do not influence which state is entered.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(name), value);
    }
}

template <class Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    // A name never set reads as the type's zero value and is not inserted.
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    m_Controller = std::move(controller);
    // The cached lengths come from the controller, so they are refreshed here. Each layer keeps
    // its state and normalized time; only its rate of progress changes.
    for (Layer& l : m_Layers) l.length = StateLength(l.state);
    // Already awake: enter the default state now, as waking would have.
    if (IsActiveAndEnabled() && m_Layers[0].state.empty() && !m_Controller->defaultState.empty())
        Enter(0, m_Controller->defaultState, 0.0f);
}

void Animator::Awake() {
    // Requiring an empty layer 0 keeps a state played before waking. The default state goes in
    // through Enter alone, so the history has no record of it.
    if (m_Controller && !m_Controller->defaultState.empty() && m_Layers[0].state.empty())
        Enter(0, m_Controller->defaultState, 0.0f);
}

void Animator::SetTrigger(std::string_view name) {
    // Each call is recorded but a name is queued once: two calls before LateUpdate count as 2 in
    // CountTriggers, yet enter the state at most once.
    AddRecord(Record::Kind::Trigger, name, 0, 0.0f);
    if (!IsTriggerSet(name)) m_PendingTriggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(m_PendingTriggers, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_PendingTriggers.begin(), m_PendingTriggers.end(), name) != m_PendingTriggers.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    Put(m_Bools, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Read(m_Bools, name);
}
void Animator::SetFloat(std::string_view name, float value) {
    Put(m_Floats, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(m_Floats, name);
}
void Animator::SetInteger(std::string_view name, int value) {
    Put(m_Ints, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(m_Ints, name);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (stateName.empty() || layer < 0 || layer >= kMaxLayers) {
        Debug::LogError("Animator on '" + GetGameObject().GetName() + "': cannot play state '" +
                        std::string(stateName) + "' on layer " + std::to_string(layer));
        return;
    }
    // The comparison is false for NaN too, so NaN and negative times both start at 0.
    const float t = normalizedTime > 0.0f ? normalizedTime : 0.0f;
    AddRecord(Record::Kind::Play, stateName, layer, t);
    Enter(layer, stateName, t);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < GetLayerCount() ? m_Layers[layer].state : kNone;
}

float Animator::GetNormalizedTime(int layer) const {
    return layer >= 0 && layer < GetLayerCount() ? m_Layers[layer].normalizedTime : 0.0f;
}

int Animator::CountTriggers(std::string_view name) const {
    return static_cast<int>(std::count_if(m_History.begin(), m_History.end(), [&](const Record& r) {
        return r.kind == Record::Kind::Trigger && r.name == name;
    }));
}

int Animator::CountPlays(std::string_view stateName) const {
    return static_cast<int>(std::count_if(m_History.begin(), m_History.end(), [&](const Record& r) {
        return r.kind != Record::Kind::Trigger && r.name == stateName;
    }));
}

void Animator::LateUpdate() {
    // Out of line: most frames have no trigger, and the loop's strings would cost every frame.
    if (!m_PendingTriggers.empty()) ConsumeTriggers();

    const float dt = Time::DeltaTime() * m_Speed;
    const uint64_t frame = Time::FrameCount();
    for (Layer& layer : m_Layers) {
        if (layer.state.empty() || layer.enteredFrame == frame) continue;  // fresh states start next frame
        // At speed 1, a 0.02 s frame in a 0.5 s state adds 0.04. The floor at 0 stops a negative
        // speed from rewinding past the start.
        layer.normalizedTime = std::max(0.0f, layer.normalizedTime + dt / layer.length);
    }
}

// Triggers take effect in the order they were set: with two mapped ones queued, both entries are
// recorded and layer 0 ends in the later one's state.
[[gnu::noinline]] void Animator::ConsumeTriggers() {
    // Index loop: the list shrinks as triggers are consumed.
    for (size_t i = 0; i < m_PendingTriggers.size();) {
        std::string_view state = m_PendingTriggers[i];
        if (m_Controller) {
            auto it = m_Controller->triggerToState.find(m_PendingTriggers[i]);
            if (it == m_Controller->triggerToState.end()) {
                ++i;  // nothing consumes it
                continue;
            }
            state = it->second;
        }
        // A copy is needed because without a controller the view points into the very string that
        // the erase removes.
        std::string entered(state);
        m_PendingTriggers.erase(m_PendingTriggers.begin() + static_cast<std::ptrdiff_t>(i));
        AddRecord(Record::Kind::Enter, entered, 0, 0.0f);
        Enter(0, entered, 0.0f);
    }
}

void Animator::Enter(int layer, std::string_view state, float normalizedTime) {
    // Playing on layer 3 when one layer exists grows the list to 4; layers 1 and 2 stay empty and
    // LateUpdate skips them. Resizing can move the elements, so the reference is taken afterwards.
    if (layer >= GetLayerCount()) m_Layers.resize(static_cast<size_t>(layer) + 1);
    Layer& l = m_Layers[static_cast<size_t>(layer)];
    l.state.assign(state);
    l.length = StateLength(state);
    l.normalizedTime = normalizedTime;
    l.enteredFrame = Time::FrameCount();
}

void Animator::AddRecord(Record::Kind kind, std::string_view name, int layer, float normalizedTime) {
    // At 256 records the oldest 128 go before the new one is added, leaving 129. CountTriggers and
    // CountPlays therefore cover only what is retained.
    if (m_History.size() >= kMaxRecords)
        m_History.erase(m_History.begin(), m_History.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    m_History.push_back(Record{kind, std::string(name), layer, normalizedTime, Time::FrameCount()});
}

float Animator::StateLength(std::string_view state) const {
    if (m_Controller) {
        auto it = m_Controller->stateLengths.find(state);
        // Zero and negative lengths fall back to 1, so LateUpdate never divides by them.
        if (it != m_Controller->stateLengths.end() && it->second > 0.0f) return it->second;
    }
    return 1.0f;
}

}  // namespace engine
