/*
 * Advances a scripted list of steps, spending each Frame call on either one queued input or one
 * look at the current step. Step callbacks get a Context whose reads and failures act at once,
 * while taps, keys, text, screenshots and waits are only queued. Frame drains that queue before it
 * looks at a step again, so a step is judged after the inputs queued before it have gone out. The
 * first failure empties the queue and is final.
 */
#include "frontend/app/Tour.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace frontend {
namespace {

// Borrows the vector's storage, so the result must not outlive the path it was made from.
UiLocator::Path AsPath(const Tour::Names& path) {
    return UiLocator::Path(path.data(), path.size());
}

constexpr size_t kHeardKept = 16;

std::string Join(const Tour::Names& path) {
    std::string out;
    for (std::string_view name : path) {
        if (!out.empty()) out += '/';
        out += name;
    }
    return out;
}

}  // namespace

std::optional<UiLocator::Target> Tour::Context::Find(const Names& path) const {
    return m_Tour.m_Locator.Find(AsPath(path));
}

bool Tour::Context::Tappable(const Names& path) const {
    const auto target = Find(path);
    return target && target->interactable && target->tapPoint;
}

// Tries ever longer prefixes, so for {A, B, C} with B missing it blames "A/B". The last prefix is
// the whole path, which is why the lookup after the loop is used unchecked; the path must hold at
// least one name.
std::string Tour::Context::WhyNotTappable(const Names& path) const {
    for (size_t length = 1; length <= path.size(); ++length) {
        const Names prefix(path.begin(), path.begin() + std::ptrdiff_t(length));
        if (!Find(prefix)) return Join(prefix) + " is not on screen";
    }
    const auto target = Find(path);
    if (!target->interactable) return Join(path) + " takes no clicks";
    if (!target->tapPoint) {
        const engine::GameObject* cover = m_Tour.m_Locator.CoverOf(AsPath(path));
        return Join(path) + " is covered" + (cover ? " by " + std::string(cover->GetName()) : std::string());
    }
    return Join(path) + " is tappable";
}

std::optional<std::string> Tour::Context::Text(const Names& path) const {
    return m_Tour.m_Locator.Text(AsPath(path));
}

const DebugPanelItem* Tour::Context::PanelItem(std::string_view name) const {
    for (const DebugPanelItem& item : m_Host.DebugPanelItems())
        if (item.Name == name && item.Visible) return &item;
    return nullptr;
}

// Checks the element now, but the press goes out frames later at this same point without a second
// lookup, so the element should have stopped moving.
void Tour::Context::Tap(const Names& path) {
    const auto target = Find(path);
    if (!target) return Fail(Join(path) + " is not on screen");
    if (!target->interactable) return Fail(Join(path) + " takes no clicks");
    if (!target->tapPoint) return Fail(Join(path) + " is covered (a tap does not reach it)");
    // The locator answers in drawable pixels, the host takes window coordinates: at a ratio of 2,
    // (300, 500) becomes (150, 250).
    const float ratio = m_Host.PixelRatio() > 0.0f ? m_Host.PixelRatio() : 1.0f;
    Click(*target->tapPoint / ratio);
}

void Tour::Context::Click(glm::vec2 at) {
    // Over it first, as a mouse comes, for two frames: a pointer-polling overlay sees where the
    // press lands even if a focus change made it forget the pointer in between.
    m_Tour.Queue([at](TourHost& host) { host.Hover(at); });
    m_Tour.Queue([at](TourHost& host) { host.Hover(at); });
    m_Tour.Queue([at](TourHost& host) { host.Press(at); });
    m_Tour.Queue([at](TourHost& host) { host.Release(at); });
}

void Tour::Context::Key(TourKey key) {
    m_Tour.Queue([key](TourHost& host) { host.Key(key, true); });
    m_Tour.Queue([key](TourHost& host) { host.Key(key, false); });
}

void Tour::Context::Type(std::string text) {
    m_Tour.Queue([text = std::move(text)](TourHost& host) { host.Type(text); });
}

void Tour::Context::Shoot(std::string name) {
    m_Tour.Queue([name = std::move(name)](TourHost& host) { host.Shoot(name); });
}

void Tour::Context::Wait(int frames) {
    for (int i = 0; i < frames; ++i) m_Tour.Queue([](TourHost&) {});
}

void Tour::Context::Fail(std::string why) {
    m_Tour.FailStep(why);
}

Tour::Tour(std::vector<Step> steps) : m_Steps(std::move(steps)) {}

void Tour::FailStep(const std::string& why) {
    if (m_Status != Status::Running) return;
    m_Status = Status::Failed;
    const size_t shown = m_Index < m_Steps.size() ? m_Index : m_Steps.size() - 1;
    m_Failure = "step " + std::to_string(shown + 1) + " of " + std::to_string(m_Steps.size()) + " (" +
                (m_Steps.empty() ? std::string() : m_Steps[shown].What) + "): " + why;
    if (!m_Heard.empty()) m_Failure += "\nthe last inputs, as the window took them:";
    for (const std::string& line : m_Heard) m_Failure += "\n  " + line;
    m_Inputs.clear();
}

void Tour::Hear(std::string_view line) {
    m_Heard.push_back("step " + std::to_string(m_Index + 1) + ": " + std::string(line));
    if (m_Heard.size() > kHeardKept) m_Heard.pop_front();
}

Tour::Status Tour::Frame(TourHost& host, double seconds) {
    if (m_Status != Status::Running) return m_Status;
    if (!m_Inputs.empty()) {
        // Taken off the queue before it runs, so the call does not depend on an element of a queue
        // that may change.
        const std::function<void(TourHost&)> input = std::move(m_Inputs.front());
        m_Inputs.pop_front();
        input(host);
        return m_Status;
    }
    // Reached only with an empty queue, so inputs queued by the last step still go out before the
    // tour reports Done.
    if (m_Index >= m_Steps.size()) {
        m_Status = Status::Done;
        return m_Status;
    }
    const Step& step = m_Steps[m_Index];
    // A step's first check counts as zero seconds. Frames spent on queued inputs return earlier
    // and add nothing to its clock.
    if (!m_Announced) {
        m_Announced = true;
        m_Seconds = 0.0;
        host.Note("step " + std::to_string(m_Index + 1) + " of " + std::to_string(m_Steps.size()) + ": " +
                  step.What);
    } else {
        m_Seconds += seconds;
    }
    Context context(*this, host);
    context.m_Seconds = m_Seconds;
    const bool ready = !step.Until || step.Until(context);
    // Until may have failed the tour through the context; While and Then must not run after that.
    if (m_Status != Status::Running) return m_Status;
    if (!ready) {
        // Looked at only while the condition does not hold, so a step that becomes ready late
        // still passes.
        if (m_Seconds > step.TimeoutSeconds) {
            char why[96];
            std::snprintf(why, sizeof why, "did not come about within %.1f s", step.TimeoutSeconds);
            FailStep(step.Explain ? why + std::string(": ") + step.Explain(context) : std::string(why));
        } else if (step.While) {
            step.While(context);
        }
        return m_Status;
    }
    if (step.Then) step.Then(context);
    // A failure inside Then leaves the index on the failed step.
    if (m_Status != Status::Running) return m_Status;
    ++m_Index;
    m_Announced = false;
    return m_Status;
}

}  // namespace frontend
