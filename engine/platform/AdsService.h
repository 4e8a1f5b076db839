#pragma once
// The ads service for rewarded videos. Owned by Services; every callback arrives on the main
// thread from Pump(), never from inside the call that caused it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace engine {

// Numbered as the game reports them.
enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

// Revenue of one paid rewarded impression, as the mediation reports it.
struct AdRevenue {
    std::string NetworkName;
    double Revenue = 0.0;
    std::string AdUnitId;
    std::string Placement;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    // Starts the SDK once; later calls are refused (false and a log line). The initialised
    // notification follows asynchronously. Throws ServiceError when the SDK refuses.
    virtual bool Initialize(std::string_view sdkKey, std::string_view adUnitId) = 0;
    virtual bool IsInitialized() const = 0;
    // Throws ServiceError when the SDK cannot be asked.
    virtual bool IsRewardedReady() const = 0;
    // Throws ServiceError on an error on show; then no result will arrive.
    virtual void ShowRewarded(std::string_view placement) = 0;

    // Fires once, when initialisation completes; a late subscriber asks IsInitialized().
    [[nodiscard]] virtual Connection OnInitialized(std::function<void()> callback) = 0;
    [[nodiscard]] virtual Connection OnRewardedResult(
        std::function<void(RewardedResult)> callback) = 0;
    [[nodiscard]] virtual Connection OnRevenuePaid(std::function<void(const AdRevenue&)> callback) = 0;

    // Delivers the callbacks that arrived since the last frame; the engine calls it once a frame.
    virtual void Pump() {}
};

}  // namespace engine
