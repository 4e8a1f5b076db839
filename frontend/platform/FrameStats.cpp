/*
 * Collects one sample per frame and reduces a run to medians, a 99th percentile and maxima. Add
 * keeps full lists of frame times and world draws, which the quantiles need, but only running
 * maxima for screen draws and instances. Summarize changes nothing, so it can also be called in
 * the middle of a run.
 */
#include "frontend/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {

void FrameStats::Add(double frameMs, int worldDraws, int screenDraws, uint32_t instances) {
    m_FrameMs.push_back(frameMs);
    m_WorldDraws.push_back(double(worldDraws));
    m_WorldDrawsMax = std::max(m_WorldDrawsMax, worldDraws);
    m_ScreenDrawsMax = std::max(m_ScreenDrawsMax, screenDraws);
    m_InstancesMax = std::max(m_InstancesMax, instances);
}

// Takes a copy because it sorts; the member lists keep their frame order.
double FrameStats::Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(samples.size()));
    // Ranks count from 1: five samples at q 0.5 give ceil(2.5) = 3, so index 2, the middle one. At
    // q 0 the rank is 0 and the smallest sample is taken.
    const size_t index = rank < 1.0 ? 0 : size_t(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = m_FrameMs.size();
    // Must come before max_element, whose result cannot be dereferenced for an empty list.
    if (m_FrameMs.empty()) return s;
    s.medianMs = Quantile(m_FrameMs, 0.5);
    s.p99Ms = Quantile(m_FrameMs, 0.99);
    s.maxMs = *std::max_element(m_FrameMs.begin(), m_FrameMs.end());
    s.worldDrawsMedian = int(Quantile(m_WorldDraws, 0.5));
    s.worldDrawsMax = m_WorldDrawsMax;
    s.screenDrawsMax = m_ScreenDrawsMax;
    s.instancesMax = m_InstancesMax;
    return s;
}

std::string FrameStats::Describe(const Summary& s) {
    char text[320];
    std::snprintf(
        text, sizeof(text),
        "frames %zu, frame time median %.2f ms, p99 %.2f ms, max %.2f ms; world draw calls median %d, "
        "max %d; screen draw calls max %d; instances max %u",
        s.frames, s.medianMs, s.p99Ms, s.maxMs, s.worldDrawsMedian, s.worldDrawsMax, s.screenDrawsMax,
        s.instancesMax);
    return text;
}

}  // namespace frontend
