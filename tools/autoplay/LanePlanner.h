#pragma once
// Chooses where to steer: tries a set of simple steering plans (hold a lane, or hold one and then
// move to another) on a quick model of the runner and its stack over the next seconds, and keeps
// the plan whose stack ends up worth most. Stateless between calls apart from its scratch buffers,
// which keep their size: once they have grown to the level, a choice allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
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
    int horizonFrames = 120;
    // A step's contacts are looked for over all the way it goes along the track, so a long step
    // passes nothing by.
    int stepFrames = 8;
    // Sideways units the runner makes per frame while the finger drags at full speed.
    float lateralPerFrame = 0.08f;
    // Lanes always tried; each choice adds one through every piece worth taking and one just clear of
    // each harm ahead, so these need not be dense.
    std::vector<float> lanes{-2.0f, -1.25f, 0.0f, 1.25f, 2.0f};
    std::vector<int> switchFrames{24, 54, 90};
    // Held lanes (the best ones) that are tried as the first leg of a move to another lane, besides
    // the one nearest the current aim.
    int moveStarts = 5;
    // 0: every move from those lanes is tried on the model. Otherwise every move from every lane
    // is first guessed from how the two lanes fare held, and only this many of the likeliest are
    // tried: far fewer model runs for nearly the same choice.
    int movesTried = 4;
    // A sold item is paid at once but takes no later upgrades: worth a little less than kept.
    float sellWeight = 0.8f;
    float setBackPenalty = 4.0f;
    float slowDownPenalty = 1.0f;
    // Per unit of distance from the current aim, so equal plans keep the runner where it goes.
    float movePenalty = 0.02f;
    // A stack entry this close sideways to the one before it has caught up with it. 0: entries
    // close in forever, as the game's own follow does, at the price of a longer model step.
    float settleDistance = 1e-4f;
    // Plans whose runner takes the same first steps share them: a run resumes from another's copy
    // where they part. Off: every held lane and the plan being followed are run from the start.
    bool shareSteps = true;
    // A piece, loose item or void beside the whole stack is passed over at once. Off: each is
    // tried on every entry it may meet, for the same run.
    bool skipBeside = true;
    // A run past the last thing the stack can still reach, on the way its plan steers it, ends as
    // it stands. Off: it is stepped to the horizon, for the same worth and forecast.
    bool endWhenQuiet = true;
};

struct Plan {
    float firstX = 0.0f;
    float secondX = 0.0f;
    int switchFrame = 0;  // 0: hold firstX
    float score = 0.0f;
    // The piece that decided it, for the bot's activity line: the name of one of the track map's
    // pieces, valid until the map reads a level again.
    std::string_view reason;

    float TargetAt(int frame) const { return switchFrame > 0 && frame >= switchFrame ? secondX : firstX; }
};

// What the chosen plan expects of the stack as it goes, after each model step: its size and worth.
struct Forecast {
    int stepFrames = 4;
    std::vector<int16_t> stackSize;
    std::vector<float> worth;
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
    float Score(const TrackMap& track, const Snapshot& now, const Plan& plan,
                std::string_view* reason = nullptr);
    // What the run Score last made ends up worth, its stack summed afresh: Score keeps a running
    // total instead. Exposed for tests.
    float LastRunSummed() const;
    // Every plan the last choice tried on the model, in the order tried, each with the worth its
    // run came to as `score`. Exposed for tests.
    const std::vector<Plan>& LastTried() const { return m_Tried; }
    // The stack the last plan Choose returned expects (empty when it found nothing ahead).
    const Forecast& LastForecast() const { return m_Forecast; }

    const PlannerOptions& Options() const { return m_Options; }

private:
    struct Live {
        float x, dz;
        ItemState state;
        // The item takes doors again once the model's clock has passed this (in latch frames).
        int latchEnd;
        int id;
        // Where it was sideways as the step began: a step looks for harm all the way across.
        float fromX;
    };
    struct Loose {
        float x = 0.0f;
        float z = 0.0f;
        ItemState state;
        bool taken = false;
    };
    // What a run changes of a piece within reach: the stack entries (by id) it has already changed,
    // where a hand is, and whether a thief has taken its item. One list, one copy per save.
    struct PieceState {
        uint64_t taken[2];
        float handX;
        bool spent;
    };
    // One run of the model, resumable: a run held on one lane is saved where moves branch off it.
    struct Run {
        std::vector<Live> stack;
        std::vector<Loose> loose;
        std::vector<PieceState> pieces;
        float rx = 0.0f, rz = 0.0f;
        float sold = 0.0f, penalties = 0.0f;
        int nextId = 0;
        int frame = 0;
        int clock = 0;       // frames the model has stepped
        size_t settled = 0;  // leading entries exactly at the runner's x
        size_t still = 0;    // leading entries whose fromX is their x
        size_t passed = 0;   // pieces of the window the runner is wholly past
        // While the loose items stay in order along the track, those below this lie behind the
        // runner's reach; the runner only goes forward, so the walk to the first in reach resumes here.
        size_t looseFrom = 0;
        bool looseSorted = true;
        bool ended = false;   // stopped early: nothing left that could change the stack
        bool ordered = true;  // entries' offsets along the track still increase
        // What the stack's entries are worth together, and their worths' sizes together, kept as
        // entries come, go and change.
        int64_t kept = 0;
        int64_t keptSize = 0;
        // Model steps done so far, and the piece that changed the stack most in them.
        int steps = 0;
        float biggest = 0.0f;
        const Feature* decisive = nullptr;
    };

    // What every plan starts from, read once per choice.
    void Prepare(const TrackMap& track, const Snapshot& now);
    void Begin(const TrackMap& track, const Snapshot& now, Run& run) const;
    // Steps `run` under `plan` to the horizon, adding each step to `forecast` when given. When
    // `saves` is given, a copy of the run is kept in saves[i] at the first model step at or after
    // saveAt[i] (ascending).
    void Advance(const TrackMap& track, const Snapshot& now, const Plan& plan, Run& run,
                 std::string_view* reason, Run* const* saves, const int* saveAt, size_t saveCount,
                 Forecast* forecast);
    // Where the runner is after each model step of `plan` from the start, into `path`.
    void Path(const Snapshot& now, const Plan& plan, float* path) const;
    float Worth(const Run& run) const;
    // Whether nothing can touch the stack of `run` again while it goes under `plan` from `frame`
    // on, its runner no further than `reachZ` and its entries within [lowX, highX] now. When
    // something can, `recheckZ` is where the runner is past the first such thing found.
    bool Quiet(const TrackMap& track, const Snapshot& now, const Plan& plan, const Run& run, int frame,
               float lowX, float highX, float reachZ, bool forward, float& recheckZ) const;
    float Evaluate(const TrackMap& track, const Snapshot& now, const Plan& plan, std::string_view* reason,
                   Forecast* forecast = nullptr);
    void Scatter(Run& run, size_t from);
    // The search: each plan tried is kept when it beats the best so far by more than a hair. Given
    // the plan's run and all it foresaw, the best's reason and forecast are taken from them.
    float Keep(const Plan& plan, float worth, float moved, const Forecast* forecast = nullptr,
               const Feature* decisive = nullptr);
    float Moved(float from, float to) const;  // how far a move takes the aim, as it is penalised
    size_t SaveIndex(int switchFrame) const;
    // Every lane held, then the plan being followed (when given), then the likeliest moves.
    void TryLikeliestMoves(const TrackMap& track, const Snapshot& now, const Plan* going, float goingMoved);
    // Runs every lane held, each from the start or from where it parts from one run before it.
    void RunLanes(const TrackMap& track, const Snapshot& now, const Plan* going);
    void TryEveryMove(const TrackMap& track, const Snapshot& now);
    // Room in `run` for anything the present choice can put there; sizes only grow, in powers of two.
    void Fit(Run& run) const;
    void Fit(Forecast& forecast) const;

    PlannerOptions m_Options;
    std::vector<Live> m_BaseStack;
    int64_t m_BaseKept = 0, m_BaseKeptSize = 0;
    std::vector<Loose> m_BaseLoose;
    int m_NextId = 0;
    // The pieces within reach, [m_First, m_Last) of the track's, and the z past which nothing is left.
    size_t m_First = 0, m_Last = 0;
    float m_LastZ = 0.0f;
    // The voids that can reach the stack within the horizon, in the track's order.
    std::vector<uint32_t> m_Voids;
    // What a model step reads of a piece within reach, side by side for the step's walk over them.
    struct Piece {
        float zMin, zMax, xMin, xMax;
        float halfWidth;
        // How far sideways from an entry's middle the piece takes hold.
        float half;
        bool door, hand;
    };
    // The hands among the pieces within reach (track indices, in order), and the pieces within reach.
    std::vector<uint32_t> m_Hands;
    std::vector<Piece> m_Window;
    Run m_Run;
    std::vector<Run> m_Saves;
    std::vector<int> m_SaveAt;
    // Per lane held: the run saved at each switch frame, and its worth step by step.
    std::vector<std::vector<Run>> m_LaneSaves;
    std::vector<Forecast> m_LaneWorth;
    // Per lane, and last for the plan being followed: the runner's x after each model step, the
    // run it resumes from (-1: none) after how many steps, and its copy of that run at the time.
    std::vector<float> m_Paths;
    std::vector<int> m_From, m_Shared;
    std::vector<Run> m_Branches;
    std::vector<uint32_t> m_LaneOrder;
    // Per lane, its end worth and the piece that decided it.
    std::vector<float> m_LaneEnd;
    std::vector<const Feature*> m_LaneDecisive;
    std::vector<std::pair<int, Run*>> m_SavePoints;
    std::vector<Run*> m_SaveRuns;
    std::vector<int> m_SaveFrames;
    std::vector<Run*> m_SwitchRuns;
    struct Guess {
        float score;
        uint16_t a, b, t;
    };
    std::vector<Guess> m_Guesses;
    // Per move tried: the earlier move it resumes from (-1: from its lane's save) and the frame it
    // parts at, its copy of that run at the time, what it foresaw, and the count its copy was fitted at.
    std::vector<int> m_MoveFrom, m_MoveParts;
    std::vector<Run> m_MoveBranches;
    std::vector<Forecast> m_MoveTrials;
    std::vector<uint32_t> m_MoveRooms;
    // Per lane, its worth at each switch frame and at the horizon, for the guesses.
    std::vector<float> m_AtSwitch, m_AtEnd;
    std::vector<Loose> m_MergeScratch;
    size_t m_StackRoom = 0, m_LooseRoom = 0, m_WindowRoom = 0;
    // Counts the times those rooms grew; per lane's saves and per branch, the count they were last
    // fitted at. A buffer's room never shrinks, not even by a copy into it, so once fitted at the
    // present count it needs no fitting again.
    uint32_t m_Rooms = 1;
    std::vector<uint32_t> m_LaneRooms, m_BranchRooms;
    std::vector<float> m_Lanes;
    Plan m_Best;
    float m_Aim = 0.0f;
    std::vector<std::pair<float, float>> m_Held;
    std::vector<float> m_Starts;
    Forecast m_Forecast;
    // Whether m_Forecast and the best's reason are already those of the best plan's own run.
    bool m_BestForeseen = false;
    Forecast m_Trial;
    std::vector<Plan> m_Tried;
};

}  // namespace autoplay
