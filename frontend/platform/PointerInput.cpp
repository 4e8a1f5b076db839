#include "frontend/platform/PointerInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace frontend {

PointerInput::Finger* PointerInput::Find(Source source, int64_t id) {
    for (Finger& f : m_Fingers)
        if (f.source == source && f.id == id) return &f;
    return nullptr;
}

// A fresh id each press: the engine still reports a lifted finger for one more frame, so an id
// used again at once would lose the new press.
int PointerInput::NextEngineId() {
    const int id = m_NextId;
    m_NextId = m_NextId >= kMaxEngineId ? 0 : m_NextId + 1;
    return id;
}

bool PointerInput::Handle(const Event& event, int screenHeight) {
    if (event.synthesized) return false;
    const glm::vec2 position(event.position.x, float(screenHeight) - event.position.y);
    Finger* finger = Find(event.source, event.id);
    switch (event.kind) {
        case Kind::Press:
            if (finger) return false;  // already down: a repeated press is not a second finger
            m_Fingers.push_back(Finger{event.source, event.id, NextEngineId()});
            engine::Input::PressTouch(m_Fingers.back().engineId, position);
            return true;
        case Kind::Move:
            if (!finger) return false;  // the mouse moving with no button down
            engine::Input::MoveTouch(finger->engineId, position);
            return true;
        case Kind::Release:
        case Kind::Cancel: {
            if (!finger) return false;
            if (event.kind == Kind::Release) {
                engine::Input::MoveTouch(finger->engineId, position);
                engine::Input::ReleaseTouch(finger->engineId);
            } else {
                engine::Input::CancelTouch(finger->engineId);
            }
            const int id = finger->engineId;
            std::erase_if(m_Fingers, [id](const Finger& f) { return f.engineId == id; });
            return true;
        }
    }
    return false;
}

void PointerInput::CancelAll() {
    for (const Finger& f : m_Fingers) engine::Input::CancelTouch(f.engineId);
    m_Fingers.clear();
}

}  // namespace frontend
