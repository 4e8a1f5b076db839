#pragma once
// Turns the window's pointer events into engine touches: the mouse's left button is a finger,
// real touches are fingers too, and the copies a platform makes of one as the other (a mouse
// event made from a touch, a touch made from the mouse) are dropped, so nothing counts twice.
// Positions arrive in drawable pixels from the top left and reach engine::Input from the bottom
// left. Owns the map from platform pointer ids to engine finger ids.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace frontend {

class PointerInput {
public:
    enum class Source { Mouse, Touch };
    enum class Kind { Press, Move, Release, Cancel };

    struct Event {
        Kind kind = Kind::Press;
        Source source = Source::Mouse;
        int64_t id = 0;  // the platform's pointer id (the touch's finger id; 0 for the mouse)
        glm::vec2 position{0.0f};
        // Made by the platform from the other kind of pointer.
        bool synthesized = false;
    };

    // Applies one event; `screenHeight` is the drawable height in pixels. False when dropped.
    bool Handle(const Event& event, int screenHeight);
    // Ends every pointer without a release (focus lost, window hidden).
    void CancelAll();
    int ActiveCount() const { return static_cast<int>(m_Fingers.size()); }

private:
    struct Finger {
        Source source;
        int64_t id;
        int engineId;
    };

    static constexpr int kMaxEngineId = 1 << 20;

    Finger* Find(Source source, int64_t id);
    int NextEngineId();

    std::vector<Finger> m_Fingers;
    int m_NextId = 0;
};

}  // namespace frontend
