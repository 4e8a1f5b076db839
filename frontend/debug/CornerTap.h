#pragma once
// The hidden gesture that opens the debug panel: taps in the screen's top-right corner, enough
// of them close together in time. A plain value fed with every press; one per window.
#include <cstdint>

namespace frontend {

class CornerTap {
public:
    static constexpr int kTaps = 3;
    static constexpr uint32_t kWindowMs = 1000;      // from the first tap of a series to the last
    static constexpr float kCornerFraction = 0.12f;  // of the shorter screen side

    // A press at (x, y) in pixels, y down, on a screen of `width` x `height`, at `timeMs` (any
    // steady millisecond clock). True on the press that completes a series; the series restarts.
    bool Press(float x, float y, int width, int height, uint32_t timeMs);

private:
    int m_Count = 0;
    uint32_t m_FirstMs = 0;
};

}  // namespace frontend
