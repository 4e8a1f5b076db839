#pragma once
// Frame times and draw calls of a run, summarised as the benchmark reports them. Owns its samples.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

class FrameStats {
public:
    struct Summary {
        size_t frames = 0;
        double medianMs = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
        int worldDrawsMedian = 0;
        int worldDrawsMax = 0;
        int screenDrawsMax = 0;
        uint32_t instancesMax = 0;
    };

    void Add(double frameMs, int worldDraws, int screenDraws, uint32_t instances);
    Summary Summarize() const;
    // "frames 1800, frame time median 9.1 ms, p99 14.2 ms, ...".
    static std::string Describe(const Summary& summary);

    // The value at fraction `q` (0..1) of the sorted samples, nearest rank.
    static double Quantile(std::vector<double> samples, double q);

private:
    std::vector<double> m_FrameMs;
    std::vector<double> m_WorldDraws;
    int m_WorldDrawsMax = 0;
    int m_ScreenDrawsMax = 0;
    uint32_t m_InstancesMax = 0;
};

}  // namespace frontend
