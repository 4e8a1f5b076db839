#pragma once
// A scripted walk through the running app: steps that wait for what a person would see on screen,
// then act through a TourHost with the pointer, the keys and the text a person would use, one
// input a frame. A step that waits longer than its timeout, or finds its target missing, covered
// or disabled, ends the tour with a failure naming it. Owns its steps and its queue of inputs;
// reads the screens through a UiLocator each frame. One per run.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/app/TourHost.h"
#include "frontend/app/UiLocator.h"

namespace frontend {

class Tour {
public:
    enum class Status { Running, Done, Failed };
    // A path of element names, each looked up under the one before (see UiLocator).
    using Names = std::vector<std::string_view>;

    class Context;

    struct Step {
        std::string What;
        // Waited for, frame by frame; empty: at once.
        std::function<bool(Context&)> Until;
        // Every frame while waiting (a finger that steers).
        std::function<void(Context&)> While;
        // Once Until holds: queue inputs, shoot, check.
        std::function<void(Context&)> Then;
        // On a timeout: why Until still fails, as a person would put it ("X is covered by Y").
        std::function<std::string(Context&)> Explain = nullptr;
        double TimeoutSeconds = 30.0;
    };

    // What a step's callbacks see and do. Reads are of the frame on screen; the queued inputs
    // (Tap, Click, Key, Type, Shoot, Wait) run one a frame, in order, before the next step waits.
    class Context {
    public:
        TourHost& Host() { return m_Host; }
        double SecondsInStep() const { return m_Seconds; }

        std::optional<UiLocator::Target> Find(const Names& path) const;
        bool Shown(const Names& path) const { return Find(path).has_value(); }
        // Shown, taking clicks, and a tap reaches it.
        bool Tappable(const Names& path) const;
        // Why it is not tappable: the first name of the path not shown, disabled, or what covers it.
        std::string WhyNotTappable(const Names& path) const;
        std::optional<std::string> Text(const Names& path) const;
        // The debug panel's item of that name, when the panel drew it visibly last frame.
        const DebugPanelItem* PanelItem(std::string_view name) const;
        glm::vec2 WindowSize() const { return m_Host.WindowSize(); }

        // Hover, press and release on the element's tap point (fails the tour when not tappable).
        void Tap(const Names& path);
        // The same at a point in window coordinates.
        void Click(glm::vec2 at);
        void Key(TourKey key);  // down one frame, up the next
        void Type(std::string text);
        void Shoot(std::string name);
        void Wait(int frames);
        void Fail(std::string why);

    private:
        friend class Tour;
        Context(Tour& tour, TourHost& host) : m_Tour(tour), m_Host(host) {}

        Tour& m_Tour;
        TourHost& m_Host;
        double m_Seconds = 0.0;
    };

    explicit Tour(std::vector<Step> steps);

    // Once a frame, before the window's events are read; `seconds` is the last frame's length in
    // unscaled game time.
    Status Frame(TourHost& host, double seconds);
    // What the window did with the inputs ("mouse press at (x, y): taken by an overlay"); the
    // last few are told with a failure.
    void Hear(std::string_view line);
    Status GetStatus() const { return m_Status; }
    // "step 4 of 30 (tap ShopButton): ..." once failed.
    const std::string& Failure() const { return m_Failure; }
    size_t StepIndex() const { return m_Index; }
    size_t StepCount() const { return m_Steps.size(); }

private:
    void Queue(std::function<void(TourHost&)> input) { m_Inputs.push_back(std::move(input)); }
    void FailStep(const std::string& why);

    std::vector<Step> m_Steps;
    size_t m_Index = 0;
    bool m_Announced = false;
    double m_Seconds = 0.0;
    std::deque<std::function<void(TourHost&)>> m_Inputs;
    std::deque<std::string> m_Heard;
    UiLocator m_Locator;
    Status m_Status = Status::Running;
    std::string m_Failure;
};

}  // namespace frontend
