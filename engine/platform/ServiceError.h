#pragma once
// What a platform service throws when it refuses a call (the SDK is not up, the show failed).
// Callers swallow it at the call site; the game keeps its last known state.
#include <stdexcept>

namespace engine {

class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
