/*
 * Turns queued raw touch events into one steady set of touches per frame, and derives a single
 * mouse-like pointer from them. The press, move, release and cancel calls only queue; BeginFrame
 * applies the queue to the tracked fingers, rebuilds the touch list and updates the pointer, and
 * the query methods read that result until the next BeginFrame. Screen size and density are kept
 * here too, apart from the input state.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

enum class RawKind { Press, Move, Release, Cancel };

struct RawEvent {
    RawKind kind;
    int fingerId;
    glm::vec2 position;
};

// Lives across frames, from the press until the frame after its end was reported. lastReported is
// the position in the previous touch list, the base for the next delta.
struct Finger {
    int id;
    glm::vec2 position;
    glm::vec2 lastReported;
    bool beganReported = false;
    bool endReported = false;
    bool released = false;
    bool canceled = false;
};

struct InputState {
    std::vector<RawEvent> pending;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    int pointerFinger = -1;  // the finger that drives the pointer
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    glm::vec2 pointerPosition{0.0f};
};

InputState& S() {
    static InputState state;
    return state;
}

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 440.0f;
};

ScreenState& Scr() {
    static ScreenState state;
    return state;
}

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

// An index out of range gives a shared default Touch. A reference to a real touch holds only until
// the list is rebuilt.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    auto& t = S().touches;
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : none;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().pointerDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerUp;
}
glm::vec2 Input::MousePosition() {
    return S().pointerPosition;
}

void Input::PressTouch(int fingerId, glm::vec2 position) {
    S().pending.push_back({RawKind::Press, fingerId, position});
}
void Input::MoveTouch(int fingerId, glm::vec2 position) {
    S().pending.push_back({RawKind::Move, fingerId, position});
}
void Input::ReleaseTouch(int fingerId) {
    S().pending.push_back({RawKind::Release, fingerId, {}});
}
void Input::CancelTouch(int fingerId) {
    S().pending.push_back({RawKind::Cancel, fingerId, {}});
}

void Input::BeginFrame() {
    InputState& s = S();
    // Done before the new events are applied, so a press that reuses the id of a finger reported
    // as ended last frame starts a new one.
    std::erase_if(s.fingers, [](const Finger& f) { return f.endReported; });

    for (const RawEvent& e : s.pending) {
        Finger* f = FindFinger(e.fingerId);
        switch (e.kind) {
            case RawKind::Press:
                if (!f) s.fingers.push_back(Finger{e.fingerId, e.position, e.position});
                break;
            case RawKind::Move:
                // Moves after a release or cancel are ignored, so the end is reported where the
                // finger was lifted.
                if (f && !f->released && !f->canceled) f->position = e.position;
                break;
            case RawKind::Release:
                if (f) f->released = true;
                break;
            case RawKind::Cancel:
                if (f) f->canceled = true;
                break;
        }
    }
    s.pending.clear();

    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Moves within a frame add up: last reported at (10, 10), then moved to (12, 10) and (15,
        // 14), gives a delta of (5, 4).
        t.deltaPosition = f.position - f.lastReported;
        if (!f.beganReported) {
            // A press and release inside one frame shows Began now and Ended next frame.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0.0f, 0.0f};
            f.beganReported = true;
        } else if (f.canceled || f.released) {
            // Cancel wins when a finger was both released and canceled.
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.endReported = true;
        } else {
            t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.lastReported = f.position;
        s.touches.push_back(t);
    }

    // The pointer follows the first finger down.
    s.pointerDown = s.pointerUp = false;
    const Touch* driver = nullptr;
    for (const Touch& t : s.touches)
        if (t.fingerId == s.pointerFinger) driver = &t;
    // Only a touch that begins now can take over. If the first finger lifts while a second is
    // held, the second does not become the pointer.
    if (!driver) {
        s.pointerFinger = -1;
        s.pointerHeld = false;
        for (const Touch& t : s.touches)
            if (t.phase == TouchPhase::Began) {
                driver = &t;
                s.pointerFinger = t.fingerId;
                s.pointerDown = s.pointerHeld = true;
                break;
            }
    }
    if (driver) {
        s.pointerPosition = driver->position;
        // In the frame of the release, up is true and held is already false; the position stays at
        // the last point afterwards.
        if (driver->phase == TouchPhase::Ended || driver->phase == TouchPhase::Canceled) {
            s.pointerUp = true;
            s.pointerHeld = false;
            s.pointerFinger = -1;
        }
    }
}

void Input::Reset() {
    S() = InputState{};
}

int Screen::Width() {
    return Scr().width;
}
int Screen::Height() {
    return Scr().height;
}
float Screen::Dpi() {
    return Scr().dpi;
}

// Width and height are kept at 1 or more and the density above zero: Set(0, -5, 0) stores 1, 1 and
// 96.
void Screen::Set(int width, int height, float dpi) {
    Scr().width = std::max(1, width);
    Scr().height = std::max(1, height);
    Scr().dpi = dpi > 0.0f ? dpi : 96.0f;
}

void Screen::Reset() {
    Scr() = ScreenState{};
}

}  // namespace engine
