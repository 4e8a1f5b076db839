#pragma once
// The one place that resets process-wide state (the engine's singletons and the game's statics),
// so every test starts from a fresh process-like state. Each static registers its reset once.
#include <functional>
#include <string>

namespace engine {

class Statics {
public:
    static void Register(std::string name, std::function<void()> reset);
    static void ResetAll();
};

// Registers at static-initialisation time: `static engine::StaticReset s_reset{"Registry", &Reset};`
struct StaticReset {
    StaticReset(std::string name, std::function<void()> reset) {
        Statics::Register(std::move(name), std::move(reset));
    }
};

}  // namespace engine
