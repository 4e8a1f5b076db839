#pragma once
// Lets a test make a headless service refuse its next calls, to prove callers swallow errors.
// Part of the headless service that inherits it.
#include <string>
#include <string_view>

#include "engine/platform/ServiceError.h"

namespace engine {

class HeadlessFailSwitch {
public:
    // The next `count` calls throw ServiceError.
    void FailNext(int count = 1) { m_FailCount = count; }

protected:
    void ThrowIfFailing(std::string_view service, std::string_view operation) const {
        if (m_FailCount <= 0) return;
        --m_FailCount;
        throw ServiceError(std::string(service) + ": " + std::string(operation) + " failed as scripted");
    }

private:
    mutable int m_FailCount = 0;
};

}  // namespace engine
