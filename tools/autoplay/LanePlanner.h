#pragma once
// Chooses where to steer: tries a set of simple steering plans (hold a lane, or hold one and then
// move to another) on a quick model of the runner and its stack over the next seconds, and keeps
// the plan whose stack ends up worth most. Stateless between calls apart from its scratch buffers.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplay/ItemModel.h"
#include "tools/autoplay/TrackMap.h"

namespace autoplay {

struct StackItem {
    float x = 0.0f;
    float z = 0.0f;
    ItemState state;
    // Frames until the item takes doors again.
    int doorLatch = 0;
};

// The runner and its stack as they stand, index 0 nearest the runner.
struct Snapshot {
    float runnerX = 0.0f;
    float runnerZ = 0.0f;
    float maxSpeed = 10.0f;
    float clampX = 2.0f;
    std::vector<StackItem> items;
};

struct PlannerOptions {
    int horizonFrames = 150;
    int stepFrames = 4;
    // Sideways units the runner makes per frame while the finger drags at full speed.
    float lateralPerFrame = 0.08f;
    std::vector<float> lanes{-2.0f, -1.25f, -0.6f, 0.0f, 0.6f, 1.25f, 2.0f};
    std::vector<int> switchFrames{24, 54, 90};
    // A sold item is paid at once but takes no later upgrades: worth a little less than kept.
    float sellWeight = 0.8f;
    float setBackPenalty = 4.0f;
    float slowDownPenalty = 1.0f;
    // Per unit of distance from the current aim, so equal plans keep the runner where it goes.
    float movePenalty = 0.02f;
};

struct Plan {
    float firstX = 0.0f;
    float secondX = 0.0f;
    int switchFrame = 0;  // 0: hold firstX
    float score = 0.0f;
    // The piece that decided it, for the bot's activity line.
    std::string reason;

    float TargetAt(int frame) const { return switchFrame > 0 && frame >= switchFrame ? secondX : firstX; }
};

class LanePlanner {
public:
    explicit LanePlanner(PlannerOptions options = {}) : m_Options(std::move(options)) {}

    // The best plan from `now`, aiming at `currentAim` so far. The plan being followed, `elapsed`
    // frames in, is tried on as it goes, so a move once decided is not dropped for a near copy.
    Plan Choose(const TrackMap& track, const Snapshot& now, float currentAim, const Plan* following = nullptr,
                int elapsed = 0);
    // Whether anything but the voids lies within reach of the stack over the horizon.
    bool AnythingAhead(const TrackMap& track, const Snapshot& now) const;
    // The model's score of one plan; exposed for tests.
    float Score(const TrackMap& track, const Snapshot& now, const Plan& plan, std::string* reason = nullptr);

    const PlannerOptions& Options() const { return m_Options; }

private:
    struct Live {
        float x, dz;
        ItemState state;
        int latch;
        int id;
    };
    struct Loose {
        float x = 0.0f;
        float z = 0.0f;
        ItemState state;
        bool taken = false;
    };

    // What every plan starts from, read once per choice.
    void Prepare(const TrackMap& track, const Snapshot& now);
    float Evaluate(const TrackMap& track, const Snapshot& now, const Plan& plan, std::string* reason);

    PlannerOptions m_Options;
    std::vector<Live> m_BaseStack, m_Stack;
    std::vector<Loose> m_BaseLoose, m_Loose;
    int m_NextId = 0;
    // The pieces within reach, [m_First, m_Last) of the track's, and the z past which nothing is left.
    size_t m_First = 0, m_Last = 0;
    float m_LastZ = 0.0f;
    std::vector<uint64_t> m_Taken;
    std::vector<float> m_HandX;
    std::vector<char> m_Spent;
};

}  // namespace autoplay
