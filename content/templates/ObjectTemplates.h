#pragma once
// The object templates a level file may name (track pieces, volumes; later items, doors, machines):
// prefab factories registered at boot, each also loadable by its name through engine::Resources.
// Process-wide registry; reset with the engine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"

namespace content {

class ObjectTemplates {
public:
    // Registers `tmpl` under `name` here and with engine::Resources; a later call replaces it.
    static void Register(const std::string& name, engine::Template tmpl);
    // The template a level entry names, or nullptr: level files may not name other resources
    // (a level inside a level, or itself).
    static engine::TemplatePtr Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Reset();
};

}  // namespace content
