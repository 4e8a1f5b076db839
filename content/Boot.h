#pragma once
// Everything an app, the simulator or a test needs before the first frame: the data root, the
// level loader, the object templates, the scenes, then the "Intro" scene. Needs a live engine;
// call once per engine instance (what it registers is reset with the engine).
#include <string>

namespace content {

struct BootOptions {
    // The folder holding the level sets (resource "FoodLevels/Level001" is
    // <DataRoot>/FoodLevels/Level001.json); the build's content/data/levels by default.
    std::string DataRoot = DefaultDataRoot();
    bool LoadIntro = true;
    // The settings file (ads keys, attribution tokens, links, the remote-config file); none:
    // no ads and no attribution, which is how tests and the simulator run.
    std::string SettingsPath;

    static std::string DefaultDataRoot();
};

// False, with a log line, when the data root is no folder or "Intro" could not be loaded; what
// could be registered is registered anyway.
bool Boot(const BootOptions& options = {});

}  // namespace content
