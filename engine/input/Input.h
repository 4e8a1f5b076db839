#pragma once
// Touches and the pointer, as the game reads them during a frame. The platform (front end or
// test) feeds raw presses, moves and releases at any time; Engine::Step turns them into this
// frame's touch phases. Positions are pixels with (0, 0) at the bottom left of the screen.
// Touches also drive the pointer (mouse button 0), so one finger is never counted twice.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();

    // Platform side: raw events, applied at the start of the next frame.
    static void PressTouch(int fingerId, glm::vec2 position);
    static void MoveTouch(int fingerId, glm::vec2 position);
    static void ReleaseTouch(int fingerId);
    static void CancelTouch(int fingerId);

    // Engine side.
    static void BeginFrame();
    static void Reset();
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void Set(int width, int height, float dpi);
    static void Reset();  // 1080 x 1920 at 440 dpi, a typical portrait phone
};

}  // namespace engine
