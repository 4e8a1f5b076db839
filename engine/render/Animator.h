#pragma once
// Animation state and parameters of one model, as data: the front end poses the model from the
// current state and normalized time, tests read the recorded history. Owned by its GameObject.
//
// Triggers stay set until a transition consumes them or ResetTrigger clears them. Once a frame,
// in LateUpdate (so triggers set anywhere earlier in the frame count), each set trigger moves
// layer 0 to its state: the controller's mapping, or without a controller the state named after
// the trigger. A trigger the controller does not map stays set. Play() switches at once.
// Normalized time grows by speed * dt / state length and keeps growing past 1 (looping states).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    struct Record {
        enum class Kind { Trigger, Play, Enter };  // SetTrigger, Play, a trigger entering a state
        Kind kind = Kind::Trigger;
        std::string name;  // trigger or state
        int layer = 0;
        float normalizedTime = 0.0f;
        uint64_t frame = 0;
    };
    static constexpr size_t kMaxRecords = 256;  // older half dropped beyond this
    static constexpr int kMaxLayers = 8;

    void SetController(AnimatorController controller);
    const std::optional<AnimatorController>& GetController() const { return m_Controller; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    const std::string& GetCurrentStateName(int layer = 0) const;  // "" before any state
    // Inline: behaviours watch for a state every frame.
    bool IsInState(std::string_view stateName, int layer = 0) const {
        return layer >= 0 && layer < GetLayerCount() ? m_Layers[static_cast<size_t>(layer)].state == stateName
                                                     : stateName.empty();
    }
    float GetNormalizedTime(int layer = 0) const;
    int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    const std::vector<Record>& GetHistory() const { return m_History; }
    void ClearHistory() { m_History.clear(); }
    int CountTriggers(std::string_view name) const;
    int CountPlays(std::string_view stateName) const;  // Play calls and trigger entries

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Layer {
        std::string state;
        float length = 1.0f;  // the state's, looked up when it or the controller changes
        float normalizedTime = 0.0f;
        uint64_t enteredFrame = UINT64_MAX;
    };

    // Moves layer 0 on for every set trigger something consumes.
    void ConsumeTriggers();
    void Enter(int layer, std::string_view state, float normalizedTime);
    void AddRecord(Record::Kind kind, std::string_view name, int layer, float normalizedTime);
    float StateLength(std::string_view state) const;

    std::optional<AnimatorController> m_Controller;
    std::vector<Layer> m_Layers{Layer{}};
    std::vector<std::string> m_PendingTriggers;  // in the order they were set
    std::map<std::string, bool, std::less<>> m_Bools;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, int, std::less<>> m_Ints;
    std::vector<Record> m_History;
    float m_Speed = 1.0f;
};

}  // namespace engine
