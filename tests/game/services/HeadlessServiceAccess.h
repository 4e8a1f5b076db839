#pragma once
// The headless platform services the engine fixture installs, typed, so tests can read what the
// game sent. Valid until the next static reset.
#include "engine/platform/HeadlessAds.h"
#include "engine/platform/HeadlessAnalytics.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/Services.h"

namespace testing_support {

inline engine::HeadlessPublisherAnalytics& HeadlessPublisher() {
    return dynamic_cast<engine::HeadlessPublisherAnalytics&>(engine::Services::Analytics());
}
inline engine::HeadlessAppAnalytics& HeadlessAppAnalytics() {
    return dynamic_cast<engine::HeadlessAppAnalytics&>(engine::Services::AppAnalytics());
}
inline engine::HeadlessCrashReporter& HeadlessCrashes() {
    return dynamic_cast<engine::HeadlessCrashReporter&>(engine::Services::Crashes());
}
inline engine::HeadlessAttribution& HeadlessAttribution() {
    return dynamic_cast<engine::HeadlessAttribution&>(engine::Services::Attribution());
}
inline engine::HeadlessAppEvents& HeadlessAppEvents() {
    return dynamic_cast<engine::HeadlessAppEvents&>(engine::Services::AppEvents());
}
inline engine::HeadlessAds& HeadlessAds() {
    return dynamic_cast<engine::HeadlessAds&>(engine::Services::Ads());
}
inline engine::HeadlessHaptics& HeadlessHaptics() {
    return dynamic_cast<engine::HeadlessHaptics&>(engine::Services::Haptics());
}

}  // namespace testing_support

#include <sstream>
#include <string>
#include <variant>

namespace testing_support {

// "level=3, Item='Hand_03', duration=1.5" — readable in failure messages, typed by its quoting:
// texts quoted, floating numbers always with a point.
inline std::string Describe(const engine::AnalyticsParameters& parameters) {
    std::ostringstream out;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) out << ", ";
        out << parameters[i].Name << '=';
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>)
                    out << '\'' << value << '\'';
                else if constexpr (std::is_same_v<V, double>)
                    out << std::showpoint << value << std::noshowpoint;
                else
                    out << value;
            },
            parameters[i].Value);
    }
    return out.str();
}

}  // namespace testing_support
