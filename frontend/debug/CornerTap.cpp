/*
 * Counts consecutive presses in one corner; a press elsewhere drops the count, and a late one
 * begins a new series.
 */
#include "frontend/debug/CornerTap.h"

#include <algorithm>

namespace frontend {

bool CornerTap::Press(float x, float y, int width, int height, uint32_t timeMs) {
    // Width 1000, height 2000: the side is about 120, so x from 880.
    const float side = float(std::min(width, height)) * kCornerFraction;
    const bool inCorner =
        width > 0 && height > 0 && x >= float(width) - side && x <= float(width) && y >= 0.0f && y <= side;
    if (!inCorner) {
        m_Count = 0;
        return false;
    }
    // Unsigned difference: right across the clock's wrap.
    if (m_Count == 0 || timeMs - m_FirstMs > kWindowMs) {
        m_Count = 0;
        m_FirstMs = timeMs;
    }
    if (++m_Count < kTaps) return false;
    m_Count = 0;
    return true;
}

}  // namespace frontend
